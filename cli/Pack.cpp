#include <cstdio>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/DeviceFileName.h"
#include "cli/InputFile.h"
#include "cli/OutputOptions.h"
#include "core/Cfilectl.h"
#include "core/DeviceFileStatus.h"
#include "core/FileAccess.h"
#include "core/PanelProfile.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/Resize.h"
#include "edit/ApplyEffect.h"
#include "edit/OutputFrames.h"

namespace dw::cli {

namespace {

struct PackOptions {
  std::string out;
  std::vector<std::string> pictures;
  OutputOptions output;
};

// Returns an empty string on success, else what is wrong with the arguments.
std::string ParseOptions(std::span<const std::string_view> args, PackOptions& options) {
  std::vector<std::string_view> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (IsOutputOption(arg)) {
      if (i + 1 == args.size()) return std::string(arg) + " needs a value";
      if (std::string problem = ParseOutputOption(arg, args[++i], options.output);
          !problem.empty()) {
        return problem;
      }
    } else if (arg.starts_with("--")) {
      return "unknown option " + std::string(arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() < 2) return "expects an output file and at least one picture";
  options.out = positional.front();
  options.pictures.assign(positional.begin() + 1, positional.end());
  return {};
}

}  // namespace

CommandUsage PackUsage() {
  return {"pack", "OUT PICTURE... [OPTION]...",
          "Resizes the pictures to the panel, gives them the effect, reduces them to the four "
          "levels and saves them as OUT, a .qma animation or a .qml picture of the first one. "
          "A PICTURE is any input file; a video gives its first frame.",
          OutputOptionUsage()};
}

int Pack(std::span<const std::string_view> args) {
  PackOptions options;
  if (const std::string problem = ParseOptions(args, options); !problem.empty()) {
    return Fail(kUsage, "pack", problem);
  }
  CustumFileControl control;
  const int kind = control.SetFileName(options.out);
  if (kind == CustumFileControl::kNoDeviceFile) {
    return Fail(kDeviceFileCannotOpen, options.out, DeviceFileStatusText(kDeviceFileCannotOpen));
  }
  if (const int refused = RefuseCutName(control, options.out); refused != 0) return refused;
  if (kind == CustumFileControl::kPictureFile) options.pictures.resize(1);
  if (options.pictures.size() > static_cast<std::size_t>(OutputFrames::kMaxFrames)) {
    return Fail(
        kUsage, "pack",
        "an animation holds at most " + std::to_string(OutputFrames::kMaxFrames) + " frames");
  }

  const PanelProfile profile;
  OutputFrames frames;
  for (const std::string& name : options.pictures) {
    // A picture that is not there counts as one that gives no picture.
    if (AccessOf(name) == FileAccess::kMissing) {
      return Fail(kInputNoPicture, name, "the file does not exist");
    }
    InputFile input;
    if (const int status = input.Open(name); status != 0) {
      return Fail(status, name, input.Cause());
    }
    const Raster picture = input.Frame(1);
    if (picture.Empty()) return Fail(kInputNoPicture, name, InputStatusText(kInputNoPicture));
    const Raster sized = Resize(picture, profile.Width, profile.Height);
    Raster edited =
        ApplyEffect(sized, options.output.effect.value_or(Effect::kNone), options.output.strength);
    Raster device = ReduceToDeviceLevels(edited, options.output.dither,
                                         frames.DeviceFrameBefore(frames.Count()));
    frames.Insert(-1, std::move(edited), std::move(device));
  }
  frames.SetColorCode(static_cast<BackgroundColorCode>(options.output.code));
  const DeviceFileStatus status = frames.Save(options.out);
  if (status != kDeviceFileOk) return Fail(status, options.out, DeviceFileStatusText(status));
  std::printf("%d frames written to %s\n",
              kind == CustumFileControl::kPictureFile ? 1 : frames.Count(), options.out.c_str());
  return 0;
}

}  // namespace dw::cli

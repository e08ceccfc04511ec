#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "core/Cfilectl.h"
#include "core/ColorLevels.h"
#include "core/DeviceFileStatus.h"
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
  int code = 63;
  Dither dither = Dither::Burkes;
  Effect effect = Effect::kNone;
  int strength = 0;
};

std::optional<Dither> DitherByName(std::string_view name) {
  if (name == "burkes") return Dither::Burkes;
  if (name == "jjn") return Dither::Jjn;
  if (name == "none") return Dither::None;
  if (name == "ordered") return Dither::Ordered;
  return std::nullopt;
}

bool ParseNumber(std::string_view text, int low, int high, int& value) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || number < low || number > high) {
    return false;
  }
  value = number;
  return true;
}

// Returns an empty string on success, else what is wrong with the arguments.
std::string ParseOptions(std::span<const std::string_view> args, PackOptions& options) {
  std::vector<std::string_view> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--code" || arg == "--dither" || arg == "--effect" || arg == "--strength") {
      if (i + 1 == args.size()) return std::string(arg) + " needs a value";
      const std::string_view value = args[++i];
      if (arg == "--code") {
        if (!ParseNumber(value, 0, 63, options.code)) return "--code takes a number from 0 to 63";
      } else if (arg == "--effect") {
        // The effects page's list: 0 none, 1 brightness, 2 contrast,
        // 3 sharpness, 4 inversion, 5 noise filter, 6 noise filter and
        // lightness equalisation.
        int item = 0;
        if (!ParseNumber(value, 0, 6, item)) return "--effect takes a number from 0 to 6";
        options.effect = EffectForItem(item);
      } else if (arg == "--strength") {
        if (!ParseNumber(value, -1000, 1000, options.strength)) {
          return "--strength takes a number from -1000 to 1000";
        }
      } else {
        const std::optional<Dither> dither = DitherByName(value);
        if (!dither) return "--dither takes burkes, jjn, none or ordered";
        options.dither = *dither;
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
  if (kind == CustumFileControl::kPictureFile) options.pictures.resize(1);
  if (options.pictures.size() > static_cast<std::size_t>(OutputFrames::kMaxFrames)) {
    return Fail(
        kUsage, "pack",
        "an animation holds at most " + std::to_string(OutputFrames::kMaxFrames) + " frames");
  }

  const PanelProfile profile;
  OutputFrames frames;
  for (const std::string& name : options.pictures) {
    std::error_code error;
    // A picture that is not there counts as one that gives no picture.
    if (!std::filesystem::exists(name, error)) {
      return Fail(kInputNoPicture, name, "the file does not exist");
    }
    InputFile input;
    if (const int status = input.Open(name); status != 0) {
      return Fail(status, name, InputStatusText(status));
    }
    const Raster picture = input.Frame(1);
    if (picture.Empty()) return Fail(kInputNoPicture, name, InputStatusText(kInputNoPicture));
    const Raster sized = Resize(picture, profile.Width, profile.Height);
    Raster edited = ApplyEffect(sized, options.effect, options.strength);
    Raster device = ReduceToDeviceLevels(edited, options.dither);
    frames.Insert(-1, std::move(edited), std::move(device));
  }
  frames.SetColorCode(static_cast<BackgroundColorCode>(options.code));
  const DeviceFileStatus status = frames.Save(options.out, ColorLevels());
  if (status != kDeviceFileOk) return Fail(status, options.out, DeviceFileStatusText(status));
  std::printf("%d frames written to %s\n",
              kind == CustumFileControl::kPictureFile ? 1 : frames.Count(), options.out.c_str());
  return 0;
}

}  // namespace dw::cli

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "core/Cfilectl.h"
#include "core/DeviceFileStatus.h"
#include "core/PanelProfile.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/Resize.h"
#include "edit/ApplyEffect.h"

namespace dw::cli {

namespace {

// The frame strip's limit: an animation never holds more frames.
constexpr std::size_t kMaxFrames = 90;

struct PackOptions {
  std::string out;
  std::vector<std::string> pictures;
  int code = 63;
  int ditherItem = 0;
  int effect = 0;
  int strength = 0;
};

// Item indices of the dithering list.
int DitherItemByName(std::string_view name) {
  if (name == "burkes") return 0;
  if (name == "jjn") return 1;
  if (name == "none") return 2;
  if (name == "ordered") return 3;
  return -1;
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
        if (!ParseNumber(value, 0, 6, options.effect)) return "--effect takes a number from 0 to 6";
      } else if (arg == "--strength") {
        if (!ParseNumber(value, -1000, 1000, options.strength)) {
          return "--strength takes a number from -1000 to 1000";
        }
      } else {
        options.ditherItem = DitherItemByName(value);
        if (options.ditherItem < 0) return "--dither takes burkes, jjn, none or ordered";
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
  constexpr int kNotDeviceName = 1;
  if (kind == CustumFileControl::kNoDeviceFile) {
    return Fail(kNotDeviceName, options.out, DeviceFileStatusText(kNotDeviceName));
  }
  if (kind == CustumFileControl::kPictureFile) options.pictures.resize(1);
  if (options.pictures.size() > kMaxFrames) {
    return Fail(kUsage, "pack", "an animation holds at most 90 frames");
  }

  const PanelProfile profile;
  TLead frames;
  for (const std::string& name : options.pictures) {
    std::error_code error;
    if (!std::filesystem::exists(name, error)) return Fail(7, name, "the file does not exist");
    InputFile input;
    if (const int status = input.Open(name); status != 0) {
      return Fail(status, name, InputStatusText(status));
    }
    const Raster picture = input.Frame(1);
    if (picture.Empty()) return Fail(kInputNoPicture, name, InputStatusText(kInputNoPicture));
    const Raster sized = Resize(picture, profile.Width, profile.Height);
    const Raster edited = ApplyEffect(sized, options.effect, options.strength);
    frames.InsertBitmapListItem(-1, ReduceToDeviceLevels(edited, options.ditherItem));
  }
  frames.SetBitmapListIndex(0);
  control.ColorCode = options.code;
  const int status = control.SaveFrames(frames);
  if (status != 0) return Fail(status, options.out, DeviceFileStatusText(status));
  std::printf("%d frames written to %s\n",
              kind == CustumFileControl::kPictureFile ? 1 : frames.BitmapListCount(),
              options.out.c_str());
  return 0;
}

}  // namespace dw::cli

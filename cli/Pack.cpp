#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/DeviceFileName.h"
#include "cli/FirstInputFrame.h"
#include "cli/OutputOptions.h"
#include "core/Cfilectl.h"
#include "core/CutRegion.h"
#include "core/DeviceFileStatus.h"
#include "core/DitherMethods.h"
#include "core/FileAccess.h"
#include "core/InOrder.h"
#include "core/PanelProfile.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/UsableCores.h"
#include "core/engine/Motion.h"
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

OptionTable<PackOptions> PackOptionTable() {
  return RowsWithin(&PackOptions::output, OutputOptionTable());
}

// Returns an empty string on success, else what is wrong with the arguments.
std::string ParseOptions(std::span<const std::string_view> args, PackOptions& options) {
  const ParsedCommand parsed = ParseCommand(PackUsage(), args);
  if (!parsed.problem.empty()) return parsed.problem;
  TakeOptions(PackOptionTable(), parsed, options);
  if (parsed.positional.size() < 2) return "expects an output file and at least one picture";
  options.out = parsed.positional.front();
  options.pictures.assign(parsed.positional.begin() + 1, parsed.positional.end());
  return {};
}

// A picture sized to the panel and edited, or why it gives none.
struct PackedPicture {
  int status = 0;
  std::string cause;
  Raster edited;
  Raster device;
  // The picture's values at its own size, which steady dithering follows
  // the picture's motion on.
  GreyPlane values;
};

PackedPicture Prepare(const std::string& name, const OutputOptions& output, bool inOrder) {
  // A picture that is not there counts as one that gives no picture.
  if (AccessOf(name) == FileAccess::kMissing) {
    return {kInputNoPicture, "the file does not exist", {}, {}, {}};
  }
  // Frame 1 alone: a video's window of frames is not decoded for it.
  const FirstInputFrame first = ReadFirstInputFrame(name);
  if (first.status != kInputOk) return {first.status, std::string(first.cause), {}, {}, {}};
  const PanelProfile profile;
  const Raster sized = output.scaling == Scaling::kArea
                           ? CutRegion(first.picture,
                                       {0, 0, static_cast<double>(first.picture.Width()),
                                        static_cast<double>(first.picture.Height())},
                                       profile.Width, profile.Height, Scaling::kArea)
                           : Resize(first.picture, profile.Width, profile.Height);
  return {0, {}, ApplyEffect(sized, output.effect.value_or(Effect::kNone), output.strength), {},
          inOrder ? ValuesOf(first.picture) : GreyPlane()};
}

// Pictures decoded side by side: each holds a whole decoded photo, so more
// cores than the decoders' own pool uses would cost memory for little gain.
constexpr int kMostPackWorkers = 8;

// Adds the pictures to `frames` in their order, read, sized and edited on
// every core (up to kMostPackWorkers); steady dithering, which reads the
// device frame before moved as the picture moved from the picture before,
// reduces them here one after the other. Returns 0, or the status of the
// first picture that gives none, reported.
int PackPictures(const PackOptions& options, OutputFrames& frames) {
  const bool inOrder = NeedsFrameBefore(options.output.dither);
  const int count = static_cast<int>(options.pictures.size());
  int workers = std::min(UsableCores(), kMostPackWorkers);
  int taken = 0;
  GreyPlane before;
  for (;;) {
    const int from = taken;
    bool again = false;
    int failed = 0;
    InOrder(
        count - from, workers,
        [&](int i) {
          PackedPicture packed =
              Prepare(options.pictures[static_cast<std::size_t>(from + i)], options.output,
                      inOrder);
          if (!inOrder) packed.device = ReduceToDeviceLevels(packed.edited, options.output.dither);
          return packed;
        },
        [&](int, PackedPicture&& packed) {
          if (packed.status != 0) {
            // Beside the others it may have failed for their memory: it is
            // read again alone, and those after it one after the other, so
            // that a failure is the one a single core meets.
            again = workers > 1;
            if (!again) {
              failed = Fail(packed.status, options.pictures[static_cast<std::size_t>(taken)],
                            packed.cause);
            }
            return false;
          }
          if (inOrder) {
            const PanelProfile profile;
            const std::optional<Motion> motion =
                EstimateMotion(before, packed.values, profile.Width, profile.Height);
            packed.device = ReduceToDeviceLevels(
                packed.edited, options.output.dither,
                motion ? frames.DeviceFrameBefore(frames.Count()) : Raster(),
                motion.value_or(Motion()));
            before = std::move(packed.values);
          }
          frames.Insert(-1, std::move(packed.edited), std::move(packed.device));
          ++taken;
          return true;
        });
    if (!again) return failed;
    workers = 1;
  }
}

}  // namespace

CommandUsage PackUsage() {
  return UsageOf("pack", "OUT PICTURE... [OPTION]...",
                 "Resizes the pictures to the panel, gives them the effect, reduces them to the "
                 "four levels and saves them as OUT, a .qma animation or a .qml picture of the "
                 "first one. A PICTURE is any input file; a video gives its first frame.",
                 PackOptionTable());
}

int Pack(std::span<const std::string_view> args) {
  PackOptions options;
  if (const std::string problem = ParseOptions(args, options); !problem.empty()) {
    return Fail(kUsage, "pack", problem);
  }
  int kind = CustumFileControl::kNoDeviceFile;
  if (const int refused = CheckOutputName(options.out, kind); refused != 0) return refused;
  if (kind == CustumFileControl::kPictureFile) options.pictures.resize(1);
  if (options.pictures.size() > static_cast<std::size_t>(OutputFrames::kMaxFrames)) {
    return Fail(
        kUsage, "pack",
        "an animation holds at most " + std::to_string(OutputFrames::kMaxFrames) + " frames");
  }

  OutputFrames frames;
  if (const int failed = PackPictures(options, frames); failed != 0) return failed;
  frames.SetColorCode(static_cast<BackgroundColorCode>(options.output.code));
  const DeviceFileStatus status = frames.Save(options.out);
  if (status != kDeviceFileOk) return Fail(status, options.out, DeviceFileStatusText(status));
  std::printf("%d frames written to %s\n",
              kind == CustumFileControl::kPictureFile ? 1 : frames.Count(), options.out.c_str());
  return 0;
}

}  // namespace dw::cli

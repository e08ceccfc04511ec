/*
 * Burns a text into frames and saves them as a device file. The options are parsed, then the
 * output name and font are checked, and TakeFrames fills the frame set from an existing file or
 * with black pictures. The text is rendered once and burned into each frame at a fixed or moving
 * dot. Saving comes last, so an earlier failure leaves the output unwritten.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/DeviceFileName.h"
#include "cli/FramesLeftOut.h"
#include "cli/TextOptions.h"
#include "core/Cfilectl.h"
#include "core/ColorLevels.h"
#include "core/DeviceFileCheck.h"
#include "core/DeviceFileStatus.h"
#include "core/PanelProfile.h"
#include "core/ReduceToDeviceLevels.h"
#include "edit/BurnText.h"
#include "edit/OutputFrames.h"
#include "edit/TextPictures.h"
#include "edit/ui/TextRender.h"

namespace dw::cli {

namespace {

constexpr int kScrollFrames = 30;

// The frames the text goes onto: those of `onto`, or `count` black ones.
// Returns 0, or the failure's status once reported.
int TakeFrames(const TextOptions& options, const PanelProfile& panel, OutputFrames& frames) {
  // An explicit --frames wins over both defaults: --scroll alone gives 30 frames, --scroll with
  // --frames 12 gives 12, and neither option gives 1.
  if (options.onto.empty()) {
    const int count = options.frames.value_or(options.scroll ? kScrollFrames : 1);
    const Raster black(panel.Width, panel.Height, 24);
    for (int i = 0; i < count; ++i) {
      frames.Insert(-1, black, ReduceToDeviceLevels(black, Dither::None));
    }
    return 0;
  }
  // The check supplies the file's full frame count, which is compared below with what Load took in
  // under its limit.
  const DeviceFileCheck check = CheckDeviceFile(options.onto);
  if (check.status != kDeviceFileOk) {
    return Fail(check.status, options.onto, DeviceFileRefusalText(check.refusal));
  }
  DeviceFileStatus status =
      frames.Load(options.onto, 0, OutputFrames::kMaxFrames, ColorLevels()).status;
  // A file that loads but holds no frames is reported as missing, because there is nothing to put
  // the text on.
  if (status == kDeviceFileOk && frames.Count() == 0) status = kDeviceFileMissing;
  if (status != kDeviceFileOk) return Fail(status, options.onto, DeviceFileStatusText(status));
  // The frames past the window's last are not saved with the text.
  if (frames.Count() < check.frames) SayFramesLeftOut(options.onto, check.frames, frames.Count());
  return 0;
}

}  // namespace

int Text(std::span<const std::string_view> args) {
  TextOptions options;
  if (const std::string problem = ParseTextOptions(args, options); !problem.empty()) {
    return Fail(kUsage, "text", problem);
  }
  int kind = CustumFileControl::kNoDeviceFile;
  if (const int refused = CheckOutputName(options.out, kind); refused != 0) return refused;
  FontGlyphs glyphs;
  const std::vector<std::string> families = glyphs.Families();
  // The name must match a family exactly. The default font goes through the same test, so the
  // command can fail here without --font.
  if (std::find(families.begin(), families.end(), options.settings.font.family) == families.end()) {
    return Fail(kUsage, "text", "--font: no family " + options.settings.font.family);
  }

  const PanelProfile panel;
  OutputFrames frames;
  if (const int status = TakeFrames(options, panel, frames); status != 0) return status;
  // This has to wait until the frames are there: a .qml with --scroll alone would need 30 frames
  // and is refused, while without --scroll it gets its single one.
  if (kind == CustumFileControl::kPictureFile && frames.Count() != 1) {
    return Fail(
        kUsage, "text",
        "a .qml holds one frame; write a .qma for " + std::to_string(frames.Count()) + " frames");
  }

  const TextPictures pictures = RenderText(options.settings, glyphs);
  for (int i = 0; i < frames.Count(); ++i) {
    // A scroll works out a new dot for each frame from its index and the frame count; otherwise
    // every frame gets the same dot.
    const DotPosition at =
        options.scroll ? MarqueeDot(*options.scroll, i, frames.Count(), pictures.text.Width(),
                                    pictures.text.Height(), panel.Width, panel.Height)
                       : options.at.value_or(DotPosition{});
    Raster& frame = frames.DeviceFrame(i);
    frame = BurnText(frame, pictures, at);
  }
  // Without --code the frame set's own code is left alone, which is how a file given with --onto
  // keeps its colour.
  if (options.code) frames.SetColorCode(static_cast<BackgroundColorCode>(*options.code));
  const DeviceFileStatus status = frames.Save(options.out);
  if (status != kDeviceFileOk) return Fail(status, options.out, DeviceFileStatusText(status));
  std::printf("%d frames written to %s\n", frames.Count(), options.out.c_str());
  return 0;
}

}  // namespace dw::cli

/*
 * Turns a device file's frames into a GIF, APNG or PNG in which each frame sits inside a picture
 * of the panel. The arguments are read first, then the device file is opened and checked, then the
 * panel's profile, levels and picture are loaded, and only after that does WriteFrames start on
 * the output. The frames are composed through a callback, which works on the levels, scene,
 * previewer and composer set up before it. A failure along the way is returned as the exit status.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CompanionPath.h"
#include "app/DataFolder.h"
#include "cli/Commands.h"
#include "cli/DeviceFileLoad.h"
#include "cli/FramesLeftOut.h"
#include "cli/OutputFile.h"
#include "core/ApplyBackgroundColor.h"
#include "core/DeviceFileStatus.h"
#include "edit/OutputFrames.h"
#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/InputStatus.h"
#include "preview/PanelDefinition.h"
#include "preview/PanelPicture.h"
#include "preview/PanelScene.h"

namespace dw::cli {

// The option listed here serves the help text only: Preview reads its arguments by hand, so a new
// option has to be added in both places.
CommandUsage PreviewUsage() {
  return {"preview",
          "FILE OUT.gif|OUT.apng|OUT.png [--pnl PANEL.pnl]",
          "Shows the frames of a .qml or .qma file in the panel picture as the panel page does, "
          "at ten frames a second, as an animated GIF or APNG; a .png takes the first frame. Of a "
          "longer animation the first 90 frames are shown, as many as the window holds.",
          {{"--pnl", "PANEL.pnl",
            "the panel definition whose picture and levels to use instead of the shipped one"}}};
}

int Preview(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  std::string_view definition;
  // FILE and OUT keep their order wherever --pnl stands: "a.qma --pnl p.pnl b.gif" leaves a.qma
  // and b.gif in `files`. A repeated --pnl replaces the earlier one.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pnl") {
      if (i + 1 == args.size()) return Fail(kUsage, "--pnl", "expects a panel definition file");
      definition = args[++i];
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) {
    return Fail(kUsage, "preview", "expects a device file and an output .gif, .apng or .png");
  }
  const std::filesystem::path out(files[1]);
  const OutputKind kind = OutputKindOf(out);
  if (kind == OutputKind::kNone) {
    return Fail(kUsage, out.string(), "is no .gif, .apng or .png file");
  }
  const std::string file(files[0]);
  DeviceFileFrames frames;
  DeviceFileStatus status = frames.Open(file);
  // The panel page plays the frames the window holds, so no more are shown
  // here; they are read once before anything is written.
  const int count = std::min(frames.Count(), OutputFrames::kMaxFrames);
  if (status == kDeviceFileOk) status = frames.Check(count);
  if (status != kDeviceFileOk) return Fail(status, file, frames.Cause());
  // With a limit of 90, a file of 120 frames gives a GIF of 90 and this notice. A PNG takes one
  // frame anyway, so nothing is said for it.
  if (kind != OutputKind::kPng && count < frames.Count()) {
    SayFramesLeftOut(file, frames.Count(), count);
  }

  // The shipped panel, or the one a definition describes beside it.
  PanelProfile profile;
  ColorLevels levels;
  std::filesystem::path folder = DataFolder(ProgramPath());
  if (!definition.empty()) {
    const std::filesystem::path pnl(definition);
    if (const int status = ReadPanelDefinition(pnl, profile, levels); status != 0) {
      return Fail(status, pnl.string(), PanelDefinitionStatusText(status));
    }
    // The definition names its picture relative to its own folder, not to the program's data
    // folder.
    folder = pnl.parent_path();
  }
  const std::filesystem::path pictureFile = folder / profile.PanelFile;
  // The picture's path is known only once the definition is read, so the check waits until here;
  // it still comes before anything is written.
  if (const int status = RefuseInputAsOutput(out, {file, definition, pictureFile}); status != 0) {
    return status;
  }
  DefaultFrameSource decoders;
  TLead work;
  const int decoded = DecodeFirstFrame(decoders, work, pictureFile);
  if (decoded == kInputOutOfMemory) {
    return Fail(decoded, pictureFile.string(), "is a panel picture that does not fit in memory");
  }
  // A decode can also succeed without leaving a bitmap, and the code below needs one.
  if (decoded != kInputOk || !work.HasBitmap()) {
    constexpr int kNoPanelPicture = 7;
    return Fail(kNoPanelPicture, pictureFile.string(), "is no panel picture that can be read");
  }
  if (PanelPictureTooLarge(work.Bitmap())) {
    return Fail(kInputTooLarge, pictureFile.string(),
                "is too large for a panel picture: at most " +
                    std::to_string(kMaxPanelPicturePixels / 1'000'000) + " million pixels");
  }
  // The composer takes the picture over: a large one is held once.
  Raster picture = std::move(*work.CurrentBitmap());
  // The scene has to be built while `picture` still holds its pixels, since the next line moves
  // them into the composer.
  const PanelScene scene = BuildPanelScene(profile, picture, picture.Width(), picture.Height());
  PanelComposer composer(std::move(picture), profile);

  CompressionPreviewer previewer;
  // The callback captures by reference, so the locals it uses must be declared before `shown` and
  // outlive it. For a PNG one frame is asked for, yet `count` inside the callback stays the
  // animation's length.
  ShownDeviceFrames shown(
      frames, kind == OutputKind::kPng ? 1 : count,
      [&](const Raster& frame, std::uint8_t code) -> const Raster& {
        const Raster view = PanelViewPicture(frame, levels, code, count, previewer,
                                             profile.ViewWidth(), profile.ViewHeight());
        return composer.Compose(ApplyBackgroundColor(scene.infoLevels, levels, code), view);
      });
  return WriteFrames(shown, kind, out);
}

}  // namespace dw::cli

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "cli/DeviceFileLoad.h"
#include "cli/OutputFile.h"
#include "core/ApplyBackgroundColor.h"
#include "core/ColorLevels.h"
#include "core/DeviceFileStatus.h"
#include "core/PngFolder.h"
#include "preview/CommonCanvas.h"

namespace dw::cli {

CommandUsage ExportUsage() {
  return {"export",
          "FILE OUTDIR|OUT.gif",
          "Writes each frame of a .qml or .qma file into OUTDIR as a PNG (frame_001.png, ...), "
          "one pixel a dot, tinted with the file's colour code; with OUT.gif, the frames as "
          "one animated GIF at ten frames a second.",
          {}};
}

int Export(std::span<const std::string_view> args) {
  if (args.size() != 2) {
    return Fail(kUsage, "export", "expects a device file and a folder or an output .gif");
  }
  const std::string file(args[0]);
  const std::filesystem::path folder(args[1]);
  LoadedDeviceFile loaded;
  const DeviceFileStatus status = LoadDeviceFile(file, loaded);
  if (status != kDeviceFileOk) return Fail(status, file, loaded.cause);

  const ColorLevels levels;
  const auto tinted = [&](int i) {
    return ApplyBackgroundColor(loaded.frames.BitmapListItem(i), levels,
                                loaded.codes[static_cast<std::size_t>(i)]);
  };
  if (const int refused = RefuseInputAsOutput(folder, {file}); refused != 0) return refused;
  // The frames as one animated GIF instead of a folder of pictures.
  if (OutputKindOf(folder) == OutputKind::kGif) {
    std::vector<Raster> frames;
    for (int i = 0; i < loaded.frames.BitmapListCount(); ++i) frames.push_back(tinted(i));
    // A GIF has one size; the frames of a file may differ in theirs.
    return WriteFrames(OnCommonCanvas(std::move(frames)), OutputKind::kGif, folder);
  }

  const auto name = [](int i) {
    char text[32];
    std::snprintf(text, sizeof text, "frame_%03d.png", i + 1);
    return std::string(text);
  };
  const PngFolderResult written =
      WritePngFolder(folder, loaded.frames.BitmapListCount(), tinted, name);
  if (written.status != kPngFolderOk) {
    constexpr int kCannotWrite = 1;
    return Fail(kCannotWrite, written.failed.string(), PngFolderStatusText(written.status));
  }
  std::printf("%d frames written to %s\n", loaded.frames.BitmapListCount(), folder.c_str());
  return 0;
}

}  // namespace dw::cli

#include <cstdio>
#include <string>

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
  DeviceFileFrames frames;
  const auto failed = [&](DeviceFileStatus status) { return Fail(status, file, frames.Cause()); };
  if (const DeviceFileStatus status = frames.Open(file); status != kDeviceFileOk) {
    return failed(status);
  }
  if (const int refused = RefuseInputAsOutput(folder, {file}); refused != 0) return refused;
  // Every record is read once before anything is written; the pass also
  // learns the largest frame.
  if (const DeviceFileStatus status = frames.Check(frames.Count()); status != kDeviceFileOk) {
    return failed(status);
  }

  const ColorLevels levels;
  // The frames as one animated GIF instead of a folder of pictures.
  if (OutputKindOf(folder) == OutputKind::kGif) {
    Raster shown;
    // A GIF has one size; the frames of a file may differ in theirs.
    ShownDeviceFrames sequence(frames, frames.Count(),
                               [&](const Raster& frame, std::uint8_t code) -> const Raster& {
                                 shown = OnCanvas(ApplyBackgroundColor(frame, levels, code),
                                                  frames.LargestWidth(), frames.LargestHeight());
                                 return shown;
                               });
    return WriteFrames(sequence, OutputKind::kGif, folder);
  }

  // The folder asks for the pictures in order, each once, so each is the
  // next record.
  DeviceFileStatus read = kDeviceFileOk;
  const auto tinted = [&](int) {
    Raster frame;
    std::uint8_t code = 0;
    if (read == kDeviceFileOk) read = frames.Next(frame, code);
    return read == kDeviceFileOk ? ApplyBackgroundColor(frame, levels, code) : Raster();
  };
  const auto name = [](int i) {
    char text[32];
    std::snprintf(text, sizeof text, "frame_%03d.png", i + 1);
    return std::string(text);
  };
  const PngFolderResult written = WritePngFolder(folder, frames.Count(), tinted, name);
  if (read != kDeviceFileOk) return failed(read);
  if (written.status != kPngFolderOk) {
    constexpr int kCannotWrite = 1;
    return Fail(kCannotWrite, written.failed.string(), PngFolderStatusText(written.status));
  }
  std::printf("%d frames written to %s\n", frames.Count(), folder.c_str());
  return 0;
}

}  // namespace dw::cli

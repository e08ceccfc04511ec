#include <cstdio>
#include <string>
#include <system_error>

#include "cli/Commands.h"
#include "cli/DeviceFileLoad.h"
#include "cli/OutputFile.h"
#include "core/ApplyBackgroundColor.h"
#include "core/ColorLevels.h"
#include "core/DeviceFileStatus.h"
#include "core/PngWriter.h"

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
  const auto failed = [&](DeviceFileStatus status) {
    return Fail(status, file, DeviceFileStatusText(status));
  };
  if (const DeviceFileStatus status = frames.Open(file); status != kDeviceFileOk) {
    return failed(status);
  }

  const ColorLevels levels;
  Raster shown;
  const auto tinted = [&](const Raster& frame, std::uint8_t code) -> const Raster& {
    shown = ApplyBackgroundColor(frame, levels, code);
    return shown;
  };
  // Every record is read once before anything is written.
  if (const DeviceFileStatus status = frames.Check(frames.Count()); status != kDeviceFileOk) {
    return failed(status);
  }
  // The frames as one animated GIF instead of a folder of pictures.
  if (OutputKindOf(folder) == OutputKind::kGif) {
    ShownDeviceFrames sequence(frames, frames.Count(), tinted);
    return WriteFrames(sequence, OutputKind::kGif, folder);
  }

  constexpr int kCannotWrite = 1;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Fail(kCannotWrite, folder.string(), error.message());

  Raster frame;
  std::uint8_t code = 0;
  for (int i = 0; i < frames.Count(); ++i) {
    if (const DeviceFileStatus status = frames.Next(frame, code); status != kDeviceFileOk) {
      return failed(status);
    }
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03d.png", i + 1);
    if (!WritePng(tinted(frame, code), folder / name)) {
      return Fail(kCannotWrite, (folder / name).string(), "cannot be written");
    }
  }
  std::printf("%d frames written to %s\n", frames.Count(), folder.c_str());
  return 0;
}

}  // namespace dw::cli

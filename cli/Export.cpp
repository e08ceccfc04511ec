#include <cstdio>
#include <string>
#include <system_error>

#include "cli/Commands.h"
#include "cli/DeviceFileLoad.h"
#include "core/ApplyBackgroundColor.h"
#include "core/ColorLevels.h"
#include "core/DeviceFileStatus.h"
#include "core/PngWriter.h"

namespace dw::cli {

int Export(std::span<const std::string_view> args) {
  if (args.size() != 2) return Fail(kUsage, "export", "expects a device file and a folder");
  const std::string file(args[0]);
  const std::filesystem::path folder(args[1]);
  LoadedDeviceFile loaded;
  const DeviceFileStatus status = LoadDeviceFile(file, loaded);
  if (status != kDeviceFileOk) return Fail(status, file, DeviceFileStatusText(status));

  constexpr int kCannotWrite = 1;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Fail(kCannotWrite, folder.string(), error.message());

  const ColorLevels levels;
  for (int i = 0; i < loaded.frames.BitmapListCount(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03d.png", i + 1);
    const Raster tinted = ApplyBackgroundColor(loaded.frames.BitmapListItem(i), levels,
                                               loaded.codes[static_cast<std::size_t>(i)]);
    if (!WritePng(tinted, folder / name)) {
      return Fail(kCannotWrite, (folder / name).string(), "cannot be written");
    }
  }
  std::printf("%d frames written to %s\n", loaded.frames.BitmapListCount(), folder.c_str());
  return 0;
}

}  // namespace dw::cli

#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "cli/DeviceFileLoad.h"
#include "core/DeviceFileStatus.h"

namespace dw::cli {

CommandUsage InfoUsage() {
  return {"info",
          "FILE",
          "Prints the kind and the frame count of a .qml or .qma file and, per frame, its "
          "width, height, bits per dot and colour code.",
          {}};
}

int Info(std::span<const std::string_view> args) {
  if (args.size() != 1) return Fail(kUsage, "info", "expects one device file");
  const std::string file(args[0]);
  LoadedDeviceFile loaded;
  const DeviceFileStatus status = LoadDeviceFile(file, loaded);
  if (status != kDeviceFileOk) return Fail(status, file, loaded.cause);

  const bool animation = loaded.kind == CustumFileControl::kAnimationFile;
  std::printf("kind: %s\n", animation ? "qma animation" : "qml picture");
  std::printf("frames: %d\n", loaded.frames.BitmapListCount());
  for (int i = 0; i < loaded.frames.BitmapListCount(); ++i) {
    const Raster& frame = loaded.frames.BitmapListItem(i);
    std::printf("frame %d: %dx%d, %d bits per dot, colour code %d\n", i + 1, frame.Width(),
                frame.Height(), frame.Bits(), loaded.codes[static_cast<std::size_t>(i)]);
  }
  return 0;
}

}  // namespace dw::cli

/*
 * Opens a device file, prints its kind and frame count, then walks the records in order with Next,
 * printing a line for each. The count is known from Open, before any record is read through Next.
 */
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
  DeviceFileFrames frames;
  DeviceFileStatus status = frames.Open(file);
  if (status != kDeviceFileOk) return Fail(status, file, frames.Cause());

  const bool animation = frames.Kind() == CustumFileControl::kAnimationFile;
  std::printf("kind: %s\n", animation ? "qma animation" : "qml picture");
  std::printf("frames: %d\n", frames.Count());
  // Each frame is told as it is read: a damaged record ends the list with
  // its cause.
  Raster frame;
  std::uint8_t code = 0;
  // Next takes no index, so i only counts the reads and numbers the lines from 1. If record 3 of 5
  // is damaged, frames 1 and 2 are already printed when the command fails.
  for (int i = 0; i < frames.Count(); ++i) {
    status = frames.Next(frame, code);
    if (status != kDeviceFileOk) return Fail(status, file, frames.Cause());
    std::printf("frame %d: %dx%d, %d bits per dot, colour code %d\n", i + 1, frame.Width(),
                frame.Height(), frame.Bits(), code);
  }
  return 0;
}

}  // namespace dw::cli

#include <cstdio>

#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "input/decode/EngineLoader.h"
#include "input/decode/InputKind.h"

namespace dw::cli {

namespace {

// The kind as the first line names it.
const char* KindName(InputKind kind) {
  switch (kind) {
    case InputKind::kBmp:
      return "bmp";
    case InputKind::kJpg:
      return "jpg";
    case InputKind::kPng:
      return "png";
    case InputKind::kAvi:
      return "avi";
    case InputKind::kEngine:
      break;
  }
  return "engine";
}

}  // namespace

CommandUsage ProbeUsage() {
  return {"probe",
          "FILE",
          "Prints an input file's lines \"kind: bmp|jpg|png|avi|engine\" (by the lower-cased "
          "extension; engine is FFmpeg's loader), \"frames: N\", \"size: WxH\" of frame 1 "
          "and, for video, \"delay: MS ms\" or \"delay: unknown\".",
          {}};
}

int Probe(std::span<const std::string_view> args) {
  if (args.size() != 1) return Fail(kUsage, "probe", "expects one input file");
  const std::filesystem::path file(args[0]);
  InputFile input;
  if (const int status = input.Open(file); status != kInputOk) {
    return Fail(status, file.string(), input.Cause());
  }
  const Raster first = input.Frame(1);
  if (first.Empty()) return Fail(kInputNoPicture, file.string(), InputStatusText(kInputNoPicture));

  const InputKind kind = InputKindOf(file);
  std::printf("kind: %s\n", KindName(kind));
  std::printf("frames: %d\n", input.FrameCount());
  std::printf("size: %dx%d\n", first.Width(), first.Height());
  if (kind == InputKind::kAvi || input.FrameCount() > 1) {
    const int delay = kind == InputKind::kAvi ? input.SourceDelay() : EngineFrameDelay(file);
    if (delay > 0) {
      std::printf("delay: %d ms\n", delay);
    } else {
      std::printf("delay: unknown\n");
    }
  }
  return 0;
}

}  // namespace dw::cli

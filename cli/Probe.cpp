/*
 * Prints what kind of input a file is, how many frames it has, the size of the first one and, for
 * video, the delay between frames. One read of the first frame supplies the frame count and size,
 * while the kind is looked up from the path.
 */
#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "cli/FirstInputFrame.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/InputKind.h"

namespace dw::cli {

namespace {

// "bmp|jpg|...": the first line's kinds.
std::string KindNames() {
  // The separator goes in before each name but the first, so the list has no stray bar at either
  // end.
  std::string names;
  for (const InputKindInfo& kind : InputKinds()) {
    if (!names.empty()) names += '|';
    names += kind.probeName;
  }
  return names;
}

}  // namespace

CommandUsage ProbeUsage() {
  return {"probe",
          "FILE",
          "Prints an input file's lines \"kind: " + KindNames() +
              "\" (by the lower-cased extension; engine is FFmpeg's loader), \"frames: N\", "
              "\"size: WxH\" of frame 1 and, for video, \"delay: MS ms\" or \"delay: unknown\".",
          {}};
}

int Probe(std::span<const std::string_view> args) {
  if (args.size() != 1) return Fail(kUsage, "probe", "expects one input file");
  const std::filesystem::path file(args[0]);
  const FirstInputFrame probe = ReadFirstInputFrame(file);
  if (probe.status != kInputOk) return Fail(probe.status, file.string(), probe.cause);

  const InputKindInfo& kind = InputKindInfoOf(file);
  std::printf("kind: %s\n", std::string(kind.probeName).c_str());
  std::printf("frames: %d\n", probe.frames);
  std::printf("size: %dx%d\n", probe.picture.Width(), probe.picture.Height());
  // An AVI gets a delay line even with one frame, its delay coming from the read above. Another
  // kind gets one only with two or more frames, and FFmpeg is asked for it.
  if (kind.kind == InputKind::kAvi || probe.frames > 1) {
    const int delay = kind.kind == InputKind::kAvi ? probe.delay : FfmpegFrameDelay(file);
    if (delay > 0) {
      std::printf("delay: %d ms\n", delay);
    } else {
      std::printf("delay: unknown\n");
    }
  }
  return 0;
}

}  // namespace dw::cli

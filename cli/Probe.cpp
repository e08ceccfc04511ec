#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "input/decode/EngineLoader.h"

namespace dw::cli {

namespace {

// The decoder a file goes to: its lower-cased extension compared exactly,
// so .jpeg or .gif files are the engine's.
std::string KindOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* kind : {"bmp", "jpg", "png", "avi"}) {
    if (extension == std::string(".") + kind) return kind;
  }
  return "engine";
}

}  // namespace

int Probe(std::span<const std::string_view> args) {
  if (args.size() != 1) return Fail(kUsage, "probe", "expects one input file");
  const std::filesystem::path file(args[0]);
  InputFile input;
  if (const int status = input.Open(file); status != 0) {
    return Fail(status, file.string(), InputStatusText(status));
  }
  const Raster first = input.Frame(1);
  if (first.Empty()) return Fail(kInputNoPicture, file.string(), InputStatusText(kInputNoPicture));

  const std::string kind = KindOf(file);
  std::printf("kind: %s\n", kind.c_str());
  std::printf("frames: %d\n", input.FrameCount());
  std::printf("size: %dx%d\n", first.Width(), first.Height());
  if (kind == "avi" || input.FrameCount() > 1) {
    const int delay = kind == "avi" ? input.SourceDelay() : EngineFrameDelay(file);
    if (delay > 0) {
      std::printf("delay: %d ms\n", delay);
    } else {
      std::printf("delay: unknown\n");
    }
  }
  return 0;
}

}  // namespace dw::cli

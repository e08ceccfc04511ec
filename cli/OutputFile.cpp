/*
 * Picks the format of an output file from its name, guards the inputs against being overwritten,
 * and writes a frame sequence in that format. The kind OutputKindOf finds is what WriteFrames
 * switches on. RefuseInputAsOutput has to run before WriteFrames, since afterwards the input would
 * already be gone.
 */
#include "cli/OutputFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <system_error>

#include "cli/Commands.h"
#include "core/PngWriter.h"

namespace dw::cli {
namespace {

// The device plays its animations at ten frames a second.
constexpr int kFramesPerSecond = 10;

}  // namespace

OutputKind OutputKindOf(const std::filesystem::path& file) {
  // Only the last extension counts, with its dot: "clip.old.PNG" gives ".png". A file named just
  // ".gif" has no extension and so gives kNone.
  std::string extension = file.extension().string();
  // The character goes in as unsigned because tolower is undefined for negative values, which
  // bytes beyond ASCII can be in a plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".gif") return OutputKind::kGif;
  if (extension == ".apng") return OutputKind::kApng;
  if (extension == ".png") return OutputKind::kPng;
  return OutputKind::kNone;
}

int RefuseInputAsOutput(const std::filesystem::path& out,
                        std::initializer_list<std::filesystem::path> inputs) {
  for (const std::filesystem::path& input : inputs) {
    std::error_code error;
    // An output that does not exist yet matches no input and passes; the error_code form keeps the
    // lookup from throwing.
    if (std::filesystem::equivalent(out, input, error) && !error) {
      return Fail(kUsage, out.string(), "would replace the input " + input.string());
    }
  }
  return 0;
}

int WriteFrames(FrameSequence& frames, OutputKind kind, const std::filesystem::path& file) {
  int status = kAnimationFileOk;
  switch (kind) {
    case OutputKind::kGif:
      status = WriteGif(file, frames, kFramesPerSecond);
      break;
    case OutputKind::kApng:
      status = WriteApng(file, frames, kFramesPerSecond);
      break;
    case OutputKind::kPng: {
      // An empty sequence has no frame 0 to ask for, so it ends as a file that cannot be written.
      const Raster* first = frames.Count() == 0 ? nullptr : frames.Make(0);
      if (first == nullptr || !WritePng(*first, file)) {
        status = kAnimationFileCannotWrite;
      }
      break;
    }
    case OutputKind::kNone:
      return Fail(kUsage, file.string(), "is no .gif, .apng or .png file");
  }
  // Every failure to write is the command's status 1, its cause named.
  constexpr int kCannotWrite = 1;
  if (status != kAnimationFileOk) {
    return Fail(kCannotWrite, file.string(), AnimationFileStatusText(status));
  }
  // A PNG took frame 0 alone, however many frames the sequence counts.
  const int written = kind == OutputKind::kPng ? 1 : frames.Count();
  std::printf("%d frame%s written to %s\n", written, written == 1 ? "" : "s", file.c_str());
  return 0;
}

}  // namespace dw::cli

/*
 * Writes one decoded input frame as a PNG. The arguments are checked before the input is opened,
 * so a malformed number or a wrong extension costs no decoding. The frame number is checked
 * against the range once the file's frame count is known.
 */
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "cli/OutputFile.h"
#include "core/PngWriter.h"

namespace dw::cli {

CommandUsage FrameUsage() {
  return {"frame",
          "FILE N OUT.png",
          "Writes input frame N (from 1) of FILE as a PNG, decoded as the input page decodes "
          "it.",
          {}};
}

int Frame(std::span<const std::string_view> args) {
  if (args.size() != 3) return Fail(kUsage, "frame", "expects an input file, N and OUT.png");
  const std::string_view text = args[1];
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole argument must be digits with at most a leading minus: "12x" stops at the x and an
  // empty text is invalid, so both are usage errors. An overflowing number passes here and is
  // clamped below.
  if (end != text.data() + text.size() ||
      (error != std::errc{} && error != std::errc::result_out_of_range)) {
    return Fail(kUsage, "frame", "N is a frame number from 1");
  }
  // A number beyond an int's range lies outside every file's frames.
  if (error == std::errc::result_out_of_range) number = std::numeric_limits<int>::max();

  const std::filesystem::path file(args[0]);
  const std::filesystem::path out(args[2]);
  if (OutputKindOf(out) != OutputKind::kPng) return Fail(kUsage, out.string(), "is no .png file");
  if (const int status = RefuseInputAsOutput(out, {file}); status != 0) return status;
  InputFile input;
  if (const int status = input.Open(file); status != 0) {
    return Fail(status, file.string(), input.Cause());
  }
  // Zero and negative numbers parse, so they are refused here with the input status, not kUsage.
  // For a file of 10 frames, 0 and 11 both fail.
  if (number < 1 || number > input.FrameCount()) {
    return Fail(kInputNoPicture, file.string(),
                "has frames 1 to " + std::to_string(input.FrameCount()));
  }
  const Raster& frame = input.Frame(number);
  // An empty picture means a frame within the count did not decode; FrameFailure then finds the
  // cause.
  if (frame.Empty()) {
    const InputFile::Failure failure = input.FrameFailure(number);
    return Fail(failure.status, file.string(),
                "frame " + std::to_string(number) + " could not be decoded: " + failure.cause);
  }
  constexpr int kCannotWrite = 1;
  if (!WritePng(frame, out)) return Fail(kCannotWrite, out.string(), "cannot be written");
  std::printf("frame %d written to %s\n", number, out.c_str());
  return 0;
}

}  // namespace dw::cli

/*
 * Writes small broken or unsupported files to a temporary folder and runs the real decoders over
 * them, checking that each failure names its own cause and leaves no picture behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/InputStatus.h"
#include "tests/support/AviFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// Takes a copy, so one photo can serve several cases. The size must be below the original length,
// as resize would otherwise pad with zeros.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// The name is also the file name on disk, so its extension is part of the case.
struct FailingInput {
  const char* name;
  Bytes bytes;
  InputStatus status;
};

// Files users bring that give no picture, each with its cause, whichever
// decoder reads it. A JPEG cut inside its tables fails both JPEG decoders;
// cut later, FFmpeg's loader still gives its first rows.
std::vector<FailingInput> FailingInputs() {
  const Bytes photo = test::MakeJpeg(test::BusyPicture(64, 48), test::JpegKind::Baseline);
  // Extreme in width alone: the single row is 20000 × 3 = 60000 bytes, which keeps the file small.
  test::BmpLayout huge{.width = 20000, .height = 1, .bits = 24};
  huge.pixels.assign(20000, 0x808080);
  test::BmpLayout jpegInBmp{.width = 2, .height = 1, .bits = 24, .compression = 4};
  jpegInBmp.pixels.assign(2, 0);
  test::AviStreamLayout unknownCodec = test::VideoStream(2);
  // Handler and compression both carry the unknown code, so neither field leads to a decoder.
  unknownCodec.handler = "ZZZZ";
  unknownCodec.compression = 0x5A5A5A5A;  // "ZZZZ"
  return {
      {"text.gif", Text("a list of things to do\n"), kInputNotPicture},
      {"text.jpg", Text("a list of things to do\n"), kInputNotPicture},
      {"text.avi", Text("a list of things to do\n"), kInputNotPicture},
      {"cut.jpg", Cut(photo, 200), kInputDamaged},
      {"cut.jpeg", Cut(photo, 200), kInputDamaged},
      {"huge.bmp", test::MakeBmp(huge), kInputTooLarge},
      {"jpeg-in.bmp", test::MakeBmp(jpegInBmp), kInputNoDecoder},
      {"unknown.avi", test::MakeAvi({.streams = {unknownCodec}}).bytes, kInputNoDecoder},
  };
}

TEST(InputFailures, EachFileThatGivesNoPictureNamesItsCause) {
  const test::TempDir dir;
  DefaultFrameSource decoders;
  TLead work;
  EXPECT_EQ(DecodeFirstFrame(decoders, work, dir / "missing.jpg"), kInputUnreadable);
  for (const FailingInput& input : FailingInputs()) {
    SCOPED_TRACE(input.name);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is decoded.
    std::ofstream(dir / input.name, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.bytes.data()),
               static_cast<std::streamsize>(input.bytes.size()));
    EXPECT_EQ(DecodeFirstFrame(decoders, work, dir / input.name), input.status);
    // One work control serves every case, so a picture left by a failed decode would show up here.
    EXPECT_FALSE(work.HasBitmap());
  }
}

}  // namespace
}  // namespace dw

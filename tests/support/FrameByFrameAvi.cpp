/*
 * Builds an AVI from separately coded flat-colour frames and writes it to disk. Frames fills in
 * the picture size and one chunk per frame; the chosen chunks are then emptied or shortened before
 * MakeAvi lays out the bytes. For FFmpeg's encoder the target path first holds an intermediate
 * video whose packets are read back, and the final write replaces it.
 */
#include "tests/support/FrameByFrameAvi.h"

#include <algorithm>
#include <fstream>

#include "tests/support/AviFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"

namespace dw::test {

namespace {

Rgb ColourOf(int frame) {
  // The casts wrap at 256: frame 7 gives 7, 3 (259 - 256) and 248. The first value alone tells 256
  // frames apart.
  return {static_cast<std::uint8_t>(frame), static_cast<std::uint8_t>(frame * 37),
          static_cast<std::uint8_t>(255 - frame)};
}

// The first letter lands in the lowest byte, so "MJPG" becomes 0x47504A4D.
std::uint32_t FourCcOf(const char* code) {
  return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
         static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

// The coded frames in order, and the stream's picture size; false when
// they cannot be made.
bool Frames(const std::filesystem::path& file, const FrameByFrameAvi& avi, AviLayout& written,
            AviStreamLayout& stream) {
  switch (avi.codec) {
    case FrameCodec::kDib:
      for (int i = 0; i < avi.frames; ++i) {
        const Rgb c = ColourOf(i);
        std::vector<std::uint8_t>& chunk = stream.frames.emplace_back();
        // Eight pixels in blue, green, red order make 24 bytes. A row of four takes 12, already a
        // multiple of four, so it needs no padding.
        for (int pixel = 0; pixel < 8; ++pixel) chunk.insert(chunk.end(), {c.b, c.g, c.r});
      }
      return true;
    case FrameCodec::kMjpeg:
      written.width = written.height = 16;
      stream.handler = "MJPG";
      stream.compression = FourCcOf("MJPG");
      for (int i = 0; i < avi.frames; ++i) {
        stream.frames.push_back(MakeJpeg(PlainPicture(16, 16, ColourOf(i)), JpegKind::Baseline));
      }
      return true;
    case FrameCodec::kFfmpegMjpeg: {
      written.width = 32;
      written.height = 16;
      stream.handler = "MJPG";
      stream.compression = FourCcOf("MJPG");
      const MediaRecipe recipe{
          .muxer = "avi", .encoder = "mjpeg", .frames = avi.frames, .width = 32, .height = 16};
      if (!EncoderAvailable("mjpeg") ||
          !WriteMedia(file, recipe, [](int i) { return PlainPicture(32, 16, ColourOf(i)); })) {
        return false;
      }
      for (CodedFrame& frame : VideoPackets(file)) stream.frames.push_back(std::move(frame.bytes));
      // A missing or extra packet would shift the frame numbers that dropped and damaged refer to.
      return static_cast<int>(stream.frames.size()) == avi.frames;
    }
  }
  return false;
}

}  // namespace

bool WriteFrameByFrameAvi(const std::filesystem::path& file, const FrameByFrameAvi& avi) {
  AviLayout written;
  AviStreamLayout stream;
  stream.start = avi.start;
  if (!Frames(file, avi, written, stream)) return false;
  // The emptied chunk keeps its place, so later frames keep their numbers. Indices must lie in 0
  // to avi.frames - 1.
  for (const int i : avi.dropped) stream.frames[static_cast<std::size_t>(i)].clear();
  for (const int i : avi.damaged) {
    std::vector<std::uint8_t>& chunk = stream.frames[static_cast<std::size_t>(i)];
    // A 24-byte uncompressed frame keeps 8 bytes; one that is also dropped stays empty.
    chunk.resize(chunk.size() / 3);
  }
  written.streams.push_back(std::move(stream));
  const std::vector<std::uint8_t> bytes = MakeAvi(written).bytes;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace dw::test

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dw::test {

// One stream of an AVI made in memory.
struct AviStreamLayout {
  std::string type = "vids";  // fccType
  std::string handler = "DIB ";
  std::uint16_t priority = 0;
  std::uint32_t scale = 1;
  std::uint32_t rate = 30;
  std::uint32_t start = 0;
  std::optional<std::uint32_t> length{};  // dwLength; the number of frames when not given
  std::uint32_t sampleSize = 0;
  // One chunk a frame, in order; an empty one is a dropped frame.
  std::vector<std::vector<std::uint8_t>> frames{};
  // Frames that are not key frames (by number).
  std::vector<std::size_t> deltaFrames{};
  // The bitmap header's depth and compression (a FourCC, or 0 and 3 for
  // BI_RGB and BI_BITFIELDS) of a video stream.
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  // Appended to the format after its header (a video stream's palette).
  std::vector<std::uint8_t> formatExtra{};
};

enum class AviIndexKind {
  kNone,            // neither idx1 nor indx: readers must scan movi
  kLegacyRelative,  // idx1 with offsets from the movi list
  kLegacyAbsolute,  // idx1 with offsets from the file's start
  kOpenDml,         // indx super index per stream, ix## in every movi list
};

struct AviLayout {
  std::vector<AviStreamLayout> streams{};
  AviIndexKind index = AviIndexKind::kLegacyRelative;
  // Frames of each stream in one RIFF part; later parts are RIFF 'AVIX'.
  // 0 keeps every frame in the first part.
  std::size_t framesPerPart = 0;
  // Each data chunk sits inside this many nested LIST 'rec ' lists.
  int recDepth = 0;
  std::uint32_t microSecPerFrame = 33333;
  std::int32_t width = 4;
  std::int32_t height = 2;
};

struct AviBytes {
  std::vector<std::uint8_t> bytes;
  // Where every chunk, list and RIFF part starts, in file order.
  std::vector<std::size_t> chunkStarts;
};

AviBytes MakeAvi(const AviLayout& layout);

// A video stream of `count` frames of `size` bytes, frame i filled with i + 1.
AviStreamLayout VideoStream(std::size_t count, std::size_t size = 24, std::uint16_t priority = 0);
// An audio stream of `count` chunks of 16 bytes of samples.
AviStreamLayout AudioStream(std::size_t count);

}  // namespace dw::test

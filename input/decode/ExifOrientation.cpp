/*
 * Finds a picture's orientation by walking its bytes, without decoding the picture.
 * JpegOrientation steps from marker to marker until it meets an Exif block, then hands the bytes
 * after that block's signature to TiffOrientation. That function takes the byte order from the
 * header and searches the first directory. Whatever does not parse gives kOrientationNormal.
 */
#include "input/decode/ExifOrientation.h"

#include <cstring>

#include "core/engine/Orient.h"
#include "input/decode/MemoryRandomAccess.h"

namespace dw {

namespace {

constexpr std::uint16_t kOrientationTag = 274;
constexpr std::uint16_t kShortType = 3;
constexpr std::uint16_t kLongType = 4;
constexpr std::size_t kEntrySize = 12;

// Whole numbers in the byte order a TIFF header names.
struct ByteOrder {
  bool little = true;

  std::uint32_t Read(const std::uint8_t* bytes, int size) const {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      // Bytes are taken from the least significant up: big-endian 01 12 gives 0x12, then 0x01 <<
      // 8, together 0x112 = 274.
      value |= static_cast<std::uint32_t>(bytes[little ? i : size - 1 - i]) << (8 * i);
    }
    return value;
  }
};

}  // namespace

int TiffOrientation(RandomAccess& source, std::uint64_t start) {
  std::uint8_t header[8];
  if (!source.ReadAt(start, header, sizeof header)) return kOrientationNormal;
  ByteOrder order;
  if (std::memcmp(header, "II*\0", 4) == 0) {
    order.little = true;
  } else if (std::memcmp(header, "MM\0*", 4) == 0) {
    order.little = false;
  } else {
    return kOrientationNormal;
  }
  // The directory's offset counts from the TIFF header, not from the start of the source.
  const std::uint64_t directory = start + order.Read(header + 4, 4);
  std::uint8_t count[2];
  if (!source.ReadAt(directory, count, sizeof count)) return kOrientationNormal;
  // Each entry is read on its own, so a count the source cannot hold ends
  // at the source's end rather than taking memory.
  for (std::uint32_t i = 0; i < order.Read(count, 2); ++i) {
    std::uint8_t entry[kEntrySize];
    if (!source.ReadAt(directory + 2 + i * kEntrySize, entry, sizeof entry)) break;
    if (order.Read(entry, 2) != kOrientationTag) continue;
    // Some writers store the value as a LONG rather than the SHORT the tag
    // names; viewers honour both.
    const std::uint32_t type = order.Read(entry + 2, 2);
    const int size = type == kShortType ? 2 : type == kLongType ? 4 : 0;
    if (size == 0 || order.Read(entry + 4, 4) != 1) break;
    // A SHORT fills only the first two bytes of the four-byte value field, so big-endian 00 06 00
    // 00 must be read as two bytes to give 6.
    const std::uint32_t value = order.Read(entry + 8, size);
    return value >= kOrientationNormal && value <= kOrientationQuarterTurnBack
               ? static_cast<int>(value)
               : kOrientationNormal;
  }
  return kOrientationNormal;
}

int JpegOrientation(std::span<const std::uint8_t> jpeg) {
  constexpr std::uint8_t kStartOfScan = 0xDA;
  constexpr std::uint8_t kEndOfImage = 0xD9;
  constexpr std::uint8_t kApp1 = 0xE1;
  constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const std::uint8_t marker = jpeg[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == kStartOfScan || marker == kEndOfImage) break;
    const std::size_t length = static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
    // The length counts its own two bytes, so a smaller one would make the payload size below wrap
    // around.
    if (length < 2 || at + 2 + length > jpeg.size()) break;
    const std::span<const std::uint8_t> payload = jpeg.subspan(at + 4, length - 2);
    if (marker == kApp1 && payload.size() > sizeof kExif &&
        std::memcmp(payload.data(), kExif, sizeof kExif) == 0) {
      MemoryRandomAccess tiff(payload.subspan(sizeof kExif));
      return TiffOrientation(tiff);
    }
    // The two marker bytes lie outside the length: a segment at 2 with length 16 is followed by
    // one at 20.
    at += 2 + length;
  }
  return kOrientationNormal;
}

}  // namespace dw

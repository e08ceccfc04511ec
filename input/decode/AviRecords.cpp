/*
 * Turns the raw bytes of three AVI header records into structs, reading each field at its fixed
 * little-endian offset. Each parser checks the length once, before its first read, and every later
 * offset relies on that check. Bytes past the record are ignored, and field values are passed on
 * unchecked, so callers must judge sizes, counts and rates themselves.
 */
#include "input/decode/AviRecords.h"

#include "input/decode/RiffChunk.h"

namespace dw {

// Only the first 40 bytes are read, yet 56 are required: a header cut within its last 16 bytes is
// refused too.
std::optional<AviMainHeader> ParseAviMainHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kAviMainHeaderSize) return std::nullopt;
  const std::uint8_t* p = bytes.data();
  AviMainHeader header;
  header.dwMicroSecPerFrame = Le32(p);
  header.dwMaxBytesPerSec = Le32(p + 4);
  header.dwPaddingGranularity = Le32(p + 8);
  header.dwFlags = Le32(p + 12);
  header.dwTotalFrames = Le32(p + 16);
  header.dwInitialFrames = Le32(p + 20);
  header.dwStreams = Le32(p + 24);
  header.dwSuggestedBufferSize = Le32(p + 28);
  header.dwWidth = Le32(p + 32);
  header.dwHeight = Le32(p + 36);
  return header;
}

std::optional<AviStreamHeader> ParseAviStreamHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kAviStreamHeaderMinSize) return std::nullopt;
  const std::uint8_t* p = bytes.data();
  AviStreamHeader header;
  header.fccType = Le32(p);
  header.fccHandler = Le32(p + 4);
  header.dwFlags = Le32(p + 8);
  header.wPriority = Le16(p + 12);
  header.wLanguage = Le16(p + 14);
  header.dwInitialFrames = Le32(p + 16);
  header.dwScale = Le32(p + 20);
  header.dwRate = Le32(p + 24);
  header.dwStart = Le32(p + 28);
  header.dwLength = Le32(p + 32);
  header.dwSuggestedBufferSize = Le32(p + 36);
  header.dwQuality = Le32(p + 40);
  header.dwSampleSize = Le32(p + 44);
  // The rectangle is read whole or not at all: 56 bytes fill it, while 52 leave all four sides 0.
  if (bytes.size() >= kAviStreamHeaderMinSize + 8) {
    header.rcFrame.left = static_cast<std::int16_t>(Le16(p + 48));
    header.rcFrame.top = static_cast<std::int16_t>(Le16(p + 50));
    header.rcFrame.right = static_cast<std::int16_t>(Le16(p + 52));
    header.rcFrame.bottom = static_cast<std::int16_t>(Le16(p + 54));
  }
  return header;
}

std::optional<BitmapInfoHeader> ParseBitmapInfoHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kBitmapInfoHeaderSize) return std::nullopt;
  const std::uint8_t* p = bytes.data();
  BitmapInfoHeader header;
  header.biSize = Le32(p);
  header.biWidth = static_cast<std::int32_t>(Le32(p + 4));
  // The cast keeps the sign: 0xFFFFFF10 becomes -240, and a negative height marks rows stored
  // top-down.
  header.biHeight = static_cast<std::int32_t>(Le32(p + 8));
  header.biPlanes = Le16(p + 12);
  header.biBitCount = Le16(p + 14);
  header.biCompression = Le32(p + 16);
  header.biSizeImage = Le32(p + 20);
  header.biXPelsPerMeter = static_cast<std::int32_t>(Le32(p + 24));
  header.biYPelsPerMeter = static_cast<std::int32_t>(Le32(p + 28));
  header.biClrUsed = Le32(p + 32);
  header.biClrImportant = Le32(p + 36);
  return header;
}

}  // namespace dw

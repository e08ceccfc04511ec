#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dw {

// The main header of an AVI file (`avih`).
struct AviMainHeader {
  std::uint32_t dwMicroSecPerFrame = 0;
  std::uint32_t dwMaxBytesPerSec = 0;
  std::uint32_t dwPaddingGranularity = 0;
  std::uint32_t dwFlags = 0;
  std::uint32_t dwTotalFrames = 0;
  std::uint32_t dwInitialFrames = 0;
  std::uint32_t dwStreams = 0;
  std::uint32_t dwSuggestedBufferSize = 0;
  std::uint32_t dwWidth = 0;
  std::uint32_t dwHeight = 0;
};

// The file information record callers read: the number of streams that the
// file really holds, the frame size of the main header, and the time base of
// the first video stream.
struct AviFileInfo {
  std::uint32_t dwStreams = 0;
  std::uint32_t dwWidth = 0;
  std::uint32_t dwHeight = 0;
  std::uint32_t dwScale = 0;
  std::uint32_t dwRate = 0;
};

struct AviRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
};

// A stream header (`strh`).
struct AviStreamHeader {
  std::uint32_t fccType = 0;
  std::uint32_t fccHandler = 0;
  std::uint32_t dwFlags = 0;
  std::uint16_t wPriority = 0;
  std::uint16_t wLanguage = 0;
  std::uint32_t dwInitialFrames = 0;
  std::uint32_t dwScale = 0;
  std::uint32_t dwRate = 0;
  std::uint32_t dwStart = 0;
  std::uint32_t dwLength = 0;
  std::uint32_t dwSuggestedBufferSize = 0;
  std::uint32_t dwQuality = 0;
  std::uint32_t dwSampleSize = 0;
  AviRect rcFrame{};
};

// The picture format of a video stream, as its `strf` starts.
struct BitmapInfoHeader {
  std::uint32_t biSize = 0;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

inline constexpr std::size_t kAviMainHeaderSize = 56;
// Old writers leave out the frame rectangle at the end of the 56 bytes.
inline constexpr std::size_t kAviStreamHeaderMinSize = 48;
inline constexpr std::size_t kBitmapInfoHeaderSize = 40;

// Each gives nothing when the bytes are too few for the record.
std::optional<AviMainHeader> ParseAviMainHeader(std::span<const std::uint8_t> bytes);
std::optional<AviStreamHeader> ParseAviStreamHeader(std::span<const std::uint8_t> bytes);
std::optional<BitmapInfoHeader> ParseBitmapInfoHeader(std::span<const std::uint8_t> bytes);

}  // namespace dw

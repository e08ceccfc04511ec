#include "input/decode/MjpegFields.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

#include "input/decode/MjpegFrame.h"

namespace dw {

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kSos = 0xDA;

// A start-of-frame marker: SOF0 to SOF15 but DHT, JPG and DAC.
bool IsFrameStart(std::uint8_t code) {
  return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

struct JpegExtent {
  std::size_t end = 0;  // just past its end marker
  int height = 0;       // from its frame header
};

// Follows the JPEG at the chunk's start to its end marker, through its
// segments and the entropy-coded data of each scan; none when its markers
// cannot be followed or it has no end or no frame header.
std::optional<JpegExtent> FollowJpeg(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < 2 || chunk[0] != kMarker || chunk[1] != kSoi) return std::nullopt;
  JpegExtent extent;
  std::size_t at = 2;
  while (at + 1 < chunk.size()) {
    if (chunk[at] != kMarker) return std::nullopt;
    const std::uint8_t code = chunk[at + 1];
    if (code == kMarker) {  // a fill byte before the marker
      ++at;
      continue;
    }
    if (code == kEoi) {
      if (extent.height <= 0) return std::nullopt;
      extent.end = at + 2;
      return extent;
    }
    if (code >= 0xD0 && code <= 0xD7) {  // restart markers stand alone
      at += 2;
      continue;
    }
    if (at + 3 >= chunk.size()) return std::nullopt;
    const std::size_t length = std::size_t{chunk[at + 2]} << 8 | chunk[at + 3];
    if (length < 2 || at + 2 + length > chunk.size()) return std::nullopt;
    if (IsFrameStart(code)) {
      if (length < 7) return std::nullopt;
      extent.height = chunk[at + 5] << 8 | chunk[at + 6];
    }
    at += 2 + length;
    if (code != kSos) continue;
    // Entropy-coded data runs to the next marker other than a stuffed zero
    // or a restart.
    while (at + 1 < chunk.size() && !(chunk[at] == kMarker && chunk[at + 1] != 0 &&
                                      !(chunk[at + 1] >= 0xD0 && chunk[at + 1] <= 0xD7))) {
      ++at;
    }
  }
  return std::nullopt;
}

// Where the second field starts: the next start marker after the first
// JPEG, past the padding writers leave; none for a chunk of one picture
// or of fields the height does not call for.
std::optional<std::size_t> SecondField(std::span<const std::uint8_t> chunk, std::int64_t height) {
  const std::optional<JpegExtent> first = FollowJpeg(chunk);
  if (!first || std::int64_t{first->height} >= height * 3 / 4) return std::nullopt;
  for (std::size_t at = first->end; at + 1 < chunk.size(); ++at) {
    if (chunk[at] == kMarker && chunk[at + 1] == kSoi) return at;
  }
  return std::nullopt;
}

}  // namespace

DecodedPicture DecodeMjpegChunk(std::span<const std::uint8_t> chunk, std::int64_t height) {
  const std::optional<std::size_t> second = SecondField(chunk, height);
  if (!second) return DecodeMjpegFrame(chunk);
  DecodedPicture first = DecodeMjpegFrame(chunk.first(*second));
  if (first.status != kPictureOk) return first;
  DecodedPicture next = DecodeMjpegFrame(chunk.subspan(*second));
  if (next.status != kPictureOk) return next;
  const Raster& a = first.picture;
  const Raster& b = next.picture;
  // Fields that do not pair up show as the first alone.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return first;
  if (!Raster::SizeAllowed(a.Width(), std::int64_t{a.Height()} * 2)) return {{}, kPictureTooLarge};
  Raster woven = Raster::Unset(a.Width(), a.Height() * 2, 24);
  if (woven.Empty()) return {{}, kPictureTooLarge};
  const std::size_t row = std::size_t{3} * a.Width();
  for (int y = 0; y < a.Height(); ++y) {
    std::memcpy(woven.Row(2 * y + 1), a.Row(y), row);
    std::memcpy(woven.Row(2 * y), b.Row(y), row);
  }
  return {std::move(woven), kPictureOk};
}

PictureStatus CheckMjpegChunk(std::span<const std::uint8_t> chunk, std::int64_t height) {
  const std::optional<std::size_t> second = SecondField(chunk, height);
  if (!second) return CheckMjpegFrame(chunk);
  if (const PictureStatus status = CheckMjpegFrame(chunk.first(*second)); status != kPictureOk) {
    return status;
  }
  return CheckMjpegFrame(chunk.subspan(*second));
}

}  // namespace dw

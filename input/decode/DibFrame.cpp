/*
 * Turns one uncompressed bitmap frame into a 24-bit picture with red first in each pixel.
 * DecodeDibFrame first runs CheckDibFrame, which settles the depth, the size, the chunk's length
 * and the presence of masks from the header and sizes alone, so the row loops that follow read
 * without bounds checks of their own. It then prepares the palette or the three colour channels
 * that the depth needs, and hands each stored row to the row function for that depth. No state is
 * kept between calls.
 */
#include "input/decode/DibFrame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

#include "input/decode/FrameStatus.h"
#include "input/decode/RiffChunk.h"

namespace dw {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitFields = 3;

// One colour channel of a packed pixel, widened to 8 bits with rounding.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  // Splits the mask into its lowest bit's position and its largest value: 0x07E0 gives shift 5 and
  // max 63. An empty mask returns early and leaves max 0, which makes the channel read as 0 and
  // keeps the division by max from dividing by zero.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    max = mask >> shift;
  }

  std::uint8_t operator()(std::uint32_t pixel) const {
    if (max == 0) return 0;
    // 64 bits wide because a mask may cover all 32 bits, and the value times 255 would then
    // overflow. For a 5-bit channel, 16 becomes (16 * 255 + 15) / 31 = 132, and 31 becomes 255.
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
  }
};

// Red, green and blue masks: from the format for BI_BITFIELDS (they follow a
// 40-byte header and sit at the same place inside the larger ones), else the
// defaults of the depth.
bool Masks(const BitmapInfoHeader& header, std::span<const std::uint8_t> format,
           std::array<std::uint32_t, 3>& masks) {
  if (header.biCompression == kBiBitFields) {
    if (format.size() < kBitmapInfoHeaderSize + 12) return false;
    for (std::size_t c = 0; c < 3; ++c)
      masks[c] = Le32(format.data() + kBitmapInfoHeaderSize + 4 * c);
  } else if (header.biBitCount == 16) {
    masks = {0x7C00, 0x03E0, 0x001F};
  } else {
    masks = {0xFF0000, 0x00FF00, 0x0000FF};
  }
  return true;
}

// The palette after the header: biClrUsed entries, or 256 when it is 0, as
// far as the format holds them.
std::vector<Rgb> Palette(const BitmapInfoHeader& header, std::span<const std::uint8_t> format) {
  std::vector<Rgb> palette;
  // Without this check a header size larger than the format would wrap the unsigned subtraction
  // below into a huge room.
  if (header.biSize > format.size()) return palette;
  const std::size_t room = (format.size() - header.biSize) / 4;
  const std::size_t wanted =
      header.biClrUsed == 0 ? 256 : std::min<std::size_t>(header.biClrUsed, 256);
  const std::uint8_t* quad = format.data() + header.biSize;
  for (std::size_t i = 0; i < std::min(room, wanted); ++i, quad += 4) {
    // Palette entries are stored blue, green, red and an unused fourth byte.
    palette.push_back({quad[2], quad[1], quad[0]});
  }
  return palette;
}

void PaletteRow(const std::uint8_t* in, std::uint8_t* out, int width,
                const std::vector<Rgb>& palette) {
  for (int x = 0; x < width; ++x, out += 3) {
    const Rgb c = in[x] < palette.size() ? palette[in[x]] : Rgb{};
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
  }
}

void BgrRow(const std::uint8_t* in, std::uint8_t* out, int width) {
  for (int x = 0; x < width; ++x, in += 3, out += 3) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
  }
}

void PackedRow(const std::uint8_t* in, std::uint8_t* out, int width, int bytes,
               const std::array<Channel, 3>& channels) {
  for (int x = 0; x < width; ++x, in += bytes, out += 3) {
    const std::uint32_t pixel = bytes == 2 ? Le16(in) : Le32(in);
    for (std::size_t c = 0; c < 3; ++c) out[c] = channels[c](pixel);
  }
}

// Bytes of one row, padded to 4.
std::uint64_t Stride(const BitmapInfoHeader& header) {
  // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words
  // or 16 bytes.
  return (static_cast<std::uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
}

}  // namespace

bool IsDibCompression(std::uint32_t compression) {
  return compression == kBiRgb || compression == kBiBitFields;
}

int CheckDibFrame(const BitmapInfoHeader& header, std::span<const std::uint8_t> format,
                  std::size_t chunkSize) {
  const int bits = header.biBitCount;
  if (!IsDibCompression(header.biCompression)) return kFrameUnsupported;
  if (header.biCompression == kBiRgb ? bits != 8 && bits != 16 && bits != 24 && bits != 32
                                     : bits != 16 && bits != 32) {
    return kFrameUnsupported;
  }
  // Widened before it is negated, since the lowest 32-bit height has no positive counterpart in 32
  // bits.
  const std::int64_t height =
      header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
  if (!Raster::SizeAllowed(header.biWidth, height)) return kFrameBadSize;
  // The last row must be there with its padding too: a 5 by 2 frame at 24 bits needs 32 bytes.
  if (chunkSize < Stride(header) * static_cast<std::uint64_t>(height)) return kFrameDamaged;
  std::array<std::uint32_t, 3> masks{};
  if ((bits == 16 || bits == 32) && !Masks(header, format, masks)) return kFrameNoFormat;
  return kFrameOk;
}

int DecodeDibFrame(const BitmapInfoHeader& header, std::span<const std::uint8_t> format,
                   std::span<const std::uint8_t> chunk, Raster& picture) {
  if (const int status = CheckDibFrame(header, format, chunk.size()); status != kFrameOk) {
    return status;
  }
  const int bits = header.biBitCount;
  const std::int64_t width = header.biWidth;
  const bool topDown = header.biHeight < 0;
  const std::int64_t height = topDown ? -std::int64_t{header.biHeight} : header.biHeight;
  const std::uint64_t stride = Stride(header);

  // CheckDibFrame found the masks.
  std::array<std::uint32_t, 3> masks{};
  if (bits == 16 || bits == 32) Masks(header, format, masks);
  const std::array<Channel, 3> channels{Channel(masks[0]), Channel(masks[1]), Channel(masks[2])};
  const std::vector<Rgb> palette = bits == 8 ? Palette(header, format) : std::vector<Rgb>{};

  Raster out(static_cast<int>(width), static_cast<int>(height), 24);
  for (int y = 0; y < out.Height(); ++y) {
    // In a bottom-up frame of height 4, output row 0 comes from stored row 3.
    const std::int64_t stored = topDown ? y : height - 1 - y;
    const std::uint8_t* in = chunk.data() + static_cast<std::size_t>(stored) * stride;
    if (bits == 8) {
      PaletteRow(in, out.Row(y), out.Width(), palette);
    } else if (bits == 24) {
      BgrRow(in, out.Row(y), out.Width());
    } else {
      PackedRow(in, out.Row(y), out.Width(), bits / 8, channels);
    }
  }
  picture = std::move(out);
  return kFrameOk;
}

}  // namespace dw

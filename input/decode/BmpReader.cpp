#include "input/decode/BmpReader.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>
#include <vector>

#include "input/decode/FileBytes.h"
#include "input/decode/LittleEndian.h"

namespace dw {

namespace {

// Bounds what a damaged or hostile file makes us read into memory; above the
// largest uncompressed bitmap of a picture Raster accepts.
constexpr std::uintmax_t kMaxBmpFileBytes = 512ull << 20;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
// The smallest header with an alpha mask, and where in it the mask lies.
constexpr std::uint32_t kAlphaMaskHeaderSize = 56;
constexpr std::size_t kAlphaMaskField = 52;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) { return Le16(b.data() + at); }
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) { return Le32(b.data() + at); }

bool KnownHeaderSize(std::uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
         size == 108 || size == 124;
}

// One colour channel of a 16- or 32-bit pixel: its mask, of any width,
// scaled to 0..255.
class Channel {
 public:
  explicit Channel(std::uint32_t mask = 0)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), max_(mask >> shift_) {}

  bool Present() const { return max_ != 0; }

  std::uint8_t operator()(std::uint32_t pixel) const {
    if (max_ == 0) return 0;
    const std::uint64_t value = (pixel & mask_) >> shift_;
    return static_cast<std::uint8_t>((value * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::uint64_t max_;
};

struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool topDown = false;
  int bits = 0;
  std::uint32_t compression = kRgb;
  std::vector<Rgb> palette;
  Channel red, green, blue;
  // Present only for 32-bit pixels whose header gives an alpha mask.
  Channel alpha;
  std::size_t pixelOffset = 0;
};

bool DepthFits(int bits, std::uint32_t compression) {
  switch (compression) {
    case kRgb:
      return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
      return bits == 8;
    case kRle4:
      return bits == 4;
    case kBitFields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

// What the headers say of where the parts after them lie.
struct Headers {
  std::uint32_t infoSize = 0;
  std::uint32_t pixelOffset = 0;
  std::uint32_t colorsUsed = 0;
  std::size_t entrySize = 4;  // bytes of a palette entry
};

// The file header and the info header: the picture's size, depth and
// compression. Returns a PictureStatus.
PictureStatus ReadHeaders(std::span<const std::uint8_t> bytes, Headers& headers, Layout& layout) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return kPictureNotThisKind;
  if (bytes.size() < kFileHeaderSize + 4) return kPictureDamaged;
  headers.pixelOffset = U32(bytes, 10);
  headers.infoSize = U32(bytes, kFileHeaderSize);
  if (!KnownHeaderSize(headers.infoSize)) return kPictureUnsupported;
  if (bytes.size() < kFileHeaderSize + headers.infoSize) return kPictureDamaged;

  constexpr std::size_t info = kFileHeaderSize;
  if (headers.infoSize == kCoreHeaderSize) {
    layout.width = U16(bytes, info + 4);
    layout.height = U16(bytes, info + 6);
    layout.bits = U16(bytes, info + 10);
    headers.entrySize = 3;
  } else {
    layout.width = static_cast<std::int32_t>(U32(bytes, info + 4));
    const std::int64_t height = static_cast<std::int32_t>(U32(bytes, info + 8));
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    layout.bits = U16(bytes, info + 14);
    layout.compression = U32(bytes, info + 16);
    headers.colorsUsed = U32(bytes, info + 32);
  }
  if (layout.width <= 0 || layout.height <= 0) return kPictureDamaged;
  if (!Raster::SizeAllowed(layout.width, layout.height)) return kPictureTooLarge;
  if (!DepthFits(layout.bits, layout.compression)) return kPictureUnsupported;
  return kPictureOk;
}

// The colour channels, and the alpha channel where the header gives one.
// Returns where the palette starts; none when the masks that follow the
// smallest header run past the data.
std::optional<std::size_t> ReadMasks(std::span<const std::uint8_t> bytes, const Headers& headers,
                                     Layout& layout) {
  constexpr std::size_t info = kFileHeaderSize;
  std::size_t paletteStart = info + headers.infoSize;
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (layout.bits == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0x00FF00;
    masks[2] = 0x0000FF;
  }
  if (layout.compression == kBitFields) {
    // The smallest header leaves the masks to follow it; the larger ones hold them.
    std::size_t at = info + kInfoHeaderSize;
    if (headers.infoSize == kInfoHeaderSize) {
      if (bytes.size() < paletteStart + 12) return std::nullopt;
      paletteStart += 12;
    }
    for (std::uint32_t& mask : masks) {
      mask = U32(bytes, at);
      at += 4;
    }
  }
  layout.red = Channel(masks[0]);
  layout.green = Channel(masks[1]);
  layout.blue = Channel(masks[2]);
  // The alpha mask follows the colour masks in the larger headers, and
  // counts with plain colours as with bit fields.
  if (layout.bits == 32 && headers.infoSize >= kAlphaMaskHeaderSize) {
    layout.alpha = Channel(U32(bytes, info + kAlphaMaskField));
  }
  return paletteStart;
}

// The palette from `paletteStart` up to the pixels, which must begin after
// it and within the data. Returns a PictureStatus.
PictureStatus ReadPalette(std::span<const std::uint8_t> bytes, const Headers& headers,
                          std::size_t paletteStart, Layout& layout) {
  const std::uint32_t pixelOffset = headers.pixelOffset;
  if (pixelOffset < paletteStart || pixelOffset > bytes.size()) return kPictureDamaged;
  layout.pixelOffset = pixelOffset;
  if (layout.bits > 8) return kPictureOk;
  const std::uint32_t full = 1u << layout.bits;
  const std::uint32_t used = headers.colorsUsed;
  std::size_t count = used == 0 || used > full ? full : used;
  // A palette shorter than the depth allows ends where the pixels begin.
  count = std::min(count, (pixelOffset - paletteStart) / headers.entrySize);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = paletteStart + i * headers.entrySize;
    layout.palette.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
  }
  return kPictureOk;
}

// Reads the headers, masks and palette; every offset and count is checked
// against the data before it is used. Returns a PictureStatus.
PictureStatus ReadLayout(std::span<const std::uint8_t> bytes, Layout& layout) {
  Headers headers;
  if (const PictureStatus status = ReadHeaders(bytes, headers, layout); status != kPictureOk) {
    return status;
  }
  const std::optional<std::size_t> paletteStart = ReadMasks(bytes, headers, layout);
  if (!paletteStart) return kPictureDamaged;
  return ReadPalette(bytes, headers, *paletteStart, layout);
}

Rgb PaletteColour(const Layout& layout, unsigned index) {
  return index < layout.palette.size() ? layout.palette[index] : Rgb{};
}

int OutputRow(const Layout& layout, std::int64_t storedRow) {
  return static_cast<int>(layout.topDown ? storedRow : layout.height - 1 - storedRow);
}

void DecodeRow(const Layout& layout, const std::uint8_t* src, std::uint8_t* out) {
  const int width = static_cast<int>(layout.width);
  switch (layout.bits) {
    case 1:
    case 4:
    case 8: {
      const int bits = layout.bits;
      const unsigned mask = (1u << bits) - 1;
      for (int x = 0; x < width; ++x, out += 3) {
        const int bit = x * bits;
        const Rgb c = PaletteColour(layout, (src[bit / 8] >> (8 - bits - bit % 8)) & mask);
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
      }
      break;
    }
    case 16:
      for (int x = 0; x < width; ++x, src += 2, out += 3) {
        const std::uint32_t v = src[0] | src[1] << 8;
        out[0] = layout.red(v);
        out[1] = layout.green(v);
        out[2] = layout.blue(v);
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x, src += 3, out += 3) {
        out[0] = src[2];
        out[1] = src[1];
        out[2] = src[0];
      }
      break;
    default:
      for (int x = 0; x < width; ++x, src += 4, out += 3) {
        const std::uint32_t v = U32({src, 4}, 0);
        out[0] = layout.red(v);
        out[1] = layout.green(v);
        out[2] = layout.blue(v);
        if (!layout.alpha.Present()) continue;
        // Laid over black, the colour of a dark dot, as PNG and GIF are.
        const unsigned a = layout.alpha(v);
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((out[c] * a + 127) / 255);
      }
      break;
  }
}

// Writers that give an alpha mask but store no alpha leave it 0 everywhere;
// such a picture is opaque, as viewers show it.
bool AnyAlpha(const Layout& layout, std::span<const std::uint8_t> pixels, std::int64_t stride) {
  for (std::int64_t r = 0; r < layout.height; ++r) {
    const std::uint8_t* src = pixels.data() + r * stride;
    for (std::int64_t x = 0; x < layout.width; ++x, src += 4) {
      if (layout.alpha(U32({src, 4}, 0)) != 0) return true;
    }
  }
  return false;
}

DecodedPicture DecodeUncompressed(Layout layout, std::span<const std::uint8_t> pixels) {
  const std::int64_t rowBits = layout.width * layout.bits;
  const std::int64_t stride = (rowBits + 31) / 32 * 4;
  // The last row may lack its padding; every byte read must be present.
  const std::int64_t needed = stride * (layout.height - 1) + (rowBits + 7) / 8;
  if (needed > static_cast<std::int64_t>(pixels.size())) return {{}, kPictureDamaged};
  if (layout.alpha.Present() && !AnyAlpha(layout, pixels, stride)) layout.alpha = Channel();

  Raster picture(static_cast<int>(layout.width), static_cast<int>(layout.height), 24);
  for (std::int64_t r = 0; r < layout.height; ++r) {
    DecodeRow(layout, pixels.data() + r * stride, picture.Row(OutputRow(layout, r)));
  }
  return {std::move(picture)};
}

// Walks an RLE4 or RLE8 stream, handing `put` every pixel that lands inside
// the picture (x, stored row, palette index). Runs past a row's end are cut
// there, a delta or end of line past the last row ends the picture. False
// when the stream ends before the picture does.
template <typename Put>
bool WalkRle(const Layout& layout, std::span<const std::uint8_t> stream, Put put) {
  const bool eightBit = layout.bits == 8;
  auto nibble = [](std::uint8_t byte, std::int64_t k) {
    return k % 2 == 0 ? byte >> 4 : byte & 0x0F;
  };
  std::size_t i = 0;
  std::int64_t x = 0;
  std::int64_t row = 0;
  while (row < layout.height) {
    if (stream.size() - i < 2) return false;
    const unsigned count = stream[i];
    const unsigned value = stream[i + 1];
    i += 2;
    if (count > 0) {
      for (unsigned k = 0; k < count && x < layout.width; ++k, ++x) {
        put(x, row, eightBit ? value : nibble(static_cast<std::uint8_t>(value), k));
      }
      continue;
    }
    switch (value) {
      case 0:
        x = 0;
        ++row;
        break;
      case 1:
        return true;
      case 2:
        if (stream.size() - i < 2) return false;
        x += stream[i];
        row += stream[i + 1];
        i += 2;
        break;
      default: {
        const std::size_t used = eightBit ? value : (value + 1) / 2;
        if (stream.size() - i < used) return false;
        for (unsigned k = 0; k < value; ++k, ++x) {
          const std::uint8_t byte = stream[i + (eightBit ? k : k / 2)];
          if (x < layout.width) put(x, row, eightBit ? byte : nibble(byte, k));
        }
        // Absolute runs are padded to a whole 16-bit word.
        i = std::min(stream.size(), i + (used + 1) / 2 * 2);
        break;
      }
    }
  }
  return true;
}

DecodedPicture DecodeRle(const Layout& layout, std::span<const std::uint8_t> stream) {
  // A first walk refuses a cut or damaged stream before the picture is made.
  if (!WalkRle(layout, stream, [](std::int64_t, std::int64_t, unsigned) {})) {
    return {{}, kPictureDamaged};
  }
  Raster picture(static_cast<int>(layout.width), static_cast<int>(layout.height), 24);
  WalkRle(layout, stream, [&](std::int64_t x, std::int64_t row, unsigned index) {
    picture.Set(static_cast<int>(x), OutputRow(layout, row), PaletteColour(layout, index));
  });
  return {std::move(picture)};
}

}  // namespace

DecodedPicture DecodeBmp(std::span<const std::uint8_t> bytes) {
  Layout layout;
  if (const PictureStatus status = ReadLayout(bytes, layout); status != kPictureOk)
    return {{}, status};
  const std::span<const std::uint8_t> pixels = bytes.subspan(layout.pixelOffset);
  if (layout.compression == kRle8 || layout.compression == kRle4) return DecodeRle(layout, pixels);
  return DecodeUncompressed(layout, pixels);
}

DecodedPicture ReadBmp(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  if (const PictureStatus status = ReadFileBytes(file, kMaxBmpFileBytes, bytes);
      status != kPictureOk) {
    return {{}, status};
  }
  return DecodeBmp(bytes);
}

}  // namespace dw

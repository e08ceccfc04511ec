#include "input/decode/PngReader.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "input/decode/FileBytes.h"

namespace dw {

namespace {

// Bounds what a damaged or hostile file makes us read into memory; far above
// any PNG of a picture Raster accepts.
constexpr std::uintmax_t kMaxPngFileBytes = 512ull << 20;

struct MemoryInput {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (length > in->bytes.size() - in->offset) png_error(png, "truncated");
  std::memcpy(data, in->bytes.data() + in->offset, length);
  in->offset += length;
}

// libpng prints the message when an error handler returns; jumping back
// from here instead keeps it quiet. Nothing it warns about is wanted either.
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
};

// The decoded samples, and the row pointers libpng writes them through.
struct Rgba {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<std::uint8_t> samples;
  std::vector<png_bytep> rows;
};

// Decodes to RGBA with 8 bits a sample; returns a PictureStatus. `image`
// lives in the caller so no object with a destructor is skipped when libpng
// jumps back here.
PictureStatus DecodeRgba(ReadStructs& s, MemoryInput& input, Rgba& image) {
  if (setjmp(png_jmpbuf(s.png))) return kPictureDamaged;
  png_set_read_fn(s.png, &input, ReadFromMemory);
  png_read_info(s.png, s.info);
  const png_uint_32 width = png_get_image_width(s.png, s.info);
  const png_uint_32 height = png_get_image_height(s.png, s.info);
  if (!Raster::SizeAllowed(width, height)) return kPictureTooLarge;

  const int colorType = png_get_color_type(s.png, s.info);
  png_set_expand(s.png);
  png_set_scale_16(s.png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(s.png);
  png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(s.png);
  png_read_update_info(s.png, s.info);
  if (png_get_rowbytes(s.png, s.info) != std::size_t{width} * 4) return kPictureUnsupported;

  image.width = width;
  image.height = height;
  image.samples.resize(std::size_t{width} * height * 4);
  image.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    image.rows[y] = image.samples.data() + std::size_t{y} * width * 4;
  }
  png_read_image(s.png, image.rows.data());
  return kPictureOk;
}

}  // namespace

DecodedPicture DecodePng(std::span<const std::uint8_t> bytes) {
  // The signature as far as the data goes; shorter than the signature is cut short.
  if (png_sig_cmp(bytes.data(), 0, std::min<std::size_t>(bytes.size(), 8)) != 0) {
    return {{}, kPictureNotThisKind};
  }
  if (bytes.size() < 8) return {{}, kPictureDamaged};
  ReadStructs s;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (s.png == nullptr) return {{}, kPictureNoDecoder};
  s.info = png_create_info_struct(s.png);
  if (s.info == nullptr) return {{}, kPictureNoDecoder};

  MemoryInput input{bytes};
  Rgba image;
  if (const PictureStatus status = DecodeRgba(s, input, image); status != kPictureOk)
    return {{}, status};

  Raster picture(static_cast<int>(image.width), static_cast<int>(image.height), 24);
  const std::vector<std::uint8_t>& rgba = image.samples;
  std::uint8_t* out = picture.Data();
  for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
    const unsigned alpha = rgba[i + 3];
    for (int c = 0; c < 3; ++c) out[o + c] = static_cast<std::uint8_t>(rgba[i + c] * alpha / 255);
  }
  return {std::move(picture)};
}

DecodedPicture ReadPng(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  if (const PictureStatus status = ReadFileBytes(file, kMaxPngFileBytes, bytes);
      status != kPictureOk) {
    return {{}, status};
  }
  return DecodePng(bytes);
}

}  // namespace dw

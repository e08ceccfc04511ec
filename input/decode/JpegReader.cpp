#include "input/decode/JpegReader.h"

#include <utility>
#include <vector>

#include "core/JpegErrors.h"
#include "input/decode/FileBytes.h"

namespace dw {

namespace {

// Bounds what a damaged or hostile file makes us read into memory; far above
// any JPEG of a picture Raster accepts.
constexpr std::uintmax_t kMaxJpegFileBytes = 512ull << 20;

// Called at least once a scan while a file of several scans is read in.
void LimitScans(j_common_ptr cinfo) {
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
    std::longjmp(JpegErrors::Of(cinfo).jump, 1);
  }
}

struct Decoder {
  JpegErrors error;
  jpeg_decompress_struct cinfo{};
  jpeg_progress_mgr progress{};
  bool ready = false;

  Decoder() {
    error.Install(*reinterpret_cast<j_common_ptr>(&cinfo));
    progress.progress_monitor = LimitScans;
    if (setjmp(error.jump)) return;
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    ready = true;
  }

  ~Decoder() {
    if (ready) jpeg_destroy_decompress(&cinfo);
  }

  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
};

// Files with an Adobe marker store CMYK inverted (0 is full ink), as
// Photoshop writes them; the others store it plainly.
void CmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
    for (int c = 0; c < 3; ++c) {
      const unsigned ink = inverted ? cmyk[c] : 255u - cmyk[c];
      rgb[c] = static_cast<std::uint8_t>((ink * k + 127) / 255);
    }
  }
}

// Fills `picture`, which lives in the caller so no object with a destructor
// is skipped when libjpeg jumps back here. Returns a PictureStatus.
PictureStatus Decode(Decoder& d, std::span<const std::uint8_t> bytes, Raster& picture,
                     std::vector<std::uint8_t>& cmykRow) {
  j_decompress_ptr cinfo = &d.cinfo;
  if (setjmp(d.error.jump)) {
    return cinfo->input_scan_number > kMaxJpegScans ? kPictureTooManyScans : kPictureDamaged;
  }
  jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(cinfo, TRUE);
  // Before jpeg_start_decompress allocates for the size the header claims.
  if (!Raster::SizeAllowed(cinfo->image_width, cinfo->image_height)) return kPictureTooLarge;
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(cinfo);
  if (cinfo->output_components != (cmyk ? 4 : 3)) return kPictureUnsupported;
  picture =
      Raster(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height), 24);
  if (picture.Empty()) return kPictureTooLarge;
  if (cmyk) cmykRow.resize(std::size_t{cinfo->output_width} * 4);
  while (cinfo->output_scanline < cinfo->output_height) {
    const int y = static_cast<int>(cinfo->output_scanline);
    JSAMPROW row = cmyk ? cmykRow.data() : picture.Row(y);
    jpeg_read_scanlines(cinfo, &row, 1);
    if (cmyk)
      CmykToRgb(cmykRow.data(), picture.Row(y), cinfo->output_width, cinfo->saw_Adobe_marker);
  }
  jpeg_finish_decompress(cinfo);
  return d.error.cutShort ? kPictureDamaged : kPictureOk;
}

}  // namespace

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return {{}, kPictureNotThisKind};
  if (bytes.size() < 3) return {{}, kPictureDamaged};
  Decoder decoder;
  if (!decoder.ready) return {{}, kPictureNoDecoder};
  Raster picture;
  std::vector<std::uint8_t> cmykRow;
  if (const PictureStatus status = Decode(decoder, bytes, picture, cmykRow); status != kPictureOk) {
    return {{}, status};
  }
  return {std::move(picture)};
}

DecodedPicture ReadJpeg(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  if (const PictureStatus status = ReadFileBytes(file, kMaxJpegFileBytes, bytes);
      status != kPictureOk) {
    return {{}, status};
  }
  return DecodeJpeg(bytes);
}

}  // namespace dw

#include "input/decode/JpegReader.h"

#include <cstring>
#include <utility>
#include <vector>

#include "core/JpegErrors.h"
#include "core/engine/Orient.h"
#include "input/decode/ExifOrientation.h"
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

// True when nothing but entropy-coded data and restart markers comes before
// the end marker.
bool PlainScanToTheEnd(const jpeg_source_mgr& source) {
  const auto* at = static_cast<const std::uint8_t*>(source.next_input_byte);
  const std::uint8_t* const end = at + source.bytes_in_buffer;
  while ((at = static_cast<const std::uint8_t*>(
              std::memchr(at, 0xFF, static_cast<std::size_t>(end - at)))) != nullptr) {
    while (++at < end && *at == 0xFF) {
    }
    if (at == end) return false;
    if (*at == 0xD9) return true;
    const bool stuffedOrRestart = *at == 0x00 || (*at >= 0xD0 && *at <= 0xD7);
    if (!stuffedOrRestart) return false;
    ++at;
  }
  return false;
}

// What data that ends before the picture does gives.
enum class CutShort {
  kDamaged,
  // The picture libjpeg makes of it, grey where the data is missing, as
  // viewers show a photograph cut short.
  kShown,
};

// Fills `picture`, which lives in the caller so no object with a destructor
// is skipped when libjpeg jumps back here; without a picture only reads the
// data through. Returns a PictureStatus.
PictureStatus Decode(Decoder& d, std::span<const std::uint8_t> bytes, Raster* picture,
                     std::vector<std::uint8_t>& row, CutShort cutShort) {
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
  if (picture == nullptr) {
    // One Huffman-coded scan with nothing but restart markers up to the end
    // marker decodes whatever its data holds: libjpeg only warns about bad
    // codes and stray restarts, and stops at a marker before the data runs
    // out.
    if (!jpeg_has_multiple_scans(cinfo) && !cinfo->arith_code && PlainScanToTheEnd(*cinfo->src)) {
      return d.error.cutShort ? kPictureDamaged : kPictureOk;
    }
    // libjpeg entropy-decodes the rows it skips, so the data is read as
    // decoding reads it; a skip that reaches the last row reads no more
    // data, so that row is read.
    row.resize(std::size_t{cinfo->output_width} * 4);
    jpeg_skip_scanlines(cinfo, cinfo->output_height - 1);
    JSAMPROW last = row.data();
    jpeg_read_scanlines(cinfo, &last, 1);
    jpeg_finish_decompress(cinfo);
    return d.error.cutShort ? kPictureDamaged : kPictureOk;
  }
  *picture = Raster::Unset(static_cast<int>(cinfo->output_width),
                           static_cast<int>(cinfo->output_height), 24);
  if (picture->Empty()) return kPictureTooLarge;
  if (cmyk) row.resize(std::size_t{cinfo->output_width} * 4);
  while (cinfo->output_scanline < cinfo->output_height) {
    const int y = static_cast<int>(cinfo->output_scanline);
    JSAMPROW out = cmyk ? row.data() : picture->Row(y);
    jpeg_read_scanlines(cinfo, &out, 1);
    if (cmyk) CmykToRgb(row.data(), picture->Row(y), cinfo->output_width, cinfo->saw_Adobe_marker);
  }
  jpeg_finish_decompress(cinfo);
  return d.error.cutShort && cutShort == CutShort::kDamaged ? kPictureDamaged : kPictureOk;
}

// Decodes into `picture`, or only checks the data when it is null.
PictureStatus Run(std::span<const std::uint8_t> bytes, Raster* picture,
                  CutShort cutShort = CutShort::kDamaged) {
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return kPictureNotThisKind;
  if (bytes.size() < 3) return kPictureDamaged;
  Decoder decoder;
  if (!decoder.ready) return kPictureNoDecoder;
  std::vector<std::uint8_t> row;
  return Decode(decoder, bytes, picture, row, cutShort);
}

DecodedPicture DecodeInto(std::span<const std::uint8_t> bytes, CutShort cutShort) {
  Raster picture;
  if (const PictureStatus status = Run(bytes, &picture, cutShort); status != kPictureOk) {
    return {{}, status};
  }
  return {std::move(picture)};
}

}  // namespace

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> bytes) {
  return DecodeInto(bytes, CutShort::kDamaged);
}

PictureStatus CheckJpeg(std::span<const std::uint8_t> bytes) { return Run(bytes, nullptr); }

DecodedPicture ReadJpeg(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  if (const PictureStatus status = ReadFileBytes(file, kMaxJpegFileBytes, bytes);
      status != kPictureOk) {
    return {{}, status};
  }
  DecodedPicture decoded = DecodeInto(bytes, CutShort::kShown);
  decoded.picture = Orient(std::move(decoded.picture), JpegOrientation(bytes));
  return decoded;
}

}  // namespace dw

#include "core/CompressionPreview.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "core/JpegErrors.h"
#include "core/engine/ColorRes.h"

namespace dw {

namespace {

constexpr int kStartQuality = 90;
constexpr std::size_t kInitialBuffer = 64 * 1024;

}  // namespace

// Both libjpeg objects and the buffer the encodings go to. The objects point
// at the error managers and at this object, so it stays where it was made.
//
// Every function that calls setjmp keeps no object with a destructor alive
// between setjmp and the libjpeg calls that may jump back to it.
struct CompressionPreviewer::Codec {
  JpegErrors compressError;
  JpegErrors decompressError;
  jpeg_compress_struct compress{};
  jpeg_decompress_struct decompress{};
  jpeg_destination_mgr destination{};
  bool compressReady = false;
  bool decompressReady = false;
  std::vector<JOCTET> buffer;
  std::size_t encodedSize = 0;
  std::vector<JSAMPROW> rows;

  Codec() {
    destination.init_destination = InitDestination;
    destination.empty_output_buffer = EmptyOutputBuffer;
    destination.term_destination = TermDestination;
    CreateCompress();
    CreateDecompress();
  }

  ~Codec() {
    if (compressReady) jpeg_destroy_compress(&compress);
    if (decompressReady) jpeg_destroy_decompress(&decompress);
  }

  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;

  void CreateCompress() {
    compressError.Install(*reinterpret_cast<j_common_ptr>(&compress));
    if (setjmp(compressError.jump)) return;
    jpeg_create_compress(&compress);
    compress.client_data = this;
    compress.dest = &destination;
    compressReady = true;
  }

  void CreateDecompress() {
    decompressError.Install(*reinterpret_cast<j_common_ptr>(&decompress));
    if (setjmp(decompressError.jump)) return;
    jpeg_create_decompress(&decompress);
    decompressReady = true;
  }

  // Row pointers of a picture, made before any libjpeg call can jump.
  void PointRowsAt(const Raster& picture) {
    rows.resize(static_cast<std::size_t>(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) {
      rows[static_cast<std::size_t>(y)] = const_cast<JSAMPROW>(picture.Row(y));
    }
  }

  enum class Encoding { Done, OverLimit, Failed };

  // Encodes the 24-bit picture whose rows PointRowsAt took. An encoding that
  // has already passed `limit` bytes cannot end within it, so it is given up
  // there: a trial at a quality that does not fit costs only part of an
  // encoding. Finishing adds the last bits and the end marker, so the
  // finished size is held against `limit` too.
  Encoding Encode(int width, int height, int quality, std::int64_t limit) {
    if (setjmp(compressError.jump)) {
      jpeg_abort_compress(&compress);
      return Encoding::Failed;
    }
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    jpeg_start_compress(&compress, TRUE);
    const JDIMENSION step = static_cast<JDIMENSION>(compress.max_v_samp_factor * DCTSIZE);
    while (compress.next_scanline < compress.image_height) {
      const JDIMENSION left = compress.image_height - compress.next_scanline;
      jpeg_write_scanlines(&compress, rows.data() + compress.next_scanline,
                           left < step ? left : step);
      if (BytesOut() > limit) {
        jpeg_abort_compress(&compress);
        return Encoding::OverLimit;
      }
    }
    jpeg_finish_compress(&compress);
    return static_cast<std::int64_t>(encodedSize) > limit ? Encoding::OverLimit : Encoding::Done;
  }

  std::int64_t BytesOut() const {
    return static_cast<std::int64_t>(buffer.size() - destination.free_in_buffer);
  }

  // Decodes the last encoding into the picture whose rows PointRowsAt took,
  // made beforehand at the encoded size.
  bool Decode(int width, int height) {
    if (setjmp(decompressError.jump)) {
      jpeg_abort_decompress(&decompress);
      return false;
    }
    jpeg_mem_src(&decompress, buffer.data(), static_cast<unsigned long>(encodedSize));
    if (jpeg_read_header(&decompress, TRUE) != JPEG_HEADER_OK) {
      jpeg_abort_decompress(&decompress);
      return false;
    }
    decompress.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompress);
    if (decompress.output_width != static_cast<JDIMENSION>(width) ||
        decompress.output_height != static_cast<JDIMENSION>(height) ||
        decompress.output_components != 3) {
      jpeg_abort_decompress(&decompress);
      return false;
    }
    while (decompress.output_scanline < decompress.output_height) {
      jpeg_read_scanlines(&decompress, rows.data() + decompress.output_scanline,
                          decompress.output_height - decompress.output_scanline);
    }
    jpeg_finish_decompress(&decompress);
    return true;
  }

  static Codec& Of(j_compress_ptr cinfo) { return *static_cast<Codec*>(cinfo->client_data); }

  // Grows the buffer without letting an exception cross libjpeg's C frames.
  bool Grow() noexcept {
    try {
      buffer.resize(buffer.empty() ? kInitialBuffer : buffer.size() * 2);
      return true;
    } catch (...) {
      return false;
    }
  }

  static void InitDestination(j_compress_ptr cinfo) {
    Codec& codec = Of(cinfo);
    if (codec.buffer.empty() && !codec.Grow()) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    codec.destination.next_output_byte = codec.buffer.data();
    codec.destination.free_in_buffer = codec.buffer.size();
  }

  // Called when the whole buffer is full.
  static boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    Codec& codec = Of(cinfo);
    const std::size_t used = codec.buffer.size();
    if (!codec.Grow()) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    codec.destination.next_output_byte = codec.buffer.data() + used;
    codec.destination.free_in_buffer = codec.buffer.size() - used;
    return TRUE;
  }

  static void TermDestination(j_compress_ptr cinfo) {
    Codec& codec = Of(cinfo);
    codec.encodedSize = codec.buffer.size() - codec.destination.free_in_buffer;
  }
};

CompressionPreviewer::CompressionPreviewer() : codec_(std::make_unique<Codec>()) {}
CompressionPreviewer::~CompressionPreviewer() = default;

CompressionPreviewResult CompressionPreviewer::Preview(const Raster& picture, int frameCount) {
  CompressionPreviewResult result;
  if (picture.Empty()) {
    result.picture = picture;
    return result;
  }
  Codec& codec = *codec_;
  const Raster rgb = ToRgb24(picture);
  if (!codec.compressReady || !codec.decompressReady) {
    result.picture = rgb;
    result.status = kSetupFailed;
    return result;
  }
  // A count of 0 or less leaves no budget: the qualities run down to 1.
  const std::int64_t budget = static_cast<std::int64_t>(frameCount) * kFrameBudget;
  const int width = rgb.Width();
  const int height = rgb.Height();
  codec.PointRowsAt(rgb);
  int quality = kStartQuality;
  for (;;) {
    ++result.encodings;
    // The last quality is kept whatever its size.
    const std::int64_t limit = quality <= 1 ? INT64_MAX : budget;
    const Codec::Encoding encoding = codec.Encode(width, height, quality, limit);
    if (encoding == Codec::Encoding::Failed) {
      result.picture = rgb;
      result.status = kEncodeFailed;
      return result;
    }
    if (encoding == Codec::Encoding::Done) {
      result.quality = quality;
      result.encodedSize = codec.encodedSize;
      break;
    }
    quality = quality / 2 == 0 ? 1 : quality / 2;
  }
  Raster decoded(width, height, 24);
  codec.PointRowsAt(decoded);
  if (!codec.Decode(width, height)) {
    result.picture = rgb;
    result.status = kDecodeFailed;
    return result;
  }
  result.picture = std::move(decoded);
  return result;
}

}  // namespace dw

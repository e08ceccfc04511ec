/*
 * Encodes pictures to JPEG in memory with libjpeg. The Encoder constructor sets the input colour
 * space and the defaults for a kind, the Make functions then adjust its settings, and Write
 * compresses the rows that Samples converts. This order matters: jpeg_set_defaults would overwrite
 * earlier adjustments, and they must be in place before compression starts. Write needs the same
 * kind as the constructor, or the samples per pixel would not match.
 */
#include "tests/support/JpegFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace dw::test {

namespace {

// Samples of one row in the colour space the kind is written from.
std::vector<JSAMPLE> Samples(const Raster& rgb, int y, JpegKind kind) {
  std::vector<JSAMPLE> row;
  for (int x = 0; x < rgb.Width(); ++x) {
    const Rgb c = rgb.At(x, y);
    switch (kind) {
      case JpegKind::Baseline:
      case JpegKind::Progressive:
      case JpegKind::Restarts:
      case JpegKind::Arithmetic:
        row.insert(row.end(), {c.r, c.g, c.b});
        break;
      case JpegKind::Grey:
        row.push_back(static_cast<JSAMPLE>((c.r + c.g + c.b) / 3));
        break;
      default: {
        // Black takes what the brightest channel lacks, and the other inks are scaled to that
        // channel. For (200, 100, 50) the inks are 0, 127, 191 and 55, stored inverted as 255,
        // 128, 64 and 200. Pure black would divide by zero, so its colour inks are 0.
        const int top = std::max({c.r, c.g, c.b});
        const int ink[4] = {top == 0 ? 0 : 255 * (top - c.r) / top,
                            top == 0 ? 0 : 255 * (top - c.g) / top,
                            top == 0 ? 0 : 255 * (top - c.b) / top, 255 - top};
        const bool inverted = kind != JpegKind::CmykPlain;
        for (int v : ink) row.push_back(static_cast<JSAMPLE>(inverted ? 255 - v : v));
      }
    }
  }
  return row;
}

struct Encoder {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  unsigned char* out = nullptr;
  unsigned long size = 0;

  Encoder(const Raster& rgb, JpegKind kind) {
    // Set before jpeg_create_compress, which can already report errors through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // libjpeg allocates the buffer and stores its address and size through these pointers when it
    // finishes, so Write reads them only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(rgb.Width());
    c.image_height = static_cast<JDIMENSION>(rgb.Height());
    switch (kind) {
      case JpegKind::Grey:
        c.input_components = 1;
        c.in_color_space = JCS_GRAYSCALE;
        break;
      case JpegKind::CmykAdobe:
      case JpegKind::CmykPlain:
      case JpegKind::Ycck:
        c.input_components = 4;
        c.in_color_space = JCS_CMYK;
        break;
      default:
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
    }
    jpeg_set_defaults(&c);
    // CMYK input defaults to CMYK storage, so YCCK has to be chosen after the defaults.
    if (kind == JpegKind::Ycck) jpeg_set_colorspace(&c, JCS_YCCK);
    if (kind == JpegKind::CmykPlain) c.write_Adobe_marker = FALSE;
  }

  std::vector<std::uint8_t> Write(const Raster& rgb, JpegKind kind) {
    jpeg_start_compress(&c, TRUE);
    for (int y = 0; y < rgb.Height(); ++y) {
      std::vector<JSAMPLE> row = Samples(rgb, y, kind);
      JSAMPROW pointer = row.data();
      jpeg_write_scanlines(&c, &pointer, 1);
    }
    jpeg_finish_compress(&c);
    return {out, out + size};
  }

  ~Encoder() {
    jpeg_destroy_compress(&c);
    // The buffer comes from libjpeg's malloc, hence free and not delete.
    std::free(out);
  }
};

}  // namespace

std::vector<std::uint8_t> MakeJpeg(const Raster& rgb, JpegKind kind, int quality) {
  Encoder e(rgb, kind);
  jpeg_set_quality(&e.c, quality, TRUE);
  if (kind == JpegKind::Progressive) jpeg_simple_progression(&e.c);
  if (kind == JpegKind::Restarts) e.c.restart_in_rows = 1;
  if (kind == JpegKind::Arithmetic) e.c.arith_code = TRUE;
  return e.Write(rgb, kind);
}

std::vector<std::uint8_t> MakeJpegWithScans(const Raster& rgb, int scans) {
  // One DC scan and 63 AC scans make the minimum of 64; refining all 63 coefficients adds up to
  // 127.
  if (scans < 64 || scans > 127) throw std::invalid_argument("MakeJpegWithScans: scan count");
  Encoder e(rgb, JpegKind::Grey);
  jpeg_set_quality(&e.c, 95, TRUE);
  // The DC scan, every AC coefficient alone at one bit less, then the
  // refinement of as many of them as the count leaves room for.
  std::vector<jpeg_scan_info> script;
  script.push_back({1, {0}, 0, 0, 0, 0});
  // The last four numbers are the first and last coefficient, then the previous and the current
  // low-bit position. Position 1 holds back the lowest bit, which the refinement scans send. With
  // 70 scans, coefficients 1 to 6 are refined.
  for (int k = 1; k <= 63; ++k) script.push_back({1, {0}, k, k, 0, 1});
  for (int k = 1; k <= scans - 64; ++k) script.push_back({1, {0}, k, k, 1, 0});
  // libjpeg keeps only the pointer, so the script must stay alive and unchanged until Write
  // returns.
  e.c.scan_info = script.data();
  e.c.num_scans = static_cast<int>(script.size());
  return e.Write(rgb, JpegKind::Grey);
}

std::size_t JpegSizeFields(const std::vector<std::uint8_t>& jpeg) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    // After the two marker bytes come a two-byte length and one precision byte, so the height
    // starts at i + 5 and the width ends at i + 8, which the loop bound keeps inside the data.
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
  }
  return 0;
}

}  // namespace dw::test

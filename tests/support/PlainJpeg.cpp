/*
 * Encodes and decodes a whole JPEG in memory by driving libjpeg directly, with its state local to
 * each call. The standard error manager ends the process on a fatal error, so no step returns a
 * failure to the caller.
 */
#include "tests/support/PlainJpeg.h"

#include <cstdio>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace dw::test {

std::vector<unsigned char> PlainEncode(const Raster& rgb, int quality) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // Starting from a null buffer makes libjpeg allocate and grow its own, which the caller must
  // free.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(rgb.Width());
  c.image_height = static_cast<JDIMENSION>(rgb.Height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first, and the quality is set
  // after them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(rgb.Height()));
  for (int y = 0; y < rgb.Height(); ++y) rows[y] = const_cast<JSAMPROW>(rgb.Row(y));
  while (c.next_scanline < c.image_height) {
    jpeg_write_scanlines(&c, rows.data() + c.next_scanline, c.image_height - c.next_scanline);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // Pointer and size are final only once compression has finished.
  std::vector<unsigned char> bytes(out, out + size);
  std::free(out);
  return bytes;
}

Raster PlainDecode(const std::vector<unsigned char>& bytes) {
  jpeg_decompress_struct d{};
  jpeg_error_mgr err{};
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d, TRUE);
  // Reading the header chooses an output format, so the override comes after it and before
  // decompression starts.
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  Raster picture(static_cast<int>(d.output_width), static_cast<int>(d.output_height), 24);
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(picture.Height()));
  // The row pointers lead into the picture itself, so decoding needs no copy.
  for (int y = 0; y < picture.Height(); ++y) rows[y] = picture.Row(y);
  while (d.output_scanline < d.output_height) {
    jpeg_read_scanlines(&d, rows.data() + d.output_scanline, d.output_height - d.output_scanline);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return picture;
}

}  // namespace dw::test

#include "core/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

#include "core/AtomicFile.h"
#include "core/engine/ColorRes.h"

namespace dw {

namespace {

// Frames are written for a look or for another tool, not to be kept small:
// run-length matching after the "up" filter writes a large still about five
// times faster than zlib's default, at a few per cent more bytes.
void ChooseFastCompression(png_structp png) {
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
}

// libpng's own handlers print to standard error; a failure is the caller's
// to report, in its own words.
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// A failed write is not reported to libpng, which would print it: the file
// remembers it and refuses to take the target's place.
void WriteToFile(png_structp png, png_bytep data, png_size_t size) {
  static_cast<AtomicFile*>(png_get_io_ptr(png))->Write(data, size);
}

// The file flushes on commit; libpng's own flush would take it for a FILE.
void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; nothing with a destructor lives between
// the setjmp and the calls that may jump.
bool WriteRows(AtomicFile& out, const Raster& rgb) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, WriteToFile, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.Width()),
               static_cast<png_uint_32>(rgb.Height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  ChooseFastCompression(png);
  png_write_info(png, info);
  for (int y = 0; y < rgb.Height(); ++y) png_write_row(png, rgb.Row(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const Raster& picture, const std::filesystem::path& file, AtomicFile::Sync sync) {
  if (picture.Empty()) return false;
  Raster converted;
  const Raster& rgb = picture.Indexed() ? (converted = ToRgb24(picture)) : picture;
  // An existing file is replaced only by a whole picture, and a link only
  // by the picture itself: the file it points at may be anyone's.
  AtomicFile out;
  if (!out.Open(file, AtomicFile::Link::kReplace, sync)) return false;
  return WriteRows(out, rgb) && out.Commit();
}

}  // namespace dw

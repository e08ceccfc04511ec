/*
 * Turns a PngLayout into the bytes of a PNG file through libpng's writer. The sample count is
 * checked first, because PackRow indexes the samples without checks of its own. Header, palette,
 * transparency and texts are all set before png_write_info, which puts them ahead of the picture
 * data; the packed rows follow, and Append collects the output.
 */
#include "tests/support/PngFixture.h"

#include <png.h>

#include <stdexcept>

namespace dw::test {

namespace {

int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// libpng calls this many times for one file, so each piece goes on the end of the vector given to
// png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Packs one row of samples at the layout's bit depth, most significant first.
std::vector<std::uint8_t> PackRow(const PngLayout& layout, int y) {
  const int perRow = layout.width * Channels(layout.colorType);
  const std::uint16_t* s = layout.samples.data() + static_cast<std::size_t>(y) * perRow;
  std::vector<std::uint8_t> row;
  if (layout.bitDepth == 16) {
    for (int i = 0; i < perRow; ++i) {
      // PNG stores 16-bit samples with the high byte first.
      row.push_back(static_cast<std::uint8_t>(s[i] >> 8));
      row.push_back(static_cast<std::uint8_t>(s[i]));
    }
    return row;
  }
  // Rounds up to whole bytes: nine 1-bit samples take (9 + 7) / 8 = 2. The zero fill lets the
  // samples be ORed in.
  row.assign((static_cast<std::size_t>(perRow) * layout.bitDepth + 7) / 8, 0);
  for (int i = 0; i < perRow; ++i) {
    const int bit = i * layout.bitDepth;
    // At depth 4, samples 3 and 10 shift by 4 and 0 and make 0x3A. A sample beyond the depth's
    // range would spill into its neighbour's bits or be cut off.
    row[bit / 8] |= static_cast<std::uint8_t>(s[i] << (8 - layout.bitDepth - bit % 8));
  }
  return row;
}

}  // namespace

std::vector<std::uint8_t> MakePng(const PngLayout& layout) {
  const std::size_t expected =
      static_cast<std::size_t>(layout.width) * layout.height * Channels(layout.colorType);
  if (layout.samples.size() != expected) throw std::invalid_argument("PngLayout: sample count");

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> out;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PngLayout: libpng refused the picture");
  }
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Takes whole triples only; one or two bytes left at the end are ignored.
  for (std::size_t i = 0; i + 2 < layout.palette.size(); i += 3) {
    palette.push_back({layout.palette[i], layout.palette[i + 1], layout.palette[i + 2]});
  }
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // The list may be shorter than the palette; PNG treats the remaining entries as opaque.
  if (!layout.paletteAlpha.empty()) {
    png_set_tRNS(png, info, const_cast<png_bytep>(layout.paletteAlpha.data()),
                 static_cast<int>(layout.paletteAlpha.size()), nullptr);
  }
  if (!layout.transparent.empty()) {
    png_color_16 colour{};
    // A grey picture uses the gray field and an RGB one the other three, so filling gray in both
    // cases does no harm.
    colour.gray = layout.transparent[0];
    if (layout.transparent.size() == 3) {
      colour.red = layout.transparent[0];
      colour.green = layout.transparent[1];
      colour.blue = layout.transparent[2];
    }
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  std::vector<png_text> texts;
  for (const PngText& t : layout.texts) {
    png_text text{};
    text.compression = t.compression;
    // These pointers borrow the layout's strings, which outlive the call.
    text.key = const_cast<png_charp>(t.key.c_str());
    text.text = const_cast<png_charp>(t.text.c_str());
    text.text_length = t.text.size();
    texts.push_back(text);
  }
  if (!texts.empty()) png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
  png_write_info(png, info);

  std::vector<std::vector<std::uint8_t>> rows;
  std::vector<png_bytep> pointers;
  for (int y = 0; y < layout.height; ++y) rows.push_back(PackRow(layout, y));
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes full-width rows even for an interlaced picture; libpng picks out the pixels of each pass
  // itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace dw::test

/*
 * Renders a line of text with FreeType as one-bit glyphs and returns the result as rows of '#' and
 * '.'. The text is decoded to code points, each glyph's lit dots are gathered in one map around a
 * shared baseline, and the map's bounding box is then read back through CutToInk. The face belongs
 * to the Library object, which has to live until the last glyph is read.
 */
#include "tests/support/FontDots.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace dw::test {
namespace {

// The code points of UTF-8 text that the tests write themselves.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, and the mask keeps its payload bits. For E3 81 82
    // the length is 3 and the mask 0x0F, so the point grows from 0x3 to 0xC1 to 0x3042.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    points.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

class Library {
 public:
  Library() { ok_ = FT_Init_FreeType(&library_) == 0; }
  ~Library() {
    // The face goes first: FT_Done_FreeType also frees the faces of its library, so the other
    // order would release it twice.
    if (face_ != nullptr) FT_Done_Face(face_);
    if (ok_) FT_Done_FreeType(library_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  FT_Face Open(const std::filesystem::path& file, int pixels) {
    if (!ok_ || FT_New_Face(library_, file.c_str(), 0, &face_) != 0) return nullptr;
    // On failure face_ stays set, so the destructor still frees it.
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) return nullptr;
    return face_;
  }

 private:
  bool ok_ = false;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace

DotRows CutToInk(int width, int height, const std::function<bool(int x, int y)>& lit) {
  // The box starts inside out. If nothing is lit, top stays above bottom, the row loop never runs
  // and the result is empty.
  int left = width;
  int top = height;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!lit(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  DotRows rows;
  for (int y = top; y <= bottom; ++y) {
    std::string row;
    for (int x = left; x <= right; ++x) row.push_back(lit(x, y) ? '#' : '.');
    rows.push_back(std::move(row));
  }
  return rows;
}

DotRows FreetypeLine(const std::filesystem::path& fontFile, int pixels, std::string_view text) {
  Library library;
  const FT_Face face = library.Open(fontFile, pixels);
  if (face == nullptr) return {};
  // Ink by (x, y) with y upwards from the baseline.
  std::map<std::pair<int, int>, bool> ink;
  int pen = 0;
  for (const char32_t point : CodePoints(text)) {
    if (FT_Load_Char(face, point, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return {};
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      for (unsigned column = 0; column < bitmap.width; ++column) {
        // One bit a dot, the highest bit leftmost: column 10 is bit 0x20 of byte 1.
        if ((bits[column / 8] & (0x80 >> (column % 8))) == 0) continue;
        ink[{pen + glyph->bitmap_left + static_cast<int>(column),
             glyph->bitmap_top - static_cast<int>(row)}] = true;
      }
    }
    // The advance is in 64ths of a pixel, so 512 moves the pen by 8.
    pen += static_cast<int>(glyph->advance.x >> 6);
  }
  if (ink.empty()) return {};
  int minX = ink.begin()->first.first;
  int maxX = minX;
  int minY = ink.begin()->first.second;
  int maxY = minY;
  for (const auto& [at, on] : ink) {
    minX = std::min(minX, at.first);
    maxX = std::max(maxX, at.first);
    minY = std::min(minY, at.second);
    maxY = std::max(maxY, at.second);
  }
  return CutToInk(maxX - minX + 1, maxY - minY + 1, [&](int x, int y) {
    // Turns y over: row 0 of the result is the highest ink, maxY.
    return ink.contains({minX + x, maxY - y});
  });
}

}  // namespace dw::test

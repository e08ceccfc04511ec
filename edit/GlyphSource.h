#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "edit/TextSettings.h"

namespace dw {

// One line of text as the platform's text drawing measures it, in dots: its
// advance width, its height and the width of its last character (0 for an
// empty line).
struct LineExtent {
  int width = 0;
  int height = 0;
  int lastCharacterWidth = 0;
};

// Where drawn text covers a picture: one byte a dot, 1 for ink, 0 elsewhere.
class TextInk {
 public:
  TextInk() = default;
  // Blank, or empty when the size is outside the picture limits.
  TextInk(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool At(int x, int y) const { return dots_[Offset(x, y)] != 0; }
  void Set(int x, int y) { dots_[Offset(x, y)] = 1; }

 private:
  std::size_t Offset(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> dots_;
};

// The platform's text drawing: measuring lines and drawing them in one
// colour without shades, so that the same glyphs land on the same dots
// wherever they are drawn.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;

  virtual std::vector<LineExtent> Measure(const std::vector<std::string>& lines,
                                          const TextFont& font) = 0;
  // The lines drawn on a blank width x height picture, line k with the top
  // of its row at (0, k x rowHeight).
  virtual TextInk Draw(const std::vector<std::string>& lines, const TextFont& font, int width,
                       int height, int rowHeight) = 0;
};

}  // namespace dw

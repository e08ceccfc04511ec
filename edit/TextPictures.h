#pragma once

#include <vector>

#include "core/engine/Raster.h"
#include "edit/GlyphSource.h"
#include "edit/TextSettings.h"

namespace dw {

// A rendered text: the glyphs and their decoration in device greys on black,
// and the mask, black wherever the text replaces a frame and white
// elsewhere. Both are 24-bit pictures of one size.
struct TextPictures {
  Raster text;
  Raster mask;
};

// The canvas the lines are drawn on: each row as high as the highest line,
// 2 dots more than the rows, and 2 dots wider than the widest line plus half
// its last character (room for italic overhang and the decorations).
struct TextCanvas {
  int width = 0;
  int height = 0;
  int rowHeight = 0;

  friend bool operator==(const TextCanvas&, const TextCanvas&) = default;
};
TextCanvas MeasureCanvas(const std::vector<LineExtent>& lines);

// The grey of device level 0..3; a level outside them is black, the colour
// a text takes before one is chosen.
Rgb LevelGrey(int level);

// The text and mask of `ink` drawn once for every offset of the decoration,
// later offsets covering earlier ones. Any decoration past sunken draws
// nothing: a black text picture and a white mask.
TextPictures DecorateText(const TextInk& ink, int decoration, int textLevel, int decorationLevel);

// Both pictures (greys, of one size) turned clockwise by `angle` degrees
// with the engine's turn, enlarged to hold the whole turn, the uncovered
// corners black in the text and white in the mask; then every dot snapped
// to the nearest device grey, whatever shades it had.
TextPictures TurnText(const TextPictures& pictures, int angle);

// The whole rendering: measured, drawn, decorated, turned and snapped.
TextPictures RenderText(const TextSettings& settings, GlyphSource& glyphs);

}  // namespace dw

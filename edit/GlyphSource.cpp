/*
 * Sizes a blank ink grid, leaving it 0 x 0 for a refused size.
 */
#include "edit/GlyphSource.h"

#include "core/engine/Raster.h"

namespace dw {

TextInk::TextInk(int width, int height) {
  if (!Raster::SizeAllowed(width, height)) return;
  width_ = width;
  height_ = height;
  dots_.assign(static_cast<std::size_t>(width) * height, 0);
}

}  // namespace dw

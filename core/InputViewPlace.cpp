/*
 * Reserves scroll bar room, then centres or fills each axis.
 */
#include "core/InputViewPlace.h"

namespace dw {

PixelRect InputViewPlace(int shownWidth, int shownHeight, int innerWidth, int innerHeight) {
  int width = shownWidth;
  int height = shownHeight;
  if (width > innerWidth) height += kScrollBarRoom;
  // Tests the height already grown: 200 x 95 in 100 x 100 becomes 112 high, so both bars get room.
  if (height > innerHeight) width += kScrollBarRoom;
  const int left = width < innerWidth ? (innerWidth - width) / 2 : 1;
  const int top = height < innerHeight ? (innerHeight - height) / 2 : 1;
  if (left == 1) width = innerWidth;
  if (top == 1) height = innerHeight;
  return {left, top, width, height};
}

}  // namespace dw

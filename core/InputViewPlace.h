#pragma once

#include "core/engine/Geometry.h"

namespace dw {

// Room a scroll bar takes at the edge of a view.
inline constexpr int kScrollBarRoom = 17;

// Where the input view goes inside its frame for a picture shown at
// shownWidth x shownHeight in an inner area of innerWidth x innerHeight: a
// picture that fits is centred; one that does not gets room for the scroll
// bars it needs and the whole inner width or height from offset 1.
PixelRect InputViewPlace(int shownWidth, int shownHeight, int innerWidth, int innerHeight);

}  // namespace dw

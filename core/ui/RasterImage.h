#pragma once

#include <QImage>

#include "core/engine/Raster.h"

namespace dw {

// The one place where engine pictures and Qt images meet.

// The picture as drawn: indexed pictures through their palette (an index
// beyond the palette is black). An empty picture gives a null image.
QImage ToQImage(const Raster& picture);

// A 24-bit picture of the image's colours (alpha dropped). A null image, or
// one larger than the engine allows, gives an empty picture.
Raster FromQImage(const QImage& image);

}  // namespace dw

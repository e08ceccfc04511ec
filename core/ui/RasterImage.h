#pragma once

#include <QImage>
#include <memory>

#include "core/engine/Raster.h"

namespace dw {

// The one place where engine pictures and Qt images meet.

// The picture as drawn: indexed pictures through their palette (an index
// beyond the palette is black). An empty picture gives a null image.
QImage ToQImage(const Raster& picture);

// The same for a picture that stays shared: a 24-bit one is drawn from its
// own memory, which the image keeps, instead of a copy. A video frame of 4K
// copied at every step costs the window's thread more than drawing it.
QImage SharedQImage(std::shared_ptr<const Raster> picture);

// A 24-bit picture of the image's colours (alpha dropped). A null image, or
// one larger than the engine allows, gives an empty picture.
Raster FromQImage(const QImage& image);

}  // namespace dw

#pragma once

#include <cstdint>
#include <functional>

#include "core/engine/Raster.h"

namespace dw::test {

// A 24-bit picture of gradients and noise, every channel within low..high,
// the same for the same seed.
Raster BusyPicture(int width, int height, int low = 0, int high = 255, unsigned seed = 1);

// A diagonal gradient with hashed noise of +-`noise` on every channel; the
// same for the same arguments.
Raster NoisyGradient(int width, int height, int noise);

// Frame `frame` of a still scene filmed with light sensor noise: a grey
// diagonal gradient, every pixel moved by a fresh +-2 each frame; the same
// for the same arguments.
Raster NoisyStill(int width, int height, unsigned frame);

// A 24-bit picture of one colour.
Raster PlainPicture(int width, int height, Rgb colour);

// An 8-bit grey plane whose pixel (x, y) is value(x, y).
Raster GreyPlane(int width, int height, const std::function<std::uint8_t(int, int)>& value);

// A 24-bit picture whose pixel (x, y) is value(x, y).
Raster RgbPicture(int width, int height, const std::function<Rgb(int, int)>& value);

// Over all channel bytes of a 24-bit picture or a plane.
double Mean(const Raster& picture);
double StandardDeviation(const Raster& picture);
// Sum of absolute differences between horizontally and vertically
// neighbouring values of each channel.
std::int64_t NeighbourEnergy(const Raster& picture);

}  // namespace dw::test

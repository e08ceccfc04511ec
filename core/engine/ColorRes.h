#pragma once

#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// Dithering methods of the engine's colour reduction.
enum class Dither {
  None = 0,     // nearest palette entry
  Burkes = 3,   // Burkes error diffusion
  Jjn = 6,      // minimized average error over 12 neighbours (weights / 48)
  Ordered = 7,  // ordered dither with a Bayer matrix
  // error diffusion (SteadyLimits' kernel) that keeps a pixel's entry from the frame before
  // where its value lies close to it and that frame still shows the
  // picture's tone around it, so that noise does not make still video
  // shimmer while moving video keeps its tones (SteadyLimits)
  Steady = 8,
  FloydSteinberg = 9,  // Floyd and Steinberg's four neighbours (weights / 16)
  Sierra = 10,         // Sierra's lite kernel, three neighbours (weights / 4)
};

// Widens any picture to 24 bits through its palette (engine flags 0 or 4).
Raster ToRgb24(const Raster& source);

// Reduces a picture to `bits` (1, 2, 4 or 8) per pixel with the user palette
// (engine palette flag 16); the result's palette is `palette`, of at most
// 2^bits entries. Returns an empty picture for an empty source, other
// depths, or a palette that is empty or larger than 2^bits. Steady
// diffusion reads the frame before from `reference`, that frame's result
// with the same palette; without it (an empty picture, or one that does not
// fit) it is its kernel's plain diffusion. The other methods ignore it.
Raster ColorRes(const Raster& source, int bits, const std::vector<Rgb>& palette, Dither dither,
                const Raster& reference = Raster());

}  // namespace dw

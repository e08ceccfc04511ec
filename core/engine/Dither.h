#pragma once

namespace dw {

// Dithering methods of the engine's colour reduction, by their engine codes.
enum class Dither {
  None = 0,     // nearest palette entry
  Burkes = 3,   // Burkes error diffusion
  Jjn = 6,      // minimized average error over 12 neighbours (weights / 48)
  Ordered = 7,  // ordered dither with a Bayer matrix
  // error diffusion (SteadyLimits' kernel) that keeps a pixel's entry from
  // the frame before, moved with the picture, where its value lies close to
  // it and that frame still shows the picture's tone around it, so that
  // noise does not make still video shimmer while moving video keeps its
  // tones (SteadyLimits)
  Steady = 8,
  FloydSteinberg = 9,  // Floyd and Steinberg's four neighbours (weights / 16)
  Sierra = 10,         // Sierra's lite kernel, three neighbours (weights / 4)
};

}  // namespace dw

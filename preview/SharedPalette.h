#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// Frames of one size over one palette of at most 256 colours, as an
// animated GIF holds them.
struct SharedPaletteFrames {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;
  // Per frame, one palette index a pixel, row by row.
  std::vector<std::vector<std::uint8_t>> indexes;
};

// One palette for frames that are shown one after another, chosen from
// their colours as they pass, so that no frame need be kept: each frame is
// added, the palette is chosen, then each frame is mapped onto it. Indexed
// frames whose palettes hold at most 256 colours together keep their
// colours exactly; otherwise the colours of all frames are cut by median
// cut on a 15-bit histogram into at most 256 boxes, each pixel taking its
// box's mean colour.
class SharedPalette {
 public:
  SharedPalette();
  ~SharedPalette();
  SharedPalette(const SharedPalette&) = delete;
  SharedPalette& operator=(const SharedPalette&) = delete;

  // Takes the frame's colours in; false for an empty frame or one whose size
  // differs from the first frame's.
  bool Add(const Raster& frame);
  // Chooses the palette from every frame added; false when none was.
  bool Choose();

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<Rgb>& Colours() const { return colours_; }
  // Writes the palette index of every pixel of `frame` (one added before
  // Choose), row by row, rowStride bytes from one row to the next.
  void Map(const Raster& frame, std::uint8_t* indexes, std::ptrdiff_t rowStride) const;

 private:
  class Histogram;

  int width_ = 0;
  int height_ = 0;
  int frames_ = 0;
  bool exact_ = true;
  // The exact colours' places in the palette while they are few enough.
  std::map<std::uint32_t, std::uint8_t> places_;
  std::unique_ptr<Histogram> histogram_;
  std::vector<std::uint8_t> cellIndex_;
  std::vector<Rgb> colours_;
};

// The same for frames that are all at hand. No frames, or frames of
// different sizes, give an empty result.
SharedPaletteFrames ToSharedPalette(const std::vector<Raster>& frames);

}  // namespace dw

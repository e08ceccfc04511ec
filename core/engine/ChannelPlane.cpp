/*
 * Gives pixel loops channel bytes they can read without a palette lookup. The constructor either
 * points data_ at the picture's own bytes or fills storage_ and points there, and Row reads
 * through data_ in both cases. storage_ must not be resized once data_ points into it.
 */
#include "core/engine/ChannelPlane.h"

#include "core/engine/PaletteTable.h"

namespace dw {

namespace {

// An 8-bit picture whose indexes are its grey levels.
bool IndexesAreLevels(const Raster& source) {
  const std::vector<Rgb>& palette = source.Palette();
  // The size test comes first because a shorter grey ramp would pass the loop below.
  if (source.Bits() != 8 || palette.size() != 256) return false;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (palette[i] != Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                          static_cast<std::uint8_t>(i)}) {
      return false;
    }
  }
  return true;
}

}  // namespace

ChannelPlane::ChannelPlane(const Raster& source, int channels)
    : channels_(channels), width_(source.Width()), height_(source.Height()) {
  if (channels == 3 ? !source.Indexed() : IndexesAreLevels(source)) {
    data_ = source.Data();
    return;
  }
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  storage_.resize(pixels * static_cast<std::size_t>(channels));
  const std::uint8_t* in = source.Data();
  std::uint8_t* out = storage_.data();
  if (!source.Indexed()) {
    // One channel from 24 bits keeps just the red bytes, so the caller must already know the
    // picture is grey; pixel 2 is read from byte 6.
    for (std::size_t i = 0; i < pixels; ++i) out[i] = in[3 * i];
  } else if (channels == 1) {
    const PaletteTable palette = MakePaletteTable(source);
    for (std::size_t i = 0; i < pixels; ++i) out[i] = palette[in[i]].r;
  } else {
    const PaletteTable palette = MakePaletteTable(source);
    for (std::size_t i = 0; i < pixels; ++i) {
      const Rgb c = palette[in[i]];
      out[3 * i] = c.r;
      out[3 * i + 1] = c.g;
      out[3 * i + 2] = c.b;
    }
  }
  data_ = storage_.data();
}

}  // namespace dw

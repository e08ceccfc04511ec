#include "core/engine/Turn.h"

#include <cstddef>
#include <cstring>

namespace dw {

namespace {

// A transposed picture is made in strips of this many columns, so the
// source rows a strip reads stay in the cache while it is written.
constexpr int kStrip = 16;

// Rows taken whole: mirrors only.
template <int kBytes>
void MirrorRows(const Raster& picture, PictureTurn turn, Raster& out) {
  const int width = out.Width();
  const int height = out.Height();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = picture.Row(turn.flip ? height - 1 - y : y);
    std::uint8_t* row = out.Row(y);
    if (!turn.mirror) {
      std::memcpy(row, in, static_cast<std::size_t>(width) * kBytes);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      std::memcpy(row + static_cast<std::size_t>(x) * kBytes,
                  in + static_cast<std::size_t>(width - 1 - x) * kBytes, kBytes);
    }
  }
}

template <int kBytes>
void TransposeStrips(const Raster& picture, PictureTurn turn, Raster& out) {
  const int width = out.Width();
  const int height = out.Height();
  const std::uint8_t* columns[kStrip];
  for (int tx = 0; tx < width; tx += kStrip) {
    // Output column x is source row u.
    const int stripWidth = width - tx < kStrip ? width - tx : kStrip;
    for (int i = 0; i < stripWidth; ++i) {
      columns[i] = picture.Row(turn.mirror ? width - 1 - (tx + i) : tx + i);
    }
    for (int y = 0; y < height; ++y) {
      // Output row y is source column v.
      const std::size_t v = static_cast<std::size_t>(turn.flip ? height - 1 - y : y) * kBytes;
      std::uint8_t* row = out.Row(y) + static_cast<std::size_t>(tx) * kBytes;
      for (int i = 0; i < stripWidth; ++i) std::memcpy(row + i * kBytes, columns[i] + v, kBytes);
    }
  }
}

template <int kBytes>
void Turn(const Raster& picture, PictureTurn turn, Raster& out) {
  if (turn.transpose) {
    TransposeStrips<kBytes>(picture, turn, out);
  } else {
    MirrorRows<kBytes>(picture, turn, out);
  }
}

}  // namespace

Raster Turned(const Raster& picture, PictureTurn turn) {
  if (turn.None() || picture.Empty()) return picture;
  const int width = turn.transpose ? picture.Height() : picture.Width();
  const int height = turn.transpose ? picture.Width() : picture.Height();
  Raster out(width, height, picture.Bits());
  out.Palette() = picture.Palette();
  if (picture.Indexed()) {
    Turn<1>(picture, turn, out);
  } else {
    Turn<3>(picture, turn, out);
  }
  return out;
}

}  // namespace dw

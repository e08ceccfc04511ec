#pragma once

namespace dw {

// A rectangle in whole pixels.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Engine sizes and positions are floats; every place that needs whole pixels
// truncates toward zero through this one helper.
int ToPixels(float value);

// The engine's plain resize of `from` pixels to `to` along one axis: the
// source pixel under the centre of target pixel i; a centre lying exactly on
// an edge takes the pixel after it.
int NearestSourceIndex(int i, int from, int to);

}  // namespace dw

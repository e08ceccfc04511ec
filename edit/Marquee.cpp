/*
 * Computes a scrolling text's top-left dot from the share of its path covered by a frame.
 */
#include "edit/Marquee.h"

#include <cstdint>

namespace dw {
namespace {

// The share of `distance` covered after `frame` of `frames` steps.
int Travelled(int frame, int frames, int distance) {
  if (frames <= 0) return 0;
  // Multiplying first, in 64 bits, keeps rounding from adding up: 25 dots in 10 frames give 0, 2,
  // 5, 7.
  return static_cast<int>(std::int64_t{frame} * distance / frames);
}

}  // namespace

DotPosition MarqueeDot(ScrollDirection direction, int frame, int frames, int textWidth,
                       int textHeight, int panelWidth, int panelHeight) {
  // The path is panel plus text: 100 and 20 dots run from 100 towards -20 going left.
  const int across = panelWidth + textWidth;
  const int down = panelHeight + textHeight;
  const int centreX = (panelWidth - textWidth) / 2;
  const int centreY = (panelHeight - textHeight) / 2;
  switch (direction) {
    case ScrollDirection::kLeft:
      return {panelWidth - Travelled(frame, frames, across), centreY};
    case ScrollDirection::kRight:
      return {-textWidth + Travelled(frame, frames, across), centreY};
    case ScrollDirection::kUp:
      return {centreX, panelHeight - Travelled(frame, frames, down)};
    case ScrollDirection::kDown:
      break;
  }
  return {centreX, -textHeight + Travelled(frame, frames, down)};
}

}  // namespace dw

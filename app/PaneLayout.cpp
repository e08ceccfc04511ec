/*
 * Scales a view to fit its frame and centres the result.
 */
#include "app/PaneLayout.h"

#include <algorithm>

namespace dw {

PixelRect PaneLayout(int frameWidth, int frameHeight, int viewWidth, int viewHeight) {
  const int roomWidth = frameWidth - 2;
  const int roomHeight = frameHeight - 2;
  int width = 0;
  int height = 0;
  if (viewWidth > 0 && viewHeight > 0 && roomWidth > 0 && roomHeight > 0) {
    // The tighter direction decides: a 322 x 200 frame has room for 320 x 198, so a 160 x 54 view
    // gets s = 2 and a 320 x 108 pane at (1, 46).
    const float s = std::min(static_cast<float>(roomWidth) / static_cast<float>(viewWidth),
                             static_cast<float>(roomHeight) / static_cast<float>(viewHeight));
    width = ToPixels(static_cast<float>(viewWidth) * s);
    height = ToPixels(static_cast<float>(viewHeight) * s);
  }
  return {(frameWidth - width) / 2, (frameHeight - height) / 2, width, height};
}

}  // namespace dw

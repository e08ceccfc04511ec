#pragma once

#include <vector>

#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"
#include "core/CompressionPreview.h"
#include "core/PanelProfile.h"
#include "core/engine/Geometry.h"
#include "core/engine/Raster.h"

namespace dw {

// The panel page's scene: where the panel picture, its info area and its
// view lie in the display area, and the info area in the device's levels.
struct PanelScene {
  // The picture centred in the display area. One larger than the area is
  // scaled down to fit it, but no further than keeps a pixel of the view
  // for each dot of the frame; then what still does not fit lies at a
  // negative offset and is clipped.
  PixelRect picture;
  // The profile's rectangles placed over the picture, scaled with it.
  PixelRect info;
  PixelRect view;
  // The picture's info rectangle in the four device levels (2 bits, the
  // device greys as palette) at the size it is shown; empty when the
  // rectangle holds no pixel.
  Raster infoLevels;
};

// Builds the scene of `picture` (decoded, any depth) in a display area of
// areaWidth x areaHeight. The rectangles are not compared with the
// picture's size: what lies outside it is black.
PanelScene BuildPanelScene(const PanelProfile& profile, const Raster& picture, int areaWidth,
                           int areaHeight);

// What the view shows of a device frame: the frame tinted with the
// background colour, compressed into one frame's budget and decoded when the
// animation holds more than one frame, then enlarged without interpolation
// to viewWidth x viewHeight. Empty for an empty frame.
Raster PanelViewPicture(const Raster& device, const ColorLevels& levels, BackgroundColorCode code,
                        int frameCount, CompressionPreviewer& previewer, int viewWidth,
                        int viewHeight);

// The panel picture with each frame's tinted info area and view picture
// laid over their rectangles, as the page shows them. The one picture is
// reused from frame to frame, so that a large panel picture is not copied
// for each.
class PanelComposer {
 public:
  // Takes the picture (any depth; kept in 24 bits).
  PanelComposer(Raster picture, const PanelProfile& profile);

  // Puts back what the last call covered, lays `info` and then `view` over
  // their rectangles (clipped to the picture) and returns the picture,
  // valid until the next call.
  const Raster& Compose(const Raster& info, const Raster& view);

 private:
  // A laid part's place on the picture and the pixels it covers.
  struct Covered {
    PixelRect place;
    Raster under;
  };

  Raster composed_;
  PixelRect info_;
  PixelRect view_;
  std::vector<Covered> covered_;
};

}  // namespace dw

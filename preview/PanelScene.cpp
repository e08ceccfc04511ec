#include "preview/PanelScene.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/ApplyBackgroundColor.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/ColorRes.h"
#include "core/engine/Combine.h"
#include "core/engine/Resize.h"

namespace dw {
namespace {

// Edges come from outside files unchecked: sums are taken in 64 bits and
// kept within what a widget's place can hold.
int Clamped(std::int64_t value) {
  constexpr std::int64_t kLimit = std::numeric_limits<int>::max() / 4;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

PixelRect Place(const PixelRect& picture, const PanelProfile::Rect& rect) {
  return {Clamped(std::int64_t{picture.left} + rect.left),
          Clamped(std::int64_t{picture.top} + rect.top),
          Clamped(std::int64_t{rect.right} - rect.left + 1),
          Clamped(std::int64_t{rect.bottom} - rect.top + 1)};
}

}  // namespace

PanelScene BuildPanelScene(const PanelProfile& profile, const Raster& picture, int areaWidth,
                           int areaHeight) {
  PanelScene scene;
  // Halving by an arithmetic shift, so an odd negative difference rounds
  // down.
  scene.picture = {(areaWidth - picture.Width()) >> 1, (areaHeight - picture.Height()) >> 1,
                   picture.Width(), picture.Height()};
  scene.info = Place(scene.picture, profile.Info);
  scene.view = Place(scene.picture, profile.View());

  const PanelProfile::Rect& info = profile.Info;
  const Raster blank(scene.info.width, scene.info.height, 24);
  if (!blank.Empty()) {
    const Raster cut = Combine(blank, {0, 0, blank.Width(), blank.Height()}, picture, info.left,
                               info.top, CombineOp::Copy);
    scene.infoLevels = ReduceToDeviceLevels(cut, Dither::None);
  }
  return scene;
}

Raster PanelViewPicture(const Raster& device, const ColorLevels& levels, BackgroundColorCode code,
                        int frameCount, CompressionPreviewer& previewer, int viewWidth,
                        int viewHeight) {
  if (device.Empty()) return {};
  Raster shown = ApplyBackgroundColor(device, levels, code);
  // A still picture is stored uncompressed; an animation's frames each get
  // one frame's budget.
  if (frameCount > 1) shown = previewer.Preview(shown, 1).picture;
  return Resize(shown, viewWidth, viewHeight);
}

Raster ComposePanelPicture(const Raster& picture, const PanelProfile& profile, const Raster& info,
                           const Raster& view) {
  Raster composed = ToRgb24(picture);
  const PixelRect whole{0, 0, picture.Width(), picture.Height()};
  for (const auto& [rect, part] : {std::pair{Place(whole, profile.Info), &info},
                                   std::pair{Place(whole, profile.View()), &view}}) {
    if (part->Empty()) continue;
    composed = Combine(composed, {rect.left, rect.top, part->Width(), part->Height()}, *part, 0, 0,
                       CombineOp::Copy);
  }
  return composed;
}

}  // namespace dw

#include "preview/PanelScene.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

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

// The part of the rectangle that lies on a picture of width x height.
PixelRect Clip(const PixelRect& rect, int width, int height) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right =
      static_cast<int>(std::min<std::int64_t>(std::int64_t{rect.left} + rect.width, width));
  const int bottom =
      static_cast<int>(std::min<std::int64_t>(std::int64_t{rect.top} + rect.height, height));
  return {left, top, right - left, bottom - top};
}

// Copies the pixels of `place` on the 24-bit `into` from the 24-bit `from`,
// starting there at (fromLeft, fromTop); both lie inside their pictures.
void CopyPixels(const Raster& from, int fromLeft, int fromTop, Raster& into,
                const PixelRect& place) {
  const auto bytes = static_cast<std::size_t>(place.width) * 3;
  for (int y = 0; y < place.height; ++y) {
    std::memcpy(into.Row(place.top + y) + static_cast<std::ptrdiff_t>(place.left) * 3,
                from.Row(fromTop + y) + static_cast<std::ptrdiff_t>(fromLeft) * 3, bytes);
  }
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

PanelComposer::PanelComposer(Raster picture, const PanelProfile& profile)
    : composed_(picture.Indexed() ? ToRgb24(picture) : std::move(picture)) {
  const PixelRect whole{0, 0, composed_.Width(), composed_.Height()};
  info_ = Place(whole, profile.Info);
  view_ = Place(whole, profile.View());
}

const Raster& PanelComposer::Compose(const Raster& info, const Raster& view) {
  // The last parts come off in the order opposite to their laying.
  for (auto it = covered_.rbegin(); it != covered_.rend(); ++it) {
    CopyPixels(it->under, 0, 0, composed_, it->place);
  }
  covered_.clear();
  for (const auto& [rect, part] : {std::pair{info_, &info}, std::pair{view_, &view}}) {
    const PixelRect place = Clip({rect.left, rect.top, part->Width(), part->Height()},
                                 composed_.Width(), composed_.Height());
    if (place.width <= 0 || place.height <= 0) continue;
    Covered& covered = covered_.emplace_back(Covered{place, Raster(place.width, place.height, 24)});
    CopyPixels(composed_, place.left, place.top, covered.under, {0, 0, place.width, place.height});
    const Raster rgb = part->Indexed() ? ToRgb24(*part) : Raster();
    CopyPixels(part->Indexed() ? rgb : *part, place.left - rect.left, place.top - rect.top,
               composed_, place);
  }
  return composed_;
}

}  // namespace dw

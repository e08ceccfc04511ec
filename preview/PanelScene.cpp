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

// A share of the picture's size, num / den of it (at most the whole).
struct Scale {
  std::int64_t num = 1;
  std::int64_t den = 1;

  std::int64_t Of(std::int64_t value) const {
    // Rounds down for negative values too, so that adjoining edges stay
    // adjoining.
    const std::int64_t product = value * num;
    return product >= 0 ? product / den : -((-product + den - 1) / den);
  }
};

// The share a picture is shown at in the display area: the whole where it
// fits, else the largest that fits, but never so small that the view has
// fewer pixels a side than the frame has dots, so each dot stays at least
// one whole pixel.
Scale SceneScale(const PanelProfile& profile, const Raster& picture, int areaWidth,
                 int areaHeight) {
  const std::int64_t width = picture.Width();
  const std::int64_t height = picture.Height();
  if (width <= areaWidth && height <= areaHeight) return {};
  Scale scale = std::int64_t{areaWidth} * height <= std::int64_t{areaHeight} * width
                    ? Scale{std::max(areaWidth, 1), width}
                    : Scale{std::max(areaHeight, 1), height};
  const PanelProfile::Rect& view = profile.View();
  // Kept small enough that the products below stay within 64 bits.
  const std::int64_t viewWidth = Clamped(std::int64_t{view.right} - view.left + 1);
  const std::int64_t viewHeight = Clamped(std::int64_t{view.bottom} - view.top + 1);
  for (const auto& [dots, pixels] : {std::pair{std::int64_t{profile.Width}, viewWidth},
                                     std::pair{std::int64_t{profile.Height}, viewHeight}}) {
    if (pixels > 0 && pixels * scale.num < dots * scale.den) scale = {dots, pixels};
  }
  if (scale.num >= scale.den) return {};
  return scale;
}

PixelRect Place(const PixelRect& picture, const PanelProfile::Rect& rect, const Scale& scale = {}) {
  const std::int64_t left = scale.Of(rect.left);
  const std::int64_t top = scale.Of(rect.top);
  return {Clamped(picture.left + left), Clamped(picture.top + top),
          Clamped(scale.Of(std::int64_t{rect.right} + 1) - left),
          Clamped(scale.Of(std::int64_t{rect.bottom} + 1) - top)};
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
  const Scale scale = SceneScale(profile, picture, areaWidth, areaHeight);
  const int width = Clamped(scale.Of(picture.Width()));
  const int height = Clamped(scale.Of(picture.Height()));
  // Halving by an arithmetic shift, so an odd negative difference rounds
  // down.
  scene.picture = {(areaWidth - width) >> 1, (areaHeight - height) >> 1, width, height};
  scene.info = Place(scene.picture, profile.Info, scale);
  scene.view = Place(scene.picture, profile.View(), scale);

  const PanelProfile::Rect& info = profile.Info;
  const Raster blank(Clamped(std::int64_t{info.right} - info.left + 1),
                     Clamped(std::int64_t{info.bottom} - info.top + 1), 24);
  if (!blank.Empty()) {
    const Raster cut = Combine(blank, {0, 0, blank.Width(), blank.Height()}, picture, info.left,
                               info.top, CombineOp::Copy);
    scene.infoLevels = ReduceToDeviceLevels(cut, Dither::None);
    if (scene.info.width != blank.Width() || scene.info.height != blank.Height()) {
      scene.infoLevels = scene.info.width > 0 && scene.info.height > 0
                             ? Resize(scene.infoLevels, scene.info.width, scene.info.height)
                             : Raster();
    }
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

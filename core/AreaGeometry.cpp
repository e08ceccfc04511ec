#include "core/AreaGeometry.h"

#include <algorithm>
#include <cstdint>

#include "core/engine/Geometry.h"

namespace dw {

namespace {

// How far from an edge, either way, the pointer still grabs it.
constexpr int kGrabReach = 2;
constexpr int kMinimumSide = 10;
constexpr int kScrollBarReserve = 16;

bool InTopRow(AreaHit hit) {
  return hit == AreaHit::kTopLeft || hit == AreaHit::kTop || hit == AreaHit::kTopRight;
}

bool InBottomRow(AreaHit hit) {
  return hit == AreaHit::kBottomLeft || hit == AreaHit::kBottom || hit == AreaHit::kBottomRight;
}

bool InLeftColumn(AreaHit hit) {
  return hit == AreaHit::kTopLeft || hit == AreaHit::kLeft || hit == AreaHit::kBottomLeft;
}

bool InRightColumn(AreaHit hit) {
  return hit == AreaHit::kTopRight || hit == AreaHit::kRight || hit == AreaHit::kBottomRight;
}

bool IsCorner(AreaHit hit) {
  return hit == AreaHit::kTopLeft || hit == AreaHit::kTopRight || hit == AreaHit::kBottomLeft ||
         hit == AreaHit::kBottomRight;
}

// side x numerator / denominator, truncated toward zero; the product is taken
// in 64 bits so that large pictures at a high zoom cannot overflow it.
int Scaled(int side, int numerator, int denominator) {
  return static_cast<int>(std::int64_t{side} * numerator / denominator);
}

// The new size of a fixed-ratio resize while it is being cut to the limits:
// a cut of one side makes the other follow by the ratio.
class RatioSize {
 public:
  RatioSize(int width, int height, AspectReference reference)
      : width_(width), height_(height), reference_(reference) {}

  int width() const { return width_; }
  int height() const { return height_; }

  void LimitWidth(int limit) {
    if (width_ > limit) SetWidth(limit);
  }
  void LimitHeight(int limit) {
    if (height_ > limit) SetHeight(limit);
  }
  // Centred on `centre` within 0..extent: half the side may reach neither
  // past 0 nor past the extent.
  void CentreWidth(int centre, int extent) {
    if (width_ / 2 > centre) SetWidth(2 * centre);
    if (centre + width_ / 2 > extent) SetWidth(2 * (extent - centre));
  }
  void CentreHeight(int centre, int extent) {
    if (height_ / 2 > centre) SetHeight(2 * centre);
    if (centre + height_ / 2 > extent) SetHeight(2 * (extent - centre));
  }

 private:
  void SetWidth(int width) {
    width_ = width;
    height_ = Scaled(width_, reference_.height, reference_.width);
  }
  void SetHeight(int height) {
    height_ = height;
    width_ = Scaled(height_, reference_.width, reference_.height);
  }

  int width_;
  int height_;
  AspectReference reference_;
};

// The size the grip asks for before the limits: the driving side moved by
// the drag and at least the minimum, the other side by the ratio; when that
// one falls below the minimum it takes the minimum and the driving side
// follows it.
RatioSize DrivenSize(const CropArea& area, AreaHit hit, int dx, int dy, AspectReference reference) {
  const int width = area.Right - area.Left;
  const int height = area.Bottom - area.Top;
  const bool widthDrives =
      IsCorner(hit) ? width >= height : hit == AreaHit::kLeft || hit == AreaHit::kRight;
  const int w0 = reference.width;
  const int h0 = reference.height;
  if (widthDrives) {
    int w = std::max(InLeftColumn(hit) ? width - dx : width + dx, kMinimumSide);
    int h = Scaled(w, h0, w0);
    if (h < kMinimumSide) {
      h = kMinimumSide;
      w = Scaled(kMinimumSide, w0, h0);
    }
    return {w, h, reference};
  }
  int h = std::max(InTopRow(hit) ? height - dy : height + dy, kMinimumSide);
  int w = Scaled(h, w0, h0);
  if (w < kMinimumSide) {
    w = kMinimumSide;
    h = Scaled(kMinimumSide, h0, w0);
  }
  return {w, h, reference};
}

// The shift along one direction that brings first..last (area edges
// relative to the picture at `origin`) into 0..limit; the left or top edge
// comes first when both lie outside.
int ShiftIntoView(int origin, int first, int last, int limit) {
  if (origin + first < 0) return -(origin + first);
  if (origin + last > limit) return limit - (origin + last);
  return 0;
}

}  // namespace

AreaHit HitTestArea(const CropArea& area, const ShownPicture& shown, int x, int y) {
  const int left = shown.left + area.Left;
  const int top = shown.top + area.Top;
  const int right = shown.left + area.Right;
  const int bottom = shown.top + area.Bottom;
  if (x < left - kGrabReach || x > right + kGrabReach || y < top - kGrabReach ||
      y > bottom + kGrabReach) {
    return AreaHit::kOutside;
  }
  const int column = x <= left + kGrabReach ? 1 : x < right - kGrabReach ? 2 : 3;
  const int row = y <= top + kGrabReach ? 0 : y < bottom - kGrabReach ? 3 : 6;
  return static_cast<AreaHit>(column + row);
}

AreaCursor CursorForHit(AreaHit hit) {
  switch (hit) {
    case AreaHit::kTopLeft:
    case AreaHit::kBottomRight:
      return AreaCursor::kSizeNWSE;
    case AreaHit::kTopRight:
    case AreaHit::kBottomLeft:
      return AreaCursor::kSizeNESW;
    case AreaHit::kTop:
    case AreaHit::kBottom:
      return AreaCursor::kSizeNS;
    case AreaHit::kLeft:
    case AreaHit::kRight:
      return AreaCursor::kSizeWE;
    case AreaHit::kInside:
      return AreaCursor::kSizeAll;
    case AreaHit::kOutside:
      break;
  }
  return AreaCursor::kDefault;
}

CropArea MoveArea(const CropArea& area, int dx, int dy, const ShownPicture& shown) {
  const int width = area.Right - area.Left;
  const int height = area.Bottom - area.Top;
  CropArea moved = area;
  moved.Left = std::min(std::max(0, area.Left + dx), shown.width - width);
  moved.Top = std::min(std::max(0, area.Top + dy), shown.height - height);
  moved.Right = moved.Left + width;
  moved.Bottom = moved.Top + height;
  return moved;
}

CropArea ResizeArea(const CropArea& area, AreaHit hit, int dx, int dy, const ShownPicture& shown) {
  CropArea resized = area;
  if (InTopRow(hit)) {
    resized.Top = std::min(std::max(0, area.Top + dy), area.Bottom - kMinimumSide);
  }
  if (InBottomRow(hit)) {
    resized.Bottom = std::max(std::min(shown.height, area.Bottom + dy), area.Top + kMinimumSide);
  }
  if (InLeftColumn(hit)) {
    resized.Left = std::min(std::max(0, area.Left + dx), area.Right - kMinimumSide);
  }
  if (InRightColumn(hit)) {
    resized.Right = std::max(std::min(shown.width, area.Right + dx), area.Left + kMinimumSide);
  }
  return resized;
}

CropArea ResizeAreaFixedRatio(const CropArea& area, AreaHit hit, int dx, int dy,
                              AspectReference reference, const ShownPicture& shown) {
  if (hit == AreaHit::kOutside || hit == AreaHit::kInside) return area;
  if (reference.width == 0 || reference.height == 0) {
    return ResizeArea(area, hit, dx, dy, shown);
  }
  RatioSize size = DrivenSize(area, hit, dx, dy, reference);
  const int centreX = (area.Left + area.Right) / 2;
  const int centreY = (area.Top + area.Bottom) / 2;
  const bool horizontalEdge = hit == AreaHit::kTop || hit == AreaHit::kBottom;
  const bool verticalEdge = hit == AreaHit::kLeft || hit == AreaHit::kRight;
  // The limits keep the fixed corner or edge and the area inside the shown
  // picture. Their order matters, as each cut changes the other side: at a
  // corner the width's limit before the height's, at an edge the fixed
  // edge's before the centring.
  if (!horizontalEdge) {
    size.LimitWidth(InLeftColumn(hit) ? area.Right : shown.width - area.Left);
  }
  if (!verticalEdge) {
    size.LimitHeight(InTopRow(hit) ? area.Bottom : shown.height - area.Top);
  }
  if (horizontalEdge) size.CentreWidth(centreX, shown.width);
  if (verticalEdge) size.CentreHeight(centreY, shown.height);

  CropArea resized = area;
  if (horizontalEdge) {
    resized.Left = centreX - size.width() / 2;
    resized.Right = resized.Left + size.width();
  } else if (InLeftColumn(hit)) {
    resized.Left = area.Right - size.width();
  } else {
    resized.Right = area.Left + size.width();
  }
  if (verticalEdge) {
    resized.Top = centreY - size.height() / 2;
    resized.Bottom = resized.Top + size.height();
  } else if (InTopRow(hit)) {
    resized.Top = area.Bottom - size.height();
  } else {
    resized.Bottom = area.Top + size.height();
  }
  return resized;
}

std::optional<CropArea> DragArea(const CropArea& area, AreaHit hit, int dx, int dy, bool fixedRatio,
                                 AspectReference reference, const ShownPicture& shown) {
  if ((dx == 0 && dy == 0) || hit == AreaHit::kOutside) return std::nullopt;
  // A step that would fold the area is refused whole, not cut.
  if ((InTopRow(hit) && area.Top + dy >= area.Bottom) ||
      (InBottomRow(hit) && area.Top >= area.Bottom + dy) ||
      (InLeftColumn(hit) && area.Left + dx >= area.Right) ||
      (InRightColumn(hit) && area.Left >= area.Right + dx)) {
    return std::nullopt;
  }
  if (hit == AreaHit::kInside) return MoveArea(area, dx, dy, shown);
  if (fixedRatio) return ResizeAreaFixedRatio(area, hit, dx, dy, reference, shown);
  return ResizeArea(area, hit, dx, dy, shown);
}

CropArea FitAreaToPicture(const CropArea& area, const ShownPicture& shown) {
  CropArea fitted = area;
  if (area.Right > shown.width) {
    fitted.Right = shown.width;
    fitted.Left = std::max(0, shown.width - (area.Right - area.Left));
  }
  if (area.Bottom > shown.height) {
    fitted.Bottom = shown.height;
    fitted.Top = std::max(0, shown.height - (area.Bottom - area.Top));
  }
  return fitted;
}

CropArea FitAreaToItsPicture(const CropArea& area) {
  if (area.pictureWidth <= 0 || area.pictureHeight <= 0) return area;
  const float zoom = static_cast<float>(area.zoom);
  const int width = ToPixels(static_cast<float>(area.pictureWidth) * zoom / 100.0F);
  const int height = ToPixels(static_cast<float>(area.pictureHeight) * zoom / 100.0F);
  return FitAreaToPicture(area, {0, 0, width, height});
}

PixelOffset KeepAreaVisible(const CropArea& area, const AreaView& view) {
  const int reserveRight = view.pictureWidth > view.controlWidth ? kScrollBarReserve : 0;
  const int reserveBottom = view.pictureHeight > view.controlHeight ? kScrollBarReserve : 0;
  PixelOffset shift;
  if (view.shown.width > view.panelWidth) {
    shift.dx =
        ShiftIntoView(view.shown.left, area.Left, area.Right, view.controlWidth - reserveRight);
  }
  if (view.shown.height > view.panelHeight) {
    shift.dy =
        ShiftIntoView(view.shown.top, area.Top, area.Bottom, view.controlHeight - reserveBottom);
  }
  return shift;
}

PixelOffset CentreViewOnArea(const CropArea& area, int controlWidth, int controlHeight) {
  const int width = area.Right - area.Left;
  const int height = area.Bottom - area.Top;
  const int offsetX = std::max(0, area.Left - (controlWidth - width - 2) / 2);
  const int offsetY = std::max(0, area.Top - (controlHeight - height - 2) / 2);
  return {-offsetX, -offsetY};
}

AreaSize RestoredAreaSize(int viewWidth, int viewHeight, float shownWidth, float shownHeight) {
  const float widthRatio = shownWidth / static_cast<float>(viewWidth);
  const float heightRatio = shownHeight / static_cast<float>(viewHeight);
  // On a tie the width's ratio holds.
  const float factor = heightRatio < widthRatio ? heightRatio : widthRatio;
  if (factor >= 1.0F) return {viewWidth - 1, viewHeight - 1};
  return {ToPixels(factor * static_cast<float>(viewWidth)) - 1,
          ToPixels(factor * static_cast<float>(viewHeight)) - 1};
}

CropArea CentredArea(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight) {
  std::int64_t width = pictureWidth;
  std::int64_t height = pictureHeight;
  if (viewWidth > 0 && viewHeight > 0) {
    // A side rounded down to nothing keeps one pixel, so that a tiny
    // picture still gives an area to cut.
    if (width * viewHeight >= height * viewWidth) {
      width = std::max<std::int64_t>(1, height * viewWidth / viewHeight);
    } else {
      height = std::max<std::int64_t>(1, width * viewHeight / viewWidth);
    }
  }
  CropArea area;
  area.Left = static_cast<std::int32_t>((pictureWidth - width) / 2);
  area.Top = static_cast<std::int32_t>((pictureHeight - height) / 2);
  area.Right = static_cast<std::int32_t>(area.Left + width);
  area.Bottom = static_cast<std::int32_t>(area.Top + height);
  area.pictureWidth = pictureWidth;
  area.pictureHeight = pictureHeight;
  return area;
}

}  // namespace dw

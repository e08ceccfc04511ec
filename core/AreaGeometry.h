#pragma once

#include <optional>

#include "core/CropArea.h"

namespace dw {

// Where a point lies on an area: the codes 0..9 of the hit test, column
// (1 left, 2 middle, 3 right) plus row (0 top, 3 middle, 6 bottom).
enum class AreaHit {
  kOutside = 0,
  kTopLeft,
  kTop,
  kTopRight,
  kLeft,
  kInside,
  kRight,
  kBottomLeft,
  kBottom,
  kBottomRight
};

// The pointer shapes over the parts of an area.
enum class AreaCursor { kDefault, kSizeNWSE, kSizeNESW, kSizeNS, kSizeWE, kSizeAll };

// The ratio fixed-ratio resizing keeps.
struct AspectReference {
  int width = 0;
  int height = 0;
};

// The displayed picture in the input view: its origin in the view (DstLeft,
// DstTop truncated, negative when scrolled) and its shown size (DstWidth,
// DstHeight truncated). Areas are kept within 0..width and 0..height.
struct ShownPicture {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A move of the displayed picture's origin, or the origin itself.
struct PixelOffset {
  int dx = 0;
  int dy = 0;

  friend bool operator==(const PixelOffset&, const PixelOffset&) = default;
};

// A width and a height in view pixels.
struct AreaSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const AreaSize&, const AreaSize&) = default;
};

// The code of view point (x, y) on `area`. Each edge grabs a band 5 pixels
// wide centred on it, so a point 2 pixels outside an edge still grabs it.
AreaHit HitTestArea(const CropArea& area, const ShownPicture& shown, int x, int y);

// The pointer shape over the part `hit` names: diagonal arrows at the
// corners, vertical at the top and bottom edges, horizontal at the sides,
// the move shape inside.
AreaCursor CursorForHit(AreaHit hit);

// `area` moved by (dx, dy) at its size, its top-left corner kept within the
// shown picture less the area's size.
CropArea MoveArea(const CropArea& area, int dx, int dy, const ShownPicture& shown);

// `area` with the edges `hit` grabs moved by dx (left, right) and dy (top,
// bottom), each kept within the shown picture and at least 10 pixels from
// the opposite edge. kInside and kOutside leave the area as it is.
CropArea ResizeArea(const CropArea& area, AreaHit hit, int dx, int dy, const ShownPicture& shown);

// `area` resized at the grip `hit` in the ratio of `reference`, the opposite
// corner or edge fixed (at an edge, the centre of the other dimension stays).
// One dimension drives: the width at the sides, the height at the top and
// bottom, at a corner the width unless the area is taller than wide; the
// other follows by the ratio, both at least 10. Then the shown picture's limits apply in turn, each
// cut recomputing the other dimension, and no minimum is enforced after them. A reference with a
// zero width or height has no ratio to keep: the area is then resized freely, as ResizeArea does.
// kInside and kOutside leave the area as it is.
CropArea ResizeAreaFixedRatio(const CropArea& area, AreaHit hit, int dx, int dy,
                              AspectReference reference, const ShownPicture& shown);

// One drag step on `hit`: nothing (nullopt) when dx = dy = 0, on kOutside,
// or when the step would put a grabbed edge on or past the opposite one;
// else the area moved (kInside) or resized (in the ratio of `reference`
// when `fixedRatio`).
std::optional<CropArea> DragArea(const CropArea& area, AreaHit hit, int dx, int dy, bool fixedRatio,
                                 AspectReference reference, const ShownPicture& shown);

// `area` pulled back inside the shown picture where its right or bottom edge
// lies beyond it, keeping its size where the picture has room for it.
CropArea FitAreaToPicture(const CropArea& area, const ShownPicture& shown);

// `area` fitted (FitAreaToPicture) to the picture it was last committed on,
// as the view shows that picture at the area's zoom, the shown size truncated
// as the view's is; an area not committed yet stays as it is.
CropArea FitAreaToItsPicture(const CropArea& area);

// What KeepAreaVisible reads of the view: the shown picture, the picture's
// own size in pixels (SrcWidth x SrcHeight), the view control's size and the
// size of the panel around it (PanelIn).
struct AreaView {
  ShownPicture shown;
  int pictureWidth = 0;
  int pictureHeight = 0;
  int controlWidth = 0;
  int controlHeight = 0;
  int panelWidth = 0;
  int panelHeight = 0;
};

// How far the displayed picture's origin moves (DstLeft and DstClipLeft grow
// by dx, DstTop and DstClipTop by dy) so that `area` stays in the control;
// {0, 0} when it stays. A picture whose own size in pixels exceeds the
// control's is taken to have a scroll bar there, so 16 pixels at the right
// or bottom do not count as visible. The picture moves only along a
// direction in which it is shown larger than the panel.
PixelOffset KeepAreaVisible(const CropArea& area, const AreaView& view);

// The origin (DstLeft, DstTop) that centres a view control of
// controlWidth x controlHeight on `area`, never right of or below the
// control's own origin.
PixelOffset CentreViewOnArea(const CropArea& area, int controlWidth, int controlHeight);

// The default area size for the panel's view of viewWidth x viewHeight (its
// view rectangle + 1 each way) on a picture shown at shownWidth x
// shownHeight (untruncated): the view's size less 1 when the picture is
// shown at least that large, else the view scaled by the smaller of the two
// ratios, less 1, so that it fits the shown picture.
AreaSize RestoredAreaSize(int viewWidth, int viewHeight, float shownWidth, float shownHeight);

// The largest area of the view's aspect ratio (viewWidth : viewHeight)
// centred on a picture of pictureWidth x pictureHeight, at 100 % with that
// picture size: the picture's full height when the picture is wider than the
// view's ratio, else its full width, the other side rounded down (to no
// less than 1) and the margins halved toward zero. A view without a width or
// height takes the whole picture.
CropArea CentredArea(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight);

}  // namespace dw

// Marking the start and end areas on the input view: the area buttons, the
// mouse and the arrow keys on the view, the link, fixed-ratio and
// restore-size options.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "core/AreaMarks.h"
#include "core/CutArea.h"
#include "core/engine/Geometry.h"
#include "core/ui/CaptionPanel.h"
#include "core/ui/LeadView.h"
#include "input/ZoomList.h"
#include "input/ui/InputPage.h"

namespace dw {
namespace {

Qt::CursorShape CursorShape(AreaCursor cursor) {
  switch (cursor) {
    case AreaCursor::kSizeNWSE:
      return Qt::SizeFDiagCursor;
    case AreaCursor::kSizeNESW:
      return Qt::SizeBDiagCursor;
    case AreaCursor::kSizeNS:
      return Qt::SizeVerCursor;
    case AreaCursor::kSizeWE:
      return Qt::SizeHorCursor;
    case AreaCursor::kSizeAll:
      return Qt::SizeAllCursor;
    case AreaCursor::kDefault:
      break;
  }
  return Qt::ArrowCursor;
}

// The linked area takes the corners, kept within its own picture as a drag
// keeps the edited area within the picture shown.
void CopyCorners(const CropArea& from, CropArea& to) {
  to.Left = from.Left;
  to.Top = from.Top;
  to.Right = from.Right;
  to.Bottom = from.Bottom;
  to = FitAreaToItsPicture(to);
}

}  // namespace

CropArea* InputPage::EditedArea() {
  WindowAreas& areas = host_->CropAreas();
  if (areas.start.editing) return &areas.start;
  if (areas.end.editing) return &areas.end;
  return nullptr;
}

ShownPicture InputPage::Shown() const {
  const TLead& lead = LeadIn->Lead();
  return {ToPixels(lead.DstLeft), ToPixels(lead.DstTop), ToPixels(lead.DstWidth),
          ToPixels(lead.DstHeight)};
}

// The outline is drawn by exclusive or, so drawing it twice takes it off;
// the view's own list of outlines tells whether it is on.
void InputPage::ShowOutline(const CropArea& area, bool shown) {
  const ShownPicture picture = Shown();
  const QRect outline(picture.left + area.Left, picture.top + area.Top, area.Right - area.Left,
                      area.Bottom - area.Top);
  const std::vector<QRect> drawn = LeadIn->Outlines();
  if ((std::find(drawn.begin(), drawn.end(), outline) != drawn.end()) == shown) return;
  LeadIn->DrawRectangle(outline.left(), outline.top(), outline.width(), outline.height());
}

void InputPage::ShowAreaPreview(const CropArea& area) {
  const PanelProfile& panel = host_->Panel();
  host_->ShowAreaPreview(
      CutArea(area, ScaleValue(), LeadIn->Lead().Bitmap(), panel.Width, panel.Height));
}

CropArea* InputPage::AreaOfButtonDown() {
  WindowAreas& areas = host_->CropAreas();
  if (abbCutS->isChecked()) return &areas.start;
  if (abbCutE->isChecked()) return &areas.end;
  return nullptr;
}

void InputPage::ShowEditedAreaAgain() {
  CropArea* area = AreaOfButtonDown();
  if (area == nullptr) return;
  ShowOutline(*area, false);
  ShowAreaPreview(*area);
  ShowOutline(*area, true);
}

void InputPage::CentreViewOnArea(CropArea& area) {
  area.frameNumber = tbInFrame->value();
  const PixelOffset origin = dw::CentreViewOnArea(area, LeadIn->width(), LeadIn->height());
  LeadIn->SetOrigin(static_cast<float>(origin.dx), static_cast<float>(origin.dy));
}

void InputPage::PlaceArea(CropArea& area) {
  area = FitAreaToPicture(area, Shown());
  CentreViewOnArea(area);
  ShowAreaPreview(area);
  ShowOutline(area, true);
  host_->ShowAreaStatus(area);
}

void InputPage::FollowShownFrame() {
  WindowAreas& areas = host_->CropAreas();
  if (areas.end.editing) {
    PlaceArea(areas.end);
  } else if (areas.start.editing) {
    PlaceArea(areas.start);
  }
}

int InputPage::ZoomItemFor(const CropArea& area) const {
  if (cbScale->count() == 0) return -1;
  // An area not committed yet holds no picture size: the picture shown is
  // its own.
  const Raster& shown = LeadIn->Lead().Bitmap();
  const bool sized = area.pictureWidth > 0 && area.pictureHeight > 0;
  const int fit = sized ? FitZoomOf(area.pictureWidth, area.pictureHeight)
                        : FitZoomOf(shown.Width(), shown.Height());
  return ZoomListItem(ZoomSteps(), area.zoom, fit);
}

void InputPage::SelectZoomItem(const CropArea& area) {
  const int item = ZoomItemFor(area);
  if (item < 0) return;
  cbScale->setCurrentIndex(item);
  cbScaleOnChange(nullptr);
}

void InputPage::ShowAreaMarks() {
  std::vector<LeadView::Mark> marks;
  if (LeadIn->Lead().HasBitmap()) {
    for (const AreaMark& mark : AreaMarks(host_->CropAreas(), tbInFrame->value())) {
      const QRect region(mark.region.left, mark.region.top, mark.region.width, mark.region.height);
      marks.push_back({region, mark.kind == CropArea::kStart ? LeadView::MarkStyle::kDashed
                                                             : LeadView::MarkStyle::kDotted});
    }
  }
  LeadIn->SetMarks(std::move(marks));
}

void InputPage::abbCutSClick() {
  WindowAreas& areas = host_->CropAreas();
  AreaButtonClick(*abbCutS, *abbCutE, areas.start, areas.firstPlacementPending[0],
                  CropArea::kStart);
}

void InputPage::abbCutEClick() {
  WindowAreas& areas = host_->CropAreas();
  AreaButtonClick(*abbCutE, *abbCutS, areas.end, areas.firstPlacementPending[1], CropArea::kEnd);
}

void InputPage::AreaButtonClick(QToolButton& button, QToolButton& other, CropArea& area,
                                bool& pending, int kind) {
  if (!button.isChecked()) {
    area.zoom = ScaleValue();
    area.frameNumber = tbInFrame->value();
    const Raster& picture = LeadIn->Lead().Bitmap();
    area.pictureWidth = picture.Width();
    area.pictureHeight = picture.Height();
    ShowOutline(area, false);
    area.editing = false;
    host_->ShowAreaStatus(area);
    ShowAreaMarks();
    return;
  }
  // One area is edited at a time: the other one is committed first.
  ReleaseAreaButton(other);
  area.editing = true;
  if (pending) {
    pending = false;
    PlaceArea(area);
  } else if (tbInFrame->value() == area.frameNumber) {
    // The view goes back to the area's zoom, which shows its preview and
    // its outline.
    SelectZoomItem(area);
  } else if (host_->ConfirmAreaMove(kind)) {
    area.frameNumber = tbInFrame->value();
    PlaceArea(area);
  } else {
    // The frame change shows the area's frame with the area on it, at the
    // zoom of the frame's source: the source takes the area's zoom first, so
    // that the area is fitted at the zoom its corners hold for.
    const int item = ZoomItemFor(area);
    TFrameData* source = host_->InputStore().SourceOf(area.frameNumber);
    if (item >= 0 && source != nullptr) {
      source->fit = item == kFitItem;
      if (!source->fit) source->zoom = ZoomOfItem(item);
    }
    tbInFrame->setValue(area.frameNumber);
  }
  aspectReference_ = {area.Right - area.Left, area.Bottom - area.Top};
  ShowAreaMarks();
}

void InputPage::LeadInOnMDown(Qt::MouseButton /*button*/, int x, int y) {
  mouse_.down = true;
  mouse_.x = x;
  mouse_.y = y;
}

void InputPage::LeadInOnMMove(Qt::MouseButtons /*buttons*/, int x, int y) {
  if (!mouse_.down) {
    const CropArea* edited = EditedArea();
    mouse_.hit = edited != nullptr ? HitTestArea(*edited, Shown(), x, y) : AreaHit::kOutside;
    const AreaCursor cursor = CursorForHit(mouse_.hit);
    if (cursor != mouse_.cursor) {
      LeadIn->setCursor(CursorShape(cursor));
      mouse_.cursor = cursor;
    }
    return;
  }
  if (mouse_.cursor == AreaCursor::kDefault) return;
  DragEditedArea(mouse_.hit, x - mouse_.x, y - mouse_.y);
  mouse_.x = x;
  mouse_.y = y;
}

void InputPage::LeadInOnMUp(Qt::MouseButton /*button*/, int /*x*/, int /*y*/) {
  mouse_.down = false;
  LinkOtherArea();
}

void InputPage::LinkOtherArea() {
  if (!ckLink->isChecked()) return;
  WindowAreas& areas = host_->CropAreas();
  if (areas.start.editing) {
    CopyCorners(areas.start, areas.end);
    host_->ShowAreaStatus(areas.end);
  } else if (areas.end.editing) {
    CopyCorners(areas.end, areas.start);
    host_->ShowAreaStatus(areas.start);
  }
  ShowAreaMarks();
}

void InputPage::DragEditedArea(AreaHit hit, int dx, int dy) {
  CropArea* area = EditedArea();
  if (area == nullptr) return;
  const std::optional<CropArea> dragged =
      DragArea(*area, hit, dx, dy, ckFix->isChecked(), aspectReference_, Shown());
  if (!dragged) return;
  ShowOutline(*area, false);
  *area = *dragged;
  const Raster& picture = LeadIn->Lead().Bitmap();
  const PixelOffset shift =
      KeepAreaVisible(*area, {Shown(), picture.Width(), picture.Height(), LeadIn->width(),
                              LeadIn->height(), PanelIn->width(), PanelIn->height()});
  if (shift.dx != 0 || shift.dy != 0) {
    const TLead& lead = LeadIn->Lead();
    LeadIn->SetOrigin(lead.DstLeft + static_cast<float>(shift.dx),
                      lead.DstTop + static_cast<float>(shift.dy));
  }
  ShowAreaPreview(*area);
  ShowOutline(*area, true);
  host_->ShowAreaStatus(*area);
}

bool InputPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched != LeadIn || event->type() != QEvent::KeyPress || EditedArea() == nullptr) {
    return QWidget::eventFilter(watched, event);
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  const int step = key->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
  // Ctrl moves the right or the bottom edge instead of the whole area.
  const bool edge = key->modifiers().testFlag(Qt::ControlModifier);
  const AreaHit across = edge ? AreaHit::kRight : AreaHit::kInside;
  const AreaHit down = edge ? AreaHit::kBottom : AreaHit::kInside;
  switch (key->key()) {
    case Qt::Key_Left:
      DragEditedArea(across, -step, 0);
      break;
    case Qt::Key_Right:
      DragEditedArea(across, step, 0);
      break;
    case Qt::Key_Up:
      DragEditedArea(down, 0, -step);
      break;
    case Qt::Key_Down:
      DragEditedArea(down, 0, step);
      break;
    default:
      return QWidget::eventFilter(watched, event);
  }
  // A key press is a whole step, as a drag is once the button is let go.
  LinkOtherArea();
  return true;
}

void InputPage::ckLinkClick() {
  if (!ckLink->isChecked()) return;
  WindowAreas& areas = host_->CropAreas();
  if (areas.end.editing) {
    CopyCorners(areas.end, areas.start);
    host_->ShowAreaStatus(areas.start);
  } else {
    CopyCorners(areas.start, areas.end);
    host_->ShowAreaStatus(areas.end);
  }
  ShowAreaMarks();
}

void InputPage::ckFixClick() {
  if (const CropArea* area = AreaOfButtonDown(); area != nullptr)
    aspectReference_ = {area->Right - area->Left, area->Bottom - area->Top};
}

void InputPage::abbAreaResizeClick() {
  // Unticking runs its handler, which takes the reference again.
  if (ckFix->isChecked()) ckFix->setChecked(false);
  const PanelProfile& panel = host_->Panel();
  const TLead& lead = LeadIn->Lead();
  const AreaSize size =
      RestoredAreaSize(panel.ViewWidth(), panel.ViewHeight(), lead.DstWidth, lead.DstHeight);
  WindowAreas& areas = host_->CropAreas();
  CropArea* edited = EditedArea();
  if (edited != nullptr) {
    CropArea& other = edited == &areas.start ? areas.end : areas.start;
    ShowOutline(*edited, false);
    edited->Right = edited->Left + size.width;
    edited->Bottom = edited->Top + size.height;
    // The size fits the picture shown; where the area then reaches past it,
    // it moves back as a drag would keep it.
    *edited = FitAreaToPicture(*edited, Shown());
    ShowAreaPreview(*edited);
    ShowOutline(*edited, true);
    if (ckLink->isChecked()) {
      other.Right = other.Left + size.width;
      other.Bottom = other.Top + size.height;
      other = FitAreaToItsPicture(other);
    }
  }
  host_->ShowAreaStatus(areas.start);
  host_->ShowAreaStatus(areas.end);
  ShowAreaMarks();
}

}  // namespace dw

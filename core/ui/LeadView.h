#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QScrollBar>
#include <QWidget>
#include <vector>

#include "core/InputViewPlace.h"
#include "core/engine/TLead.h"

class QPainter;

namespace dw {

// A visible imaging control: it owns a TLead and shows its current picture
// over the back colour, either stretched to the widget or at the control's
// PaintZoomFactor with scroll bars where the picture does not fit. The shown
// image is cached; call Refresh after changing the picture or the zoom.
//
// At a zoom the control keeps DstLeft, DstTop (the picture's origin in the
// view, negative when scrolled), DstWidth and DstHeight (the shown size) and
// the clip rectangle equal to them. Outlines are drawn with the pen combined
// with the picture by exclusive or, so drawing the same rectangle again
// removes it; they stay on the picture while it scrolls and go when another
// picture or zoom is shown.
class LeadView : public QWidget {
  Q_OBJECT

 public:
  enum class PaintSize { kStretch, kZoom };

  explicit LeadView(QWidget* parent = nullptr);

  TLead& Lead() { return lead_; }
  const TLead& Lead() const { return lead_; }

  void SetPaintSizeMode(PaintSize mode);

  // Converts the current picture again and repaints. At a zoom the shown
  // size follows the picture and the zoom; the origin is kept when that
  // size did not change.
  void Refresh();

  // Scrolls the picture's origin to (left, top), kept within the scroll
  // range, and repaints.
  void SetOrigin(float left, float top);

  void SetBackColor(const QColor& colour);

  void SetDrawPen(const QColor& colour, int width);
  // Draws the rectangle's outline in view coordinates, or removes it when
  // the same one is drawn already.
  void DrawRectangle(int left, int top, int width, int height);
  // The outlines drawn, in view coordinates.
  std::vector<QRect> Outlines() const;

  // A rectangle on the picture, in picture pixels, drawn dimmed at the
  // view's zoom under the outlines, in one of two line styles.
  enum class MarkStyle { kDashed, kDotted };
  struct Mark {
    QRect region;
    MarkStyle style = MarkStyle::kDashed;
  };
  void SetMarks(std::vector<Mark> marks);
  const std::vector<Mark>& Marks() const { return marks_; }

  // The part of the view the picture shows in: the widget less its scroll
  // bars.
  QSize ViewportSize() const;
  const QScrollBar& HorizontalBar() const { return *horizontal_; }
  const QScrollBar& VerticalBar() const { return *vertical_; }

 signals:
  void MouseDown(Qt::MouseButton button, int x, int y);
  void MouseMove(Qt::MouseButtons buttons, int x, int y);
  void MouseUp(Qt::MouseButton button, int x, int y);
  // Ctrl and the wheel at (x, y): a notch in (away from the user) or out.
  void ZoomWheel(bool in, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Shows the bars the shown size needs, with ranges that follow the origin.
  void LayOutScrollBars();
  void ScrollBarsMoved();
  QPoint Origin() const;
  void DrawMarks(QPainter& composer) const;

  TLead lead_;
  QImage shown_;
  QColor backColor_;
  PaintSize mode_ = PaintSize::kStretch;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  bool layingOut_ = false;
  QColor penColor_ = Qt::white;
  int penWidth_ = 1;
  // Outlines relative to the picture's origin, so they scroll with it.
  std::vector<QRect> outlines_;
  std::vector<Mark> marks_;
  // Wheel turns of less than a notch, as fine wheels and touchpads send
  // them, add up to one.
  int zoomTurn_ = 0;
};

}  // namespace dw

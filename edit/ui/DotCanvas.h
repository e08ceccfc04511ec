#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "core/engine/Raster.h"
#include "edit/DotView.h"

namespace dw {

// The enlarged device frame of the dot page: it draws the frame it is given
// (and the onion frames under it) at its zoom and tells mouse events in dots.
// The picture is kept between paints; Show draws only the dots named.
class DotCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit DotCanvas(QWidget* parent = nullptr);

  // What is shown; the rasters must outlive the next Show.
  void SetScene(const DotScene& scene);
  // The frame shown replaced by one of the same size, drawn by Show.
  void SetFrame(const Raster* frame) { scene_.frame = frame; }
  // Draws `dots` of the scene afresh, or the whole frame, and repaints them.
  void Show(std::optional<PixelRect> dots = std::nullopt);
  int Zoom() const { return scene_.zoom; }

  // The selection outline, none when empty.
  void SetSelection(const PixelRect& selection);
  const PixelRect& Selection() const { return selection_; }

 signals:
  // A dot position, which may lie outside the frame while a drag leaves it.
  void DotPressed(Qt::MouseButton button, int x, int y);
  void DotMoved(Qt::MouseButtons buttons, int x, int y);
  void DotReleased(Qt::MouseButton button, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint DotAt(const QPointF& pixel) const;
  QRect PixelsOf(const PixelRect& dots) const;

  DotScene scene_;
  QImage picture_;
  PixelRect selection_;
  QPoint lastDot_{-1, -1};
};

}  // namespace dw

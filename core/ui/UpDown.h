#pragma once

#include <QAbstractSlider>

namespace dw {

// The small up-down control beside a number field: two arrow buttons that
// step its position within its range. It never takes the keyboard focus,
// so pressing it does not leave the field it serves.
class UpDown : public QAbstractSlider {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect UpRect() const;
  QRect DownRect() const;

  // The arrow held down: +1 up, -1 down, 0 none.
  int pressed_ = 0;
};

}  // namespace dw

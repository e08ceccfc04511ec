#pragma once

#include <QColor>
#include <QLabel>

namespace dw {

// A panel of the window: a box with a bevel, a colour and an optional
// caption centred in it, which may hold other controls. Title bars are
// captioned panels; captions are set with setText.
class CaptionPanel : public QLabel {
  Q_OBJECT

 public:
  enum class Bevel { kNone, kRaised, kLowered };

  explicit CaptionPanel(QWidget* parent = nullptr);

  void SetBevel(Bevel bevel);
  void SetColor(const QColor& colour);
  void SetTextColor(const QColor& colour);
};

}  // namespace dw

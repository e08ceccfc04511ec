#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "core/engine/TLead.h"

namespace dw {

// A visible imaging control: it owns a TLead and shows its current picture
// stretched to the widget, over the back colour. The shown image is cached;
// call Refresh after changing the picture.
class LeadView : public QWidget {
  Q_OBJECT

 public:
  explicit LeadView(QWidget* parent = nullptr);

  TLead& Lead() { return lead_; }
  const TLead& Lead() const { return lead_; }

  // Converts the current picture again and repaints.
  void Refresh();

  QColor BackColor() const { return backColor_; }
  void SetBackColor(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TLead lead_;
  QImage shown_;
  QColor backColor_;
};

}  // namespace dw

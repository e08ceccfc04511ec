#pragma once

#include <QStyledItemDelegate>

namespace dw {

// Draws each name of the font list in its own face at 12 points, a selected
// one white on navy, the others black on white (lbFontOnDrawItem).
class FontListItem : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace dw

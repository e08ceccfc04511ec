/*
 * Paints the rows of a font list as a Qt item delegate: a row's text is both the font family to
 * draw with and the words drawn. The row height is fixed, so rows stay even whatever the metrics
 * of their faces.
 */
#include "edit/ui/FontListItem.h"

#include <QPainter>

namespace dw {
namespace {

constexpr int kItemHeight = 24;
constexpr int kPointSize = 12;
const QColor kSelectedBack(0, 0, 128);

}  // namespace

void FontListItem::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  QFont face = option.font;
  face.setFamily(index.data().toString());
  face.setPointSize(kPointSize);
  // The view shares this painter between rows, so font and pen are put back afterwards.
  painter->save();
  painter->fillRect(option.rect, selected ? kSelectedBack : QColor(Qt::white));
  painter->setFont(face);
  painter->setPen(selected ? Qt::white : Qt::black);
  painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data().toString());
  painter->restore();
}

QSize FontListItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
}

}  // namespace dw

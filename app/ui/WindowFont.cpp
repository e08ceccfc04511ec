/*
 * Swaps the application's default font for an installed Japanese-capable one at a fixed pixel
 * size.
 */
#include "app/ui/WindowFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace dw {
namespace {

const QString kPreferredFamily = QStringLiteral("Noto Sans CJK JP");
// The window's layout is made for 12-pixel text.
constexpr int kPixelSize = 12;

}  // namespace

void UseJapaneseFont() {
  // Querying the font database needs an existing QApplication.
  const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
  // Past this return the list has an element, which front() below needs.
  if (japanese.isEmpty()) return;
  QFont font = QApplication::font();
  font.setFamily(japanese.contains(kPreferredFamily) ? kPreferredFamily : japanese.front());
  font.setPixelSize(kPixelSize);
  QApplication::setFont(font);
}

}  // namespace dw

/*
 * Draws dot pictures in two steps: a small grey mask is made with one pixel per dot, from text or
 * from a computed stripe pattern, then DotsOf enlarges it to the dot pitch and colours it. Grey
 * values carry the dot levels between the steps, so a mask needs no knowledge of the final colour.
 */
#include "core/ui/Artwork.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace dw {
namespace {

// One dot every 3 pixels: a 2 x 2 dot and a 1-pixel gap.
constexpr int kPitch = 3;
constexpr int kDot = 2;
const QColor kPanelBack(24, 24, 28);

// Level 0..3 of `colour`; level 0 is a faint unlit dot.
QColor Level(const QColor& colour, int level) {
  if (level == 0) return QColor(48, 48, 52);
  // Level 3 is the full colour; level 1 of red 255 is 85.
  return QColor(colour.red() * level / 3, colour.green() * level / 3, colour.blue() * level / 3);
}

// Draws each pixel of `mask` (grey 0..255) as one dot of four levels.
QPixmap DotsOf(const QImage& mask, QSize size, const QColor& colour) {
  QPixmap picture(size);
  picture.fill(kPanelBack);
  QPainter painter(&picture);
  // The last dot's gap is not drawn, hence the + 1: 5 dots in 16 pixels span 14 and leave 1 on
  // each side.
  const int left = (size.width() - mask.width() * kPitch + 1) / 2;
  const int top = (size.height() - mask.height() * kPitch + 1) / 2;
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      // Rounds to the nearest multiple of 85: 42 gives level 0, 43 gives 1, 128 gives 2 and 213
      // gives 3.
      const int level = std::min(3, (qGray(mask.pixel(x, y)) + 42) / 85);
      painter.fillRect(left + x * kPitch, top + y * kPitch, kDot, kDot, Level(colour, level));
    }
  }
  return picture;
}

QImage TextMask(const QString& text, QSize grid) {
  QImage mask(grid, QImage::Format_RGB32);
  mask.fill(Qt::black);
  QPainter painter(&mask);
  QFont font;
  font.setBold(true);
  font.setPixelSize(grid.height());
  // Fits the strokes to whole mask pixels, which become whole dots.
  font.setHintingPreference(QFont::PreferFullHinting);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(mask.rect(), Qt::AlignCenter, text);
  return mask;
}

}  // namespace

QPixmap DotMatrixText(const QString& text, QSize size, const QColor& colour) {
  // QSize division rounds to nearest: 32 / 3 gives 11 dots, which span exactly 32 pixels without
  // the last gap.
  return DotsOf(TextMask(text, size / kPitch), size, colour);
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int side : {16, 32, 48, 64}) {
    icon.addPixmap(DotMatrixText(QStringLiteral("D"), QSize(side, side), QColor(255, 170, 40)));
  }
  return icon;
}

QPixmap DotBand(QSize size, const QColor& colour) {
  const QSize grid = size / kPitch;
  QImage mask(grid, QImage::Format_RGB32);
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      // Diagonal stripes through the four levels.
      const int level = ((x + y) / 3) % 4;
      // DotsOf turns these greys back into the same levels: 170 becomes (170 + 42) / 85 = 2.
      mask.setPixel(x, y, qRgb(level * 85, level * 85, level * 85));
    }
  }
  return DotsOf(mask, size, colour);
}

}  // namespace dw

/*
 * Paints each glyph from a few shared shapes with coordinates on a 32 x 32 canvas, centred on (16,
 * 16). DrawEditGlyph picks the shapes by glyph, and later shapes cover earlier ones, so the
 * drawing order decides what lies in front. The helpers set the painter's pen and brush and leave
 * them set, so code that draws after a helper must choose its own.
 */
#include "core/ui/EditGlyphs.h"

#include <QPainterPath>

#include "core/ui/GlyphColours.h"

namespace dw {
namespace {

using glyph::kAdd;
using glyph::kArrow;
using glyph::kFilm;
using glyph::kInk;
using glyph::kPaper;

const QColor kDot(240, 170, 40);
const QColor kDim(120, 90, 40);

// A few panel dots in a row or a square: the glyphs' common motif.
void Dots(QPainter& p, const QPointF& from, const QPointF& step, int count, const QColor& c) {
  // Without an outline each dot covers exactly its 4 x 4 square.
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  for (int i = 0; i < count; ++i) p.drawRect(QRectF(from + step * i, QSizeF(4, 4)));
}

// The body is a slanted bar; the tip shares its lower edge from (8, 20) to (13, 25) and keeps the
// body's pen.
void Pencil(QPainter& p) {
  QPainterPath body;
  body.moveTo(8, 20);
  body.lineTo(22, 6);
  body.lineTo(27, 11);
  body.lineTo(13, 25);
  body.closeSubpath();
  p.setPen(QPen(kInk, 1.3));
  p.setBrush(kDot);
  p.drawPath(body);
  QPainterPath tip;
  tip.moveTo(8, 20);
  tip.lineTo(13, 25);
  tip.lineTo(5, 28);
  tip.closeSubpath();
  p.setBrush(kPaper);
  p.drawPath(tip);
}

// A broad arrow across the canvas, pointing left or right.
void Arrow(QPainter& p, bool left) {
  // Mirrors the shape about x = 16: the point lies at 29 for a right arrow and at 3 for a left
  // one.
  const qreal s = left ? -1 : 1;
  QPainterPath arrow;
  arrow.moveTo(16 + 13 * s, 16);
  arrow.lineTo(16 + 1 * s, 4);
  arrow.lineTo(16 + 1 * s, 11);
  arrow.lineTo(16 - 13 * s, 11);
  arrow.lineTo(16 - 13 * s, 21);
  arrow.lineTo(16 + 1 * s, 21);
  arrow.lineTo(16 + 1 * s, 28);
  arrow.closeSubpath();
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(kArrow);
  p.drawPath(arrow);
}

void Frame(QPainter& p, const QRectF& r, const QColor& fill) {
  p.setPen(QPen(kInk, 1.3));
  p.setBrush(fill);
  p.drawRect(r);
}

// A round badge with a white cross, drawn last by its callers so that it lies over the frames.
void Plus(QPainter& p, const QPointF& centre) {
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(kAdd);
  p.drawEllipse(centre, 6.5, 6.5);
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre - QPointF(3.5, 0), centre + QPointF(3.5, 0));
  p.drawLine(centre - QPointF(0, 3.5), centre + QPointF(0, 3.5));
}

}  // namespace

void DrawEditGlyph(QPainter& p, Glyph glyph) {
  switch (glyph) {
    case Glyph::kPencil:
      Pencil(p);
      return;
    case Glyph::kLine:
      // Five dots climb from (4, 24) to (24, 8).
      Dots(p, {4, 24}, {5, -4}, 5, kDot);
      return;
    case Glyph::kRectangle:
      p.setPen(QPen(kDot, 3.5));
      // An outline only; a brush left in the painter would fill it.
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(5, 8, 22, 16));
      return;
    case Glyph::kFill: {
      QPainterPath bucket;
      bucket.moveTo(6, 12);
      bucket.lineTo(16, 4);
      bucket.lineTo(25, 14);
      bucket.lineTo(15, 23);
      bucket.closeSubpath();
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(kPaper);
      p.drawPath(bucket);
      p.setPen(Qt::NoPen);
      p.setBrush(kDot);
      // The drop of paint beside the bucket.
      p.drawEllipse(QPointF(25, 24), 3.5, 5);
      return;
    }
    case Glyph::kEyedropper:
      p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(8, 24), QPointF(20, 12));
      // The thicker second stroke makes the bulb at the upper end of the thin stem.
      p.setPen(QPen(kInk, 7, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(21, 11), QPointF(25, 7));
      Dots(p, {4, 25}, {0, 0}, 1, kDot);
      return;
    case Glyph::kSelection:
      p.setPen(QPen(kInk, 2, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(4, 6, 24, 20));
      return;
    case Glyph::kFlipHorizontal:
      // Bright dots at x 4..8 and dim ones at 24..28 are mirror images about the dashed axis at
      // 16.
      Dots(p, {4, 8}, {0, 6}, 3, kDot);
      Dots(p, {24, 8}, {0, 6}, 3, kDim);
      p.setPen(QPen(kInk, 1.5, Qt::DashLine));
      p.drawLine(QPointF(16, 3), QPointF(16, 29));
      return;
    case Glyph::kFlipVertical:
      // The same picture turned: the columns become rows and the axis lies at y = 16.
      Dots(p, {8, 4}, {6, 0}, 3, kDot);
      Dots(p, {8, 24}, {6, 0}, 3, kDim);
      p.setPen(QPen(kInk, 1.5, Qt::DashLine));
      p.drawLine(QPointF(3, 16), QPointF(29, 16));
      return;
    case Glyph::kInvertLevels:
      // The two halves meet at x = 16, one lit and one black.
      Frame(p, QRectF(3, 6, 13, 20), kDot);
      Frame(p, QRectF(16, 6, 13, 20), Qt::black);
      return;
    case Glyph::kCopy:
      Frame(p, QRectF(10, 3, 16, 19), kPaper);
      // The front sheet covers part of the one behind it, and the dots go on the front sheet.
      Frame(p, QRectF(5, 9, 16, 19), kPaper);
      Dots(p, {9, 14}, {4, 4}, 3, kDot);
      return;
    case Glyph::kPaste:
      // The board goes first, then the smaller sheet on top of it.
      Frame(p, QRectF(5, 5, 22, 24), QColor(200, 160, 100));
      Frame(p, QRectF(10, 11, 14, 16), kPaper);
      Dots(p, {13, 15}, {4, 4}, 2, kDot);
      return;
    case Glyph::kErase:
      Frame(p, QRectF(4, 6, 24, 20), Qt::black);
      p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(9, 11), QPointF(23, 21));
      p.drawLine(QPointF(23, 11), QPointF(9, 21));
      return;
    case Glyph::kDuplicateFrame:
      Frame(p, QRectF(10, 3, 19, 14), kFilm);
      Frame(p, QRectF(3, 9, 19, 14), kFilm);
      Plus(p, {23, 23});
      return;
    case Glyph::kInsertBlankFrame:
      Frame(p, QRectF(3, 5, 22, 16), Qt::black);
      Plus(p, {23, 23});
      return;
    case Glyph::kMoveEarlier:
    case Glyph::kMoveLater:
      // Both moves share one drawing; the test on the glyph chooses the direction.
      Arrow(p, glyph == Glyph::kMoveEarlier);
      // The frame sits inside the arrow's shaft, at the tail end: x 17..29 when the arrow points
      // left, 3..15 when it points right.
      Frame(p, QRectF(glyph == Glyph::kMoveEarlier ? 17 : 3, 12, 12, 8), kFilm);
      return;
    default:
      // Any other glyph leaves the canvas as it was.
      return;
  }
}

}  // namespace dw

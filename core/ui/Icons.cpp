/*
 * Turns a Glyph value into a QIcon, either from the given style's standard icons or by painting
 * one in code. GlyphIcon is the way in; its painted cases hand a drawing function to Drawn, which
 * prepares a transparent canvas, runs the function on it and wraps the result. The drawing
 * functions here use fixed coordinates on that canvas, and some are built from others, such as a
 * picture or film with a badge on top. They leave their pen and brush set when they return, and
 * later shapes cover earlier ones, so the order of calls matters. Nothing is cached, so a repeated
 * call paints again.
 */
#include "core/ui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

#include "core/ui/EditGlyphs.h"
#include "core/ui/GlyphColours.h"

namespace dw {
namespace {

using glyph::kAdd;
using glyph::kArrow;
using glyph::kFilm;
using glyph::kInk;
using glyph::kPaper;

// Our own glyphs are drawn on a 32 x 32 canvas; the icon scales them down.
constexpr int kCanvas = 32;

// These colours serve several glyphs: the sky also fills the film's middle, the sun colours the
// door knob and the burnt-in letter, and the red marks the end area as well as the minus and cross
// badges.
const QColor kSky(120, 170, 230);
const QColor kHill(70, 150, 70);
const QColor kSun(240, 200, 60);
const QColor kRemove(200, 40, 40);

// Runs the drawing function at once, before returning, so a lambda passed in may safely refer to
// the caller's locals. It paints on a QPixmap, which needs a running GUI application and its main
// thread.
QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap canvas(kCanvas, kCanvas);
  // A new pixmap's pixels are undefined, so the canvas has to be cleared before anything is drawn
  // on it.
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  // Painting must be finished before the icon takes its copy, as a pixmap should not be copied
  // while a painter is still active on it.
  painter.end();
  return QIcon(canvas);
}

// A small landscape photograph.
void Picture(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kSky);
  p.drawRect(r);
  p.setPen(Qt::NoPen);
  p.setBrush(kSun);
  // Positions are fractions of the rectangle, so the scene scales with it. For a rectangle at (2,
  // 4) of 24 x 19, the sun sits at (8.72, 10.08) with a radius of 2.85.
  p.drawEllipse(QPointF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.32),
                r.height() * 0.15, r.height() * 0.15);
  QPainterPath hill;
  // The inset of 0.75 is half the 1.5 wide border pen, which straddles the edge; it keeps the hill
  // from painting over the border.
  hill.moveTo(r.left() + 0.75, r.bottom() - 0.75);
  hill.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.45);
  hill.lineTo(r.left() + r.width() * 0.7, r.top() + r.height() * 0.7);
  hill.lineTo(r.left() + r.width() * 0.85, r.top() + r.height() * 0.55);
  hill.lineTo(r.right() - 0.75, r.bottom() - 0.75);
  hill.closeSubpath();
  p.setBrush(kHill);
  p.drawPath(hill);
}

// A round badge in the bottom right corner: a plus, a minus or a cross.
enum class Badge { kPlus, kMinus, kCross };

// Has to be called after the picture it marks, since it covers what lies beneath. The disc spans
// 16.5 to 31.5 both ways, and its white rim sets it off from the picture.
void DrawBadge(QPainter& p, Badge badge) {
  const QPointF centre(24, 24);
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(badge == Badge::kPlus ? kAdd : kRemove);
  p.drawEllipse(centre, 7.5, 7.5);
  p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
  if (badge == Badge::kCross) {
    p.drawLine(QPointF(21, 21), QPointF(27, 27));
    p.drawLine(QPointF(27, 21), QPointF(21, 27));
    return;
  }
  // The minus and the plus share this stroke; the plus only adds the upright one.
  p.drawLine(QPointF(20, 24), QPointF(28, 24));
  if (badge == Badge::kPlus) p.drawLine(QPointF(24, 20), QPointF(24, 28));
}

// A strip of film with sprocket holes.
void Film(QPainter& p, const QRectF& r) {
  p.setPen(Qt::NoPen);
  p.setBrush(kFilm);
  p.drawRoundedRect(r, 2, 2);
  p.setBrush(kPaper);
  // The loop stops while a whole hole still fits with one unit to spare. For a strip from x = 1 to
  // 31, holes start at 3, 8, 13, 18 and 23; one at 28 would end at 31, past the limit of 30.
  for (qreal x = r.left() + 2; x + 3 <= r.right() - 1; x += 5) {
    p.drawRect(QRectF(x, r.top() + 1.5, 3, 2.5));
    p.drawRect(QRectF(x, r.bottom() - 4, 3, 2.5));
  }
  p.setBrush(kSky);
  // The upper holes end 4 units below the top edge and the lower ones start 4 above the bottom, so
  // an inset of 5.5 leaves a band of film between them and the picture.
  p.drawRect(r.adjusted(2, 5.5, -2, -5.5));
}

void Globe(QPainter& p) {
  const QPointF centre(16, 16);
  p.setPen(QPen(QColor(20, 70, 140), 1.5));
  p.setBrush(QColor(70, 140, 220));
  p.drawEllipse(centre, 13, 13);
  p.setPen(QPen(Qt::white, 1.3));
  p.setBrush(Qt::NoBrush);
  // The narrow ellipse and the upright line are the meridians. The outer parallels lie 6.5 from
  // the centre, where the disc is about 11.3 wide to each side, so their reach of 10.5 stays
  // inside it.
  p.drawEllipse(centre, 5.5, 13);
  p.drawLine(QPointF(16, 3), QPointF(16, 29));
  p.drawLine(QPointF(3, 16), QPointF(29, 16));
  p.drawLine(QPointF(5.5, 9.5), QPointF(26.5, 9.5));
  p.drawLine(QPointF(5.5, 22.5), QPointF(26.5, 22.5));
}

void Question(QPainter& p) {
  p.setPen(QPen(QColor(20, 70, 140), 1.5));
  p.setBrush(QColor(70, 140, 220));
  p.drawEllipse(QPointF(16, 16), 13, 13);
  QFont font = p.font();
  font.setBold(true);
  // A pixel size keeps the mark in proportion to the canvas whatever the screen's resolution; a
  // point size would vary with it.
  font.setPixelSize(20);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, kCanvas, kCanvas), Qt::AlignCenter, QStringLiteral("?"));
}

void Door(QPainter& p) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(160, 110, 60));
  p.drawRect(QRectF(5, 3, 15, 26));
  p.setBrush(kSun);
  p.drawEllipse(QPointF(16.5, 17), 1.5, 1.5);
  QPainterPath arrow;
  // The arrow's tail starts at x = 17, inside the door's right edge at 20, so it appears to come
  // out of the door. It must be drawn after the door.
  arrow.moveTo(17, 14);
  arrow.lineTo(24, 14);
  arrow.lineTo(24, 9.5);
  arrow.lineTo(31, 17);
  arrow.lineTo(24, 24.5);
  arrow.lineTo(24, 20);
  arrow.lineTo(17, 20);
  arrow.closeSubpath();
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(kAdd);
  p.drawPath(arrow);
}

void UndoArrow(QPainter& p) {
  QPainterPath curve;
  curve.moveTo(9, 13);
  curve.cubicTo(QPointF(14, 5), QPointF(29, 7), QPointF(27, 19));
  curve.cubicTo(QPointF(26, 25), QPointF(20, 28), QPointF(14, 27));
  p.setPen(QPen(kArrow, 4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  QPainterPath head;
  // The curve begins at (9, 13), inside this triangle, so the shaft and the head join without a
  // gap.
  head.moveTo(2, 8);
  head.lineTo(14, 6);
  head.lineTo(8, 18);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kArrow);
  p.drawPath(head);
}

// A crop frame with a corner marker: green at the top left for the start
// area, red at the bottom right for the end area.
void AreaFrame(QPainter& p, bool start) {
  p.setPen(QPen(kInk, 2, Qt::DashLine));
  p.setBrush(kPaper);
  p.drawRect(QRectF(5, 7, 22, 18));
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(start ? kAdd : kRemove);
  if (start) {
    QPainterPath flag;
    flag.moveTo(2, 2);
    flag.lineTo(14, 2);
    flag.lineTo(2, 14);
    flag.closeSubpath();
    p.drawPath(flag);
  } else {
    // The end marker is a square where the start marker is a triangle, so the two differ in shape
    // as well as colour. It lies over the frame's corner at (27, 25).
    p.drawRect(QRectF(19, 17, 11, 11));
  }
}

void RestoreArea(QPainter& p) {
  p.setPen(QPen(kInk, 2, Qt::DashLine));
  p.setBrush(kPaper);
  p.drawRect(QRectF(8, 8, 16, 16));
  p.setPen(QPen(kArrow, 2.5, Qt::SolidLine, Qt::RoundCap));
  const QPointF corners[] = {{3, 3}, {29, 3}, {3, 29}, {29, 29}};
  for (const QPointF& c : corners) {
    // Points from a corner towards the middle, and its parts give the arrow's barbs. For (29, 3)
    // it is (-6, 6), so the lines from that corner end at (23, 9), (23, 3) and (29, 9).
    const QPointF inward((c.x() < 16 ? 6 : -6), (c.y() < 16 ? 6 : -6));
    p.drawLine(c, c + inward);
    p.drawLine(c, c + QPointF(inward.x(), 0));
    p.drawLine(c, c + QPointF(0, inward.y()));
  }
}

void Execute(QPainter& p) {
  Film(p, QRectF(1, 6, 30, 20));
  QPainterPath play;
  play.moveTo(12, 10);
  play.lineTo(23, 16);
  play.lineTo(12, 22);
  play.closeSubpath();
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(kAdd);
  p.drawPath(play);
}

// A frame with a letter being burnt into it; several frames for a range.
void InsertText(QPainter& p, bool range) {
  if (range) {
    // The frames are drawn back to front, each 4 units further left and down, so the one with the
    // letter ends up on top.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(9, 2, 21, 17));
    p.drawRect(QRectF(5, 6, 21, 17));
  }
  const QRectF front = range ? QRectF(1, 10, 21, 17) : QRectF(3, 6, 26, 20);
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kFilm);
  p.drawRect(front);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(range ? 15 : 18);
  p.setFont(font);
  p.setPen(kSun);
  p.drawText(front, Qt::AlignCenter, QStringLiteral("A"));
}

void ClearFrames(QPainter& p) {
  Film(p, QRectF(1, 2, 26, 18));
  DrawBadge(p, Badge::kCross);
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a Glyph added
// without a case. The standard icons follow the style passed in, so their look varies with it.
QIcon GlyphIcon(Glyph glyph, const QStyle& style) {
  switch (glyph) {
    case Glyph::kAddPicture:
      return Drawn([](QPainter& p) {
        Picture(p, QRectF(2, 4, 24, 19));
        DrawBadge(p, Badge::kPlus);
      });
    case Glyph::kDeletePicture:
      return Drawn([](QPainter& p) {
        Picture(p, QRectF(2, 4, 24, 19));
        DrawBadge(p, Badge::kMinus);
      });
    case Glyph::kClearPictures:
      return Drawn([](QPainter& p) {
        // The rear picture goes first so that the front one and then the badge overlap it.
        Picture(p, QRectF(7, 1, 22, 17));
        Picture(p, QRectF(2, 6, 22, 17));
        DrawBadge(p, Badge::kCross);
      });
    case Glyph::kOpenFile:
      return style.standardIcon(QStyle::SP_DialogOpenButton);
    case Glyph::kSaveFile:
      return style.standardIcon(QStyle::SP_DialogSaveButton);
    case Glyph::kHelp:
      return Drawn(Question);
    case Glyph::kWebPage:
      return Drawn(Globe);
    case Glyph::kExit:
      return Drawn(Door);
    case Glyph::kFirst:
      return style.standardIcon(QStyle::SP_MediaSkipBackward);
    case Glyph::kBack:
      return style.standardIcon(QStyle::SP_MediaSeekBackward);
    case Glyph::kNext:
      return style.standardIcon(QStyle::SP_MediaSeekForward);
    case Glyph::kLast:
      return style.standardIcon(QStyle::SP_MediaSkipForward);
    case Glyph::kPlay:
      return style.standardIcon(QStyle::SP_MediaPlay);
    case Glyph::kPause:
      return style.standardIcon(QStyle::SP_MediaPause);
    case Glyph::kStop:
      return style.standardIcon(QStyle::SP_MediaStop);
    case Glyph::kRepeat:
      return style.standardIcon(QStyle::SP_BrowserReload);
    case Glyph::kDeleteFrame:
      return style.standardIcon(QStyle::SP_TrashIcon);
    case Glyph::kClearFrames:
      return Drawn(ClearFrames);
    case Glyph::kUndo:
      return Drawn(UndoArrow);
    case Glyph::kStartArea:
      return Drawn([](QPainter& p) { AreaFrame(p, true); });
    case Glyph::kEndArea:
      return Drawn([](QPainter& p) { AreaFrame(p, false); });
    case Glyph::kRestoreArea:
      return Drawn(RestoreArea);
    case Glyph::kExecute:
      return Drawn(Execute);
    case Glyph::kApply:
      return style.standardIcon(QStyle::SP_DialogApplyButton);
    case Glyph::kInsertOne:
      return Drawn([](QPainter& p) { InsertText(p, false); });
    case Glyph::kInsertRange:
      return Drawn([](QPainter& p) { InsertText(p, true); });
    case Glyph::kBrowse:
      return style.standardIcon(QStyle::SP_DirOpenIcon);
    case Glyph::kCopy:
    case Glyph::kPaste:
    case Glyph::kPencil:
    case Glyph::kLine:
    case Glyph::kRectangle:
    case Glyph::kFill:
    case Glyph::kEyedropper:
    case Glyph::kSelection:
    case Glyph::kFlipHorizontal:
    case Glyph::kFlipVertical:
    case Glyph::kInvertLevels:
    case Glyph::kErase:
    case Glyph::kDuplicateFrame:
    case Glyph::kInsertBlankFrame:
    case Glyph::kMoveEarlier:
    case Glyph::kMoveLater:
      return Drawn([glyph](QPainter& p) { DrawEditGlyph(p, glyph); });
  }
  // Reached only for a value that is not one of the enumerators; the caller then gets a null icon.
  return {};
}

}  // namespace dw

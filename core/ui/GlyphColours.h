#pragma once

#include <QColor>

// The colours the window's own glyphs share, so that the tool bar's and the
// dot page's glyphs are drawn alike.
namespace dw::glyph {

inline const QColor kInk(40, 40, 40);
inline const QColor kPaper(250, 250, 250);
inline const QColor kFilm(60, 60, 70);
inline const QColor kArrow(40, 110, 200);
inline const QColor kAdd(40, 150, 40);

}  // namespace dw::glyph

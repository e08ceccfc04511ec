#pragma once

#include <QIcon>
#include <QStyle>

namespace dw {

// The pictures of the window's bitmap buttons.
enum class Glyph {
  kAddPicture,
  kDeletePicture,
  kClearPictures,
  kOpenFile,
  kSaveFile,
  kHelp,
  kWebPage,
  kExit,
  kFirst,
  kBack,
  kNext,
  kLast,
  kPlay,
  kPause,
  kStop,
  kRepeat,
  kDeleteFrame,
  kClearFrames,
  kUndo,
  kStartArea,
  kEndArea,
  kRestoreArea,
  kExecute,
  kApply,
  kInsertOne,
  kInsertRange,
  kBrowse,
};

// The style's standard icon where one fits, else one drawn in code.
QIcon GlyphIcon(Glyph glyph, const QStyle& style);

}  // namespace dw

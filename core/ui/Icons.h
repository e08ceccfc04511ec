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
  // The dot page's tools and edits, and the frame strip's frame steps.
  kPencil,
  kLine,
  kRectangle,
  kFill,
  kEyedropper,
  kSelection,
  kFlipHorizontal,
  kFlipVertical,
  kInvertLevels,
  kCopy,
  kPaste,
  kErase,
  kDuplicateFrame,
  kInsertBlankFrame,
  kMoveEarlier,
  kMoveLater,
};

// The style's standard icon where one fits, else one drawn in code.
QIcon GlyphIcon(Glyph glyph, const QStyle& style);

}  // namespace dw

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/InsertPosition.h"

namespace dw {

class MessageCatalog;

inline constexpr std::size_t kErrorTextCount = 14;
inline constexpr std::size_t kMessageTextCount = kInsertDialogTextCount;
inline constexpr std::size_t kFileTextCount = 4;

using ErrorTextTable = std::array<std::string, kErrorTextCount>;

// [InputErrors]: why an input file was not added, one text a cause.
struct InputErrorTexts {
  std::string Unreadable;     // missing, no regular file or cannot be read
  std::string NotPicture;     // no picture or video format in it
  std::string Damaged;        // damaged or cut short
  std::string TooLarge;       // beyond the size limits
  std::string NoDecoder;      // a kind or variant no decoder takes
  std::string TimedOut;       // reading took longer than allowed
  std::string NoPicture;      // no picture came out
  std::string TooManyFrames;  // the sources' frames would number more than an int holds
  std::string OutOfMemory;    // the pictures did not fit in memory
  // Heads the cause when the box names the file, "%f" standing for it.
  std::string NotAdded;
};

// [ShellErrors]: why the help or a web page could not be shown, "%f"
// standing for the help file or the page's address.
struct ShellErrorTexts {
  std::string HelpMissing;
  std::string NoBrowser;
};

// The exit question when there are unsaved frames: its text and its three
// buttons. It takes the exit question's title.
struct SaveBeforeEndTexts {
  std::string Text;
  std::string Save;
  std::string Discard;
  std::string Cancel;
};

// The question asked before applying an effect to all frames removes what
// the dot page drew into them, and its check box that stops it being asked
// again. It takes the confirmation dialog's title and buttons.
struct DotEditsTexts {
  std::string Question;
  std::string DontAskAgain;
};

// The texts that the main window keeps from the catalog for its whole life.
// All are empty (and the font "FixedSys") when the catalog has no keys.
struct CatalogTexts {
  // [Application] DefaultFont: the font the text page selects at start.
  std::string DefaultFontName = "FixedSys";
  // [Errors] 0..13, by status number.
  ErrorTextTable ErrorTexts;
  // [Errors] PanelTooLarge: shown on the panel page in place of a panel
  // picture of more pixels than a panel picture may have.
  std::string PanelTooLargeText;
  InputErrorTexts InputErrors;
  ShellErrorTexts ShellErrors;
  // [Messages] 0..3: title, group caption and the two options of the
  // insertion-position dialog.
  InsertDialogTexts MessageTexts;
  // [File] 0..3: file-type filter labels (all kinds, first kind, second
  // kind, panel definition files).
  std::array<std::string, kFileTextCount> FileTexts;
  // [File] AllMedia: the add dialog's first filter, every kind read.
  std::string AllMediaFilter;
  // [Caption] LEADDlg1 and FilePreview: the open-picture dialog.
  std::string PictureDialogTitle;
  std::string PreviewCheckCaption;
  // [Caption] EndConfirm and [DialogMessage] EndConfirm: the exit question.
  std::string EndConfirmCaption;
  std::string EndConfirmText;
  // [DialogMessage] CutName: asked before a save under a name the device
  // files cut, "%f" standing for the file actually written.
  std::string CutNameQuestion;
  // [DialogMessage] SaveBeforeEnd and [Caption] EndSave, EndDiscard and
  // EndCancel.
  SaveBeforeEndTexts SaveBeforeEnd;
  // [Caption] Unsaved: the status bar's mark of unsaved frames.
  std::string UnsavedMark;
  // [Caption] NoRecent: the recent-files menu while it lists none.
  std::string NoRecentFiles;
  // [DialogMessage] RecentMissing: told when a recent file no longer
  // exists, "%f" standing for it.
  std::string RecentFileMissing;
  // [Caption] StartPos and EndPos: asked before an area moves to another
  // input frame.
  std::string StartMoveQuestion;
  std::string EndMoveQuestion;
  // [DialogMessage] DotEdits and [Caption] DontAskAgain.
  DotEditsTexts DotEdits;
  // [Hint] abbDelPic: the delete button's hint, "%f" standing for the
  // current input file.
  std::string DeletePictureHint;
  // [DialogMessage] LanguageNext and LanguageBeside: the note after another
  // language was chosen, and the one when a catalog beside the program
  // outranks every language, "%f" standing for that catalog.
  std::string LanguageNextStart;
  std::string LanguageBeside;
};

// The items of the seven drop-down lists, in catalog order.
struct CatalogLists {
  std::vector<std::string> Effect;
  std::vector<std::string> Dithering;
  std::vector<std::string> Animation;
  std::vector<std::string> FontColor;
  std::vector<std::string> FontEffect;
  std::vector<std::string> FontBGColor;
  std::vector<std::string> Scale;
};

CatalogTexts ReadCatalogTexts(const MessageCatalog& catalog);
CatalogLists ReadCatalogLists(const MessageCatalog& catalog);

}  // namespace dw

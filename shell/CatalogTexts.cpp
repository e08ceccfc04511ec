/*
 * Copies texts out of a message catalog into plain structs, so that later code reads a field
 * instead of a section and key. One reader fills the single texts and the numbered tables, the
 * other the item lists. Both leave the catalog unchanged and return a new struct by value, so
 * neither depends on the other having run. The numbered tables go through a shared helper that
 * takes its limit from the size of the array it fills.
 */
#include "shell/CatalogTexts.h"

#include <algorithm>

#include "shell/Getmes.h"

namespace dw {

namespace {

// Entry i of the section goes into text i; entries beyond the table's
// capacity are not read.
template <std::size_t N>
void FillNumbered(std::array<std::string, N>& texts, const MessageCatalog& catalog,
                  std::string_view section) {
  // The move below checks no bounds, so this limit of N is what keeps it inside the array.
  std::vector<std::string> items = catalog.Items(section, static_cast<int>(N));
  // With fewer than N items the remaining texts keep what they held, which is the empty string for
  // the new tables that ReadCatalogTexts passes in.
  std::move(items.begin(), items.end(), texts.begin());
}

}  // namespace

CatalogTexts ReadCatalogTexts(const MessageCatalog& catalog) {
  CatalogTexts texts;
  // This assignment overwrites the member's own default, so the fallback font has to be repeated
  // here; change both together.
  texts.DefaultFontName = catalog.Text("Application", "DefaultFont", "FixedSys");
  FillNumbered(texts.ErrorTexts, catalog, "Errors");
  // A named key in the section that also holds the numbered errors; it has its own field and takes
  // no slot in the table.
  texts.PanelTooLargeText = catalog.Text("Errors", "PanelTooLarge");
  InputErrorTexts& input = texts.InputErrors;
  input.Unreadable = catalog.Text("InputErrors", "Unreadable");
  input.NotPicture = catalog.Text("InputErrors", "NotPicture");
  input.Damaged = catalog.Text("InputErrors", "Damaged");
  input.TooLarge = catalog.Text("InputErrors", "TooLarge");
  input.NoDecoder = catalog.Text("InputErrors", "NoDecoder");
  input.TimedOut = catalog.Text("InputErrors", "TimedOut");
  input.NoPicture = catalog.Text("InputErrors", "NoPicture");
  input.TooManyFrames = catalog.Text("InputErrors", "TooManyFrames");
  input.OutOfMemory = catalog.Text("InputErrors", "OutOfMemory");
  input.NotAdded = catalog.Text("InputErrors", "NotAdded");
  texts.ShellErrors.HelpMissing = catalog.Text("ShellErrors", "HelpMissing");
  texts.ShellErrors.NoBrowser = catalog.Text("ShellErrors", "NoBrowser");
  FillNumbered(texts.MessageTexts, catalog, "Messages");
  FillNumbered(texts.FileTexts, catalog, "File");
  texts.AllMediaFilter = catalog.Text("File", "AllMedia");
  texts.PictureDialogTitle = catalog.Caption("LEADDlg1");
  texts.PreviewCheckCaption = catalog.Caption("FilePreview");
  texts.DeletePictureHint = catalog.Hint("abbDelPic");
  texts.EndConfirmCaption = catalog.Caption("EndConfirm");
  texts.EndConfirmText = catalog.Text("DialogMessage", "EndConfirm");
  texts.CutNameQuestion = catalog.Text("DialogMessage", "CutName");
  // The braces fill the struct by member order, here and for SaveBeforeEnd. All members are
  // strings, so reordering them in the header would still compile and silently swap the texts.
  texts.DotEdits = {catalog.Text("DialogMessage", "DotEdits"), catalog.Caption("DontAskAgain")};
  texts.SaveBeforeEnd = {catalog.Text("DialogMessage", "SaveBeforeEnd"), catalog.Caption("EndSave"),
                         catalog.Caption("EndDiscard"), catalog.Caption("EndCancel")};
  texts.UnsavedMark = catalog.Caption("Unsaved");
  texts.NoRecentFiles = catalog.Caption("NoRecent");
  texts.RecentFileMissing = catalog.Text("DialogMessage", "RecentMissing");
  texts.StartMoveQuestion = catalog.Caption("StartPos");
  texts.EndMoveQuestion = catalog.Caption("EndPos");
  texts.LanguageNextStart = catalog.Text("DialogMessage", "LanguageNext");
  texts.LanguageBeside = catalog.Text("DialogMessage", "LanguageBeside");
  return texts;
}

CatalogLists ReadCatalogLists(const MessageCatalog& catalog) {
  CatalogLists lists;
  // No count is passed for the lists, because a vector takes whatever length comes back, unlike
  // the fixed tables above.
  lists.Effect = catalog.Items("Effect");
  lists.Dithering = catalog.Items("Dithering");
  lists.Animation = catalog.Items("Animation");
  lists.FontColor = catalog.Items("FontColor");
  lists.FontEffect = catalog.Items("FontEffect");
  lists.FontBGColor = catalog.Items("FontBGColor");
  lists.Scale = catalog.Items("Scale");
  return lists;
}

}  // namespace dw

// The open button's list of the device files last opened or saved.

#include <QMenu>
#include <QToolButton>
#include <system_error>

#include "app/RecentFiles.h"
#include "app/ui/Picmunit1.h"
#include "shell/FileHint.h"
#include "shell/ui/FileDialogs.h"

namespace dw {

// Rebuilds the menu from RecentFiles and opens the file picked from it, or drops a file that is
// gone from the list and says so.
void TForm1::FillRecentMenu() {
  RecentMenu->clear();
  for (const std::filesystem::path& file : RecentFiles) {
    QAction* item = RecentMenu->addAction(ToQString(file));
    // The path is captured by value, because opening a file replaces RecentFiles and a reference
    // into it would dangle.
    connect(item, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
  }
  if (RecentFiles.empty()) {
    RecentMenu->addAction(QString::fromStdString(Texts.NoRecentFiles))->setEnabled(false);
  }
}

void TForm1::OpenRecentFile(const std::filesystem::path& file) {
  std::error_code error;
  // A failed query also returns false and counts as missing.
  if (!std::filesystem::exists(file, error)) {
    RecentFiles = WithoutRecentFile(RecentFiles, file);
    prompter_.ShowShellError(this, FileHint(Texts.RecentFileMissing, file.string()));
    return;
  }
  Output.History().Clear();
  OpenDeviceFile(file);
}

}  // namespace dw

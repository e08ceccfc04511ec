// The files named on the command line, which a file manager's "Open with"
// passes too, and the files dropped on the window.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <system_error>

#include "app/CommandLine.h"
#include "app/ui/Picmunit1.h"
#include "edit/ui/FrameStrip.h"
#include "input/InputCommands.h"
#include "input/ui/InputPage.h"
#include "shell/ui/FileDialogs.h"

namespace dw {
namespace {

// The local files among the dragged data, in the user's order of names: a
// file manager hands them over in the order they were picked. Empty for
// text, pictures and remote addresses.
std::vector<std::filesystem::path> DraggedFiles(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(ToPath(url.toLocalFile()));
  }
  std::sort(files.begin(), files.end(), PathLess);
  return files;
}

}  // namespace

void TForm1::OpenFiles(const std::vector<std::filesystem::path>& files) {
  // A name relative to the folder the program started in would leave the
  // dialogs' folders and the recent files empty or wrong later.
  std::vector<std::filesystem::path> whole;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    whole.push_back(error ? file : absolute);
  }
  const FilesToOpen sorted = SortFilesToOpen(whole);
  for (const std::filesystem::path& file : sorted.deviceFiles) {
    Output.History().Clear();
    const bool unsaved = Output.Unsaved();
    ShowLoadedFrames(LoadDeviceFile(file, /*atEnd=*/true).value_or(Panel11->Position()), unsaved);
  }
  if (!sorted.inputFiles.empty()) TabSheet1->AddFiles(sorted.inputFiles);
}

void TForm1::TakeDroppedFiles() {
  setAcceptDrops(true);
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->acceptDrops()) control->installEventFilter(this);
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DraggedFiles(drag->mimeData()).empty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (DraggedFiles(drop->mimeData()).empty()) break;
      dropEvent(drop);
      return true;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DraggedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::vector<std::filesystem::path> files = DraggedFiles(event->mimeData());
  if (files.empty()) return;
  event->acceptProposedAction();
  OpenFiles(files);
}

}  // namespace dw

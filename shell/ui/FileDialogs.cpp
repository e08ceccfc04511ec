/*
 * Builds Qt file dialogs from a request and runs them. FileDialog applies the request's filter,
 * extension and folder, and RunFileDialog shows the result and converts the choice to a path;
 * between the two calls the caller can still adjust the dialog.
 */
#include "shell/ui/FileDialogs.h"

#include <QFile>

namespace dw {

QStringList NameFilters(std::string_view filter) {
  const QStringList parts =
      QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split(u'|');
  QStringList filters;
  // Parts come in pairs of label and patterns: "A|*.a;*.b|B" gives only "A (*.a *.b)", since B has
  // no partner.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    filters.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
  }
  return filters;
}

void SetNameFilters(QFileDialog& dialog, std::string_view filter) {
  // Each entry shows its label alone, a list of patterns too long for the
  // type list included.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = NameFilters(filter);
  // An empty filter splits into one part and yields no pair; the dialog then keeps the filters it
  // already has.
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
}

std::unique_ptr<QFileDialog> FileDialog(QWidget* window, const FileDialogRequest& request,
                                        QFileDialog::AcceptMode mode) {
  // The window is the Qt parent and deletes its remaining children, so the returned pointer must
  // be destroyed before the window is.
  auto dialog = std::make_unique<QFileDialog>(window);
  // Qt's own dialog honours every setting below on every desktop.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  SetNameFilters(*dialog, request.Filter);
  dialog->setDefaultSuffix(QString::fromStdString(request.DefaultExtension));
  dialog->setDirectory(ToQString(request.Folder));
  return dialog;
}

std::optional<std::filesystem::path> RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return ToPath(files.first());
}

QString ToQString(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// The inverse of ToQString: both use QFile's file name encoding, so changing only one would break
// the round trip.
std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace dw

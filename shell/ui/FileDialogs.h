#pragma once

#include <QFileDialog>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "shell/ui/Prompter.h"

namespace dw {

// The entries of a filter in the form of FileDialogRequest as Qt name
// filters: each label with the entry's patterns appended in a group of their
// own, which Qt reads them from ("Files(*.qml,*.qma)|*.qml;*.qma" becomes
// "Files(*.qml,*.qma) (*.qml *.qma)"). A trailing label without patterns is
// dropped.
QStringList NameFilters(std::string_view filter);

// Gives `dialog` the entries of `filter`, each shown by its label alone, as
// the label says what the entry takes.
void SetNameFilters(QFileDialog& dialog, std::string_view filter);

// The standard dialog for `request`, built but not yet shown: an open dialog
// takes one existing file, a save dialog any name and asks before replacing
// a file.
std::unique_ptr<QFileDialog> FileDialog(QWidget* window, const FileDialogRequest& request,
                                        QFileDialog::AcceptMode mode);

// Shows the dialog modally; the chosen file, or nothing when cancelled.
std::optional<std::filesystem::path> RunFileDialog(QFileDialog& dialog);

// Paths as the file system spells them, whatever the locale makes of them.
QString ToQString(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& path);

}  // namespace dw

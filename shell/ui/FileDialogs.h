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
// filters. Qt reads an entry's patterns from the last parenthesised group of
// its text, so a label that ends in its own pattern list for display has that
// group replaced by the entry's patterns ("Files(*.qml,*.qma)|*.qml;*.qma"
// becomes "Files(*.qml *.qma)"); any other label gets them appended after a
// space. A trailing label without patterns is dropped.
QStringList NameFilters(std::string_view filter);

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

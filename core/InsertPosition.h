#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace dw {

// Where new items go: before or after the current one (the current output
// frame, or the current input source).
enum class InsertPosition { kBefore, kAfter };

// The insertion-position dialog's results; 0 when it was closed without OK.
inline constexpr int kInsertBefore = 1;
inline constexpr int kInsertAfter = 2;

// The dialog's result as a position: after for kInsertAfter, before for
// anything else (before, or the dialog closed).
InsertPosition PositionFromDialog(int result);

// The insertion-position dialog's texts: its title, the group caption and
// the two options.
inline constexpr std::size_t kInsertDialogTextCount = 4;
using InsertDialogTexts = std::array<std::string, kInsertDialogTextCount>;

}  // namespace dw

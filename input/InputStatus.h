#pragma once

#include <string_view>

namespace dw {

// Statuses of the input store and the add command; 0 is success. The add
// command also passes the engine loader's statuses (EngineStatus) through.
// The window shows the catalog's error text of the number, so the numbers
// stay as they are.
enum InputStatus : int {
  kInputOk = 0,
  kInputUnreadable = 1,  // the file is missing or cannot be read, or the engine's loader threw
  kInputNoPicture = 7,   // no frames to count, or no picture came out of the file
};

// The cause behind an input status, in plain English words; the engine's
// statuses take the engine's words.
std::string_view InputStatusText(int status);

}  // namespace dw

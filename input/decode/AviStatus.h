#pragma once

#include <string_view>

namespace dw {

// Statuses of the AVI reader; 0 is success.
enum AviStatus : int {
  kAviOk = 0,
  kAviUnreadable = 1,     // the file cannot be opened or read
  kAviNotAvi = 2,         // no RIFF 'AVI ' form at the start
  kAviDamaged = 3,        // a size, count or offset that does not fit the file
  kAviIndexTooLarge = 4,  // more index entries than the file could hold or we take
  kAviNoFrame = 5,        // a stream or position the file does not hold
  kAviTimedOut = 6,       // reading the headers and index took longer than allowed
};

// The cause behind an AVI reader status, in plain English words.
std::string_view AviStatusText(int status);

}  // namespace dw

#pragma once

#include <string_view>

namespace dw {

struct DecodedBlock;

// Statuses of the input store and the add command, each naming why a file
// was not taken; 0 is success. The command line exits with the number, so
// 1 and 7 keep theirs.
enum InputStatus : int {
  kInputOk = 0,
  kInputUnreadable = 1,      // missing, no regular file, cannot be read, or FFmpeg's loader threw
  kInputNotPicture = 2,      // no picture or video format is found in it
  kInputDamaged = 3,         // the data is damaged or cut short
  kInputTooLarge = 4,        // beyond the limits on picture size, file size or JPEG scans
  kInputNoDecoder = 5,       // a kind or variant of picture or video no decoder here takes
  kInputTimedOut = 6,        // reading it took longer than FFmpeg's loader allows
  kInputNoPicture = 7,       // no frames to count, or no picture came out
  kInputTooManyFrames = 20,  // the frames of all sources would number more than an int holds
  kInputOutOfMemory = 21,    // the pictures did not fit in memory
};

// Why a file neither the program's own decoders (`own`, what DecodeBlock
// gave) nor FFmpeg's loader (`ffmpegStatus`, an FfmpegStatus) decoded.
// A still picture's own reader that recognised its kind names the cause;
// otherwise FFmpeg's loader, the last to try, does.
InputStatus InputStatusOf(const DecodedBlock& own, int ffmpegStatus);

// The cause behind an input status, in plain English words.
std::string_view InputStatusText(int status);

}  // namespace dw

#pragma once

namespace dw {

// Statuses of FFmpeg's loader; 0 is success.
enum FfmpegStatus : int {
  kFfmpegOk = 0,
  kFfmpegUnreadable = 1,  // the file cannot be opened or read
  kFfmpegNotMedia = 2,    // no format FFmpeg reads, or no video stream in it
  kFfmpegNoDecoder = 3,   // FFmpeg has no decoder for the video stream
  kFfmpegTooLarge = 4,    // beyond the picture limits: its size, or a JPEG's scans
  kFfmpegDamaged = 5,     // the data does not demux or decode
  kFfmpegNoFrame = 6,     // no frame at the asked position
  // 7 is the input store's kInputNoPicture, which the add command passes
  // beside these.
  kFfmpegTimedOut = 8,  // reading took longer than kFfmpegTimeLimit
  kFfmpegStopped = 9,   // the reading was stopped before it ended
};

}  // namespace dw

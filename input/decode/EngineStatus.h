#pragma once

namespace dw {

// Statuses of the engine loader; 0 is success.
enum EngineStatus : int {
  kEngineOk = 0,
  kEngineUnreadable = 1,  // the file cannot be opened or read
  kEngineNotMedia = 2,    // no format FFmpeg reads, or no video stream in it
  kEngineNoDecoder = 3,   // FFmpeg has no decoder for the video stream
  kEngineTooLarge = 4,    // beyond the picture limits: its size, or a JPEG's scans
  kEngineDamaged = 5,     // the data does not demux or decode
  kEngineNoFrame = 6,     // no frame at the asked position
  // 7 is the input store's kInputNoPicture, which the add command passes
  // beside these.
  kEngineTimedOut = 8,  // reading took longer than kEngineTimeLimit
  kEngineStopped = 9,   // the reading was stopped before it ended
};

}  // namespace dw

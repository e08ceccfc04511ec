#pragma once

#include <string_view>

namespace dw {

// Statuses of the engine loader; 0 is success.
enum EngineStatus : int {
  kEngineOk = 0,
  kEngineUnreadable = 1,  // the file cannot be opened or read
  kEngineNotMedia = 2,    // no format FFmpeg reads, or no video stream in it
  kEngineNoDecoder = 3,   // FFmpeg has no decoder for the video stream
  kEngineTooLarge = 4,    // a picture larger than the engine takes
  kEngineDamaged = 5,     // the data does not demux or decode
  kEngineNoFrame = 6,     // no frame at the asked position
};

// The cause behind an engine loader status, in plain English words.
std::string_view EngineStatusText(int status);

}  // namespace dw

#pragma once

#include <filesystem>

#include "core/engine/TLead.h"
#include "input/decode/EngineStatus.h"
#include "input/decode/RandomAccess.h"

namespace dw {

// The engine's own loader, for every still or moving picture FFmpeg reads; a
// page is a frame.

// Replaces the target's list with up to `pages` 24-bit frames starting at
// frame `firstPage` (1-based; below 1 reads from the first), each the frame
// that reading the file from its start gives at that position. Transparent
// parts are laid over black. Returns an EngineStatus; on failure the list is
// empty, and a block past the last frame is kEngineNoFrame. A file that ends
// early gives the frames before the damage.
int EngineLoad(TLead& target, const std::filesystem::path& file, int firstPage, int pages);
int EngineLoad(TLead& target, RandomAccess& source, int firstPage, int pages);

// The number of frames: the container's own count when it keeps one, else the
// packets of the video stream. 0 when the file does not open.
int EngineFrameCount(const std::filesystem::path& file);
int EngineFrameCount(RandomAccess& source);

// Milliseconds a frame is shown, from the stream's average frame rate; 0 when
// the file does not open or the rate is not known.
int EngineFrameDelay(const std::filesystem::path& file);

}  // namespace dw

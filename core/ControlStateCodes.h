#pragma once

namespace dw {

// The control-state codes a handler names after changing the situation, so
// that the window recomputes which command buttons are enabled. Who applies
// them:
//   1   after an input picture is added, and after deleting one or all
//   2   when input playback starts, stops or runs out
//   4   when MkFrm changes to a valid number, and when it is left
//   8   after generating, deleting or clearing output frames, and loading a device file
//   16  when output playback starts, stops or runs out
//   32  when panel playback starts, stops or runs out, and on a page change that stops it
//   64  on every page change
//   128 whenever the undo history may have changed
//   255 whenever the effect list's selection changes
inline constexpr int kStateInputFrames = 1;
inline constexpr int kStateInputPlayback = 2;
inline constexpr int kStateFramesToMake = 4;
inline constexpr int kStateOutputFrames = 8;
inline constexpr int kStateOutputPlayback = 16;
inline constexpr int kStatePanelPlayback = 32;
inline constexpr int kStatePage = 64;
inline constexpr int kStateUndoHistory = 128;
inline constexpr int kStateEffectSlider = 255;

}  // namespace dw

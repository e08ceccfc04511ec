#pragma once

#include "core/engine/TLead.h"

namespace dw {

// A window of a source's frames whose pictures are decoded one at a time,
// when each is first made current. The window's control holds an empty
// picture for every frame not decoded yet.
class FrameWindow {
 public:
  virtual ~FrameWindow() = default;

  // Gives item `item` of the control its picture unless it holds one; false
  // when the frame does not decode.
  virtual bool Decode(TLead& control, int item) = 0;
  // The item shown before the window opened, counted from its first (-1
  // for the frame just before it): stepping on from there goes on as from
  // a frame of the window.
  virtual void ShownBefore(int /*item*/) {}
};

}  // namespace dw

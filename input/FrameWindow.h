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
};

}  // namespace dw

#pragma once

#include "input/Framectl.h"
#include "input/Picmcut.h"

namespace dw {

// The input store's frames as a generation reads them: frame `number` made
// current (Select(number - 1)), then the current source's picture. A number
// outside the frames, or a frame its window did not decode, gives an empty
// picture rather than whichever frame the source happens to show.
class InputStoreFrames : public InputFrames {
 public:
  explicit InputStoreFrames(TFrameControl& store) : store_(&store) {}

  const Raster& Frame(int number) override;

 private:
  TFrameControl* store_;
  Raster none_;
};

}  // namespace dw

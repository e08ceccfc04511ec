#include "edit/ApplyToAllFrames.h"

#include <algorithm>
#include <utility>

#include "core/ReduceToDeviceLevels.h"
#include "edit/ApplyEffect.h"

namespace dw {

void ApplyToAllFrames(TLead& colour, TLead& device, TUndoControl& undo, int effectIndex,
                      int strength, int ditherItem) {
  const int colourIndex = colour.BitmapListIndex();
  const int deviceIndex = device.BitmapListIndex();
  undo.AddSnapshot(0, colour.BitmapListCount(), &device, &colour);
  // The two lists always have the same length; should they not, only the
  // frames both hold have a colour frame to derive the device frame from.
  const int frames = std::min(colour.BitmapListCount(), device.BitmapListCount());
  for (int i = 0; i < frames; ++i) {
    Raster result = ApplyEffect(colour.BitmapListItem(i), effectIndex, strength);
    device.BitmapListItem(i) = ReduceToDeviceLevels(result, ditherItem);
    colour.BitmapListItem(i) = std::move(result);
  }
  colour.SetBitmapListIndex(colourIndex);
  device.SetBitmapListIndex(deviceIndex);
}

}  // namespace dw

/*
 * Makes numbered test pictures with their reduced device versions, and offers them as paired
 * lists, as output frames or as plain vectors.
 */
#include "tests/support/FrameLists.h"

#include "core/ReduceToDeviceLevels.h"
#include "tests/support/Pictures.h"

namespace dw::test {

FrameLists MakeFrameLists(int count, Dither dither) {
  FrameLists frames;
  for (int i = 0; i < count; ++i) {
    // Only i + 1 changes between calls, so it alone sets the pictures apart.
    const Raster picture = BusyPicture(160, 54, 0, 255, static_cast<unsigned>(i + 1));
    frames.colour.InsertBitmapListItem(-1, picture);
    // Both lists grow in the same step, because MakeOutputFrames pairs them by index.
    frames.device.InsertBitmapListItem(-1, ReduceToDeviceLevels(picture, dither));
  }
  return frames;
}

OutputFrames MakeOutputFrames(int count, Dither dither) {
  const FrameLists lists = MakeFrameLists(count, dither);
  OutputFrames frames;
  for (int i = 0; i < count; ++i) {
    frames.Insert(i, lists.colour.BitmapListItem(i), lists.device.BitmapListItem(i));
  }
  return frames;
}

std::vector<Raster> Pictures(const TLead& list) {
  std::vector<Raster> pictures;
  for (int i = 0; i < list.BitmapListCount(); ++i) pictures.push_back(list.BitmapListItem(i));
  return pictures;
}

}  // namespace dw::test

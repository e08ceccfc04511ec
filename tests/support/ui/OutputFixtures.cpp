/*
 * Builds frames whose dots follow from a tag, so a test can work out what it should find in the
 * window's output lists or in a device file. Both the window and the file helper draw on these
 * generators.
 */
#include "tests/support/ui/OutputFixtures.h"

#include <gtest/gtest.h>

#include "core/Cfilectl.h"
#include "core/ReduceToDeviceLevels.h"
#include "edit/ui/FrameStrip.h"
#include "tests/support/ui/Child.h"

namespace dw {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 54;

}  // namespace

Raster DeviceFrame(int tag) {
  Raster frame(kWidth, kHeight, 2);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Dot (3, 2) of frame 1 has level 6 % 4 = 2. Tags four apart give the same dots.
      frame.SetIndex(x, y, static_cast<std::uint8_t>((x + y + tag) % 4));
    }
  }
  return frame;
}

Raster ColourFrame(int tag) {
  Raster frame(kWidth, kHeight, 24);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Dot (10, 5) of frame 2 is 30 + 5 + 34 = 69.
      const auto v = static_cast<std::uint8_t>((x * 3 + y + tag * 17) % 256);
      frame.Set(x, y, {v, v, v});
    }
  }
  return frame;
}

void AddOutputFrames(TForm1& window, int count, int first) {
  for (int i = 0; i < count; ++i) {
    const Raster colour = ColourFrame(first + i);
    window.Output.Insert(-1, colour, ReduceToDeviceLevels(colour, Dither::Burkes));
  }
  Child<FrameStrip>(window, "Panel11")->ShowFrame(window.Output.Count());
  window.SetControlState(kStateOutputFrames);
}

void WriteDeviceFile(const std::filesystem::path& file, const std::vector<int>& tags,
                     std::uint8_t code) {
  CustumFileControl control;
  // ASSERT_NE returns from this helper only; the calling test goes on.
  ASSERT_NE(control.SetFileName(file), CustumFileControl::kNoDeviceFile);
  TLead list;
  for (const int tag : tags) list.InsertBitmapListItem(-1, DeviceFrame(tag));
  control.ColorCode = code;
  ASSERT_EQ(control.SaveFrames(list), 0);
}

std::vector<std::uint8_t> Dots(const Raster& picture) {
  return {picture.Data(), picture.Data() + picture.DataSize()};
}

}  // namespace dw

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "preview/PanelDefinition.h"

namespace {

bool SameChannel(const dw::ChannelLevels& a, const dw::ChannelLevels& b) {
  return a.count == b.count && a.levels == b.levels;
}

bool SamePanel(const dw::PanelProfile& a, const dw::ColorLevels& la, const dw::PanelProfile& b,
               const dw::ColorLevels& lb) {
  return a.PanelFile == b.PanelFile && a.Info == b.Info && a.View() == b.View() &&
         a.ViewWidth() == b.ViewWidth() && a.ViewHeight() == b.ViewHeight() && a.Width == b.Width &&
         a.Height == b.Height && a.PixelWidth == b.PixelWidth && a.PixelHeight == b.PixelHeight &&
         a.PixelSpace == b.PixelSpace && SameChannel(la.red, lb.red) &&
         SameChannel(la.green, lb.green) && SameChannel(la.blue, lb.blue);
}

bool LevelsInRange(const dw::ChannelLevels& channel) {
  if (channel.count > dw::ChannelLevels::kMaxCount) return false;
  for (int i = 0; i < channel.count; ++i) {
    if (channel.levels[i] < 0 || channel.levels[i] > 255) return false;
  }
  return true;
}

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

// The bytes are read as a panel definition file: both reads, the type lines
// and the values. A refused file changes nothing; an accepted one gives a
// 160 x 54 panel with counts of at most four and levels of a byte, and reads
// the same a second time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const dw::PanelProfile before;
  dw::ColorLevels levelsBefore;
  levelsBefore.red.count = 2;
  levelsBefore.green.levels = {1, 2, 3, 4};

  dw::PanelProfile profile = before;
  dw::ColorLevels levels = levelsBefore;
  const dw::PanelDefinitionStatus status = dw::ApplyPanelDefinition(text, profile, levels);
  Check(status == dw::kPanelDefinitionOk || status == dw::kPanelDefinitionWrongType ||
        status == dw::kPanelDefinitionWrongSize);
  if (status != dw::kPanelDefinitionOk) {
    Check(SamePanel(profile, levels, before, levelsBefore));
    return 0;
  }
  Check(profile.Width == 160 && profile.Height == 54);
  Check(LevelsInRange(levels.red) && LevelsInRange(levels.green) && LevelsInRange(levels.blue));

  dw::PanelProfile again = before;
  dw::ColorLevels levelsAgain = levels;
  Check(dw::ApplyPanelDefinition(text, again, levelsAgain) == dw::kPanelDefinitionOk);
  Check(SamePanel(again, levelsAgain, profile, levels));
  return 0;
}

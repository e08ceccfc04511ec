#include "shell/StatusText.h"

#include "core/engine/Geometry.h"

namespace dw {
namespace {

constexpr int kStartPanel = 0;
constexpr int kEndPanel = 1;
constexpr int kTextPanel = 2;

int ToDots(std::int32_t pixels, float scale) {
  return ToPixels(static_cast<float>(pixels) * scale);
}

std::string Corners(int left, int top, int right, int bottom) {
  return ":(" + std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) +
         "," + std::to_string(bottom) + ")";
}

}  // namespace

StatusPanelText AreaStatusText(const CropArea& area, const TextViewScale& scale) {
  switch (area.kind) {
    case CropArea::kStart:
      return {kStartPanel, "Start " + std::to_string(area.frameNumber) +
                               Corners(area.Left, area.Top, area.Right, area.Bottom)};
    case CropArea::kEnd:
      return {kEndPanel, "End " + std::to_string(area.frameNumber) +
                             Corners(area.Left, area.Top, area.Right, area.Bottom)};
    default:
      return {kTextPanel,
              "Font " + Corners(ToDots(area.Left, scale.x), ToDots(area.Top, scale.y),
                                ToDots(area.Right, scale.x), ToDots(area.Bottom, scale.y))};
  }
}

std::string DeviceFileStatusText(const std::string& unsavedMark, const std::filesystem::path& file,
                                 bool unsaved) {
  const std::string name = file.filename().string();
  if (!unsaved || unsavedMark.empty()) return name;
  return name.empty() ? unsavedMark : unsavedMark + " " + name;
}

}  // namespace dw

/*
 * Formats the status-bar lines for a crop area and for the device file. An area's kind decides
 * both the panel and the unit: start and end areas go through InPicture in picture pixels, while
 * other kinds are converted to dots and written as two corners.
 */
#include "shell/StatusText.h"

#include "core/CutArea.h"
#include "core/engine/Geometry.h"

namespace dw {
namespace {

constexpr int kStartPanel = 0;
constexpr int kEndPanel = 1;
constexpr int kTextPanel = 2;
constexpr int kDefaultZoom = 100;

int ToDots(std::int32_t pixels, float scale) {
  return ToPixels(static_cast<float>(pixels) * scale);
}

std::string Corners(int left, int top, int right, int bottom) {
  return ":(" + std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) +
         "," + std::to_string(bottom) + ")";
}

// "12: (40,30) 406×110 @ 200%".
std::string InPicture(const CropArea& area) {
  // The substituted zoom feeds both the cut and the printed percentage, so the two agree: a zoom
  // of 0 is cut and shown as 100%.
  const int zoom = area.zoom > 0 ? area.zoom : kDefaultZoom;
  const AreaInPicture cut = PictureRegionOf(area, zoom);
  return std::to_string(area.frameNumber) + ": (" + std::to_string(cut.left) + "," +
         std::to_string(cut.top) + ") " + std::to_string(cut.width) + "\u00D7" +
         std::to_string(cut.height) + " @ " + std::to_string(zoom) + "%";
}

}  // namespace

StatusPanelText AreaStatusText(const CropArea& area, const TextViewScale& scale) {
  switch (area.kind) {
    case CropArea::kStart:
      return {kStartPanel, "Start " + InPicture(area)};
    case CropArea::kEnd:
      return {kEndPanel, "End " + InPicture(area)};
    // Every remaining kind lands here, so a newly added one would show as a font area until it
    // gets its own case.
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
  // A mark without a file name stands alone, with no trailing space; mark "*" and file "a.qma"
  // give "* a.qma".
  return name.empty() ? unsavedMark : unsavedMark + " " + name;
}

}  // namespace dw

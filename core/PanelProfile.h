#pragma once

#include <cstdint>
#include <string>

namespace dw {

// The device panel: its picture, where the information display and the dot
// panel lie on that picture, and the frame size in dots. Values come from
// the settings or a panel definition file and are taken as they are.
class PanelProfile {
 public:
  // A rectangle on the panel picture, both corners inclusive.
  struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
  };

  PanelProfile();

  // Panel picture, named relative to the panel folder.
  std::string PanelFile = "Panel.bmp";
  // Where the device's information display lies on the panel picture.
  Rect Info{45, 60, 247, 96};
  // Frame size in dots; every device frame has exactly this size.
  std::int32_t Width = 160;
  std::int32_t Height = 54;
  // Carried from file to file; no drawing uses them.
  std::int32_t PixelWidth = 46;
  std::int32_t PixelHeight = 34;
  std::int32_t PixelSpace = 12;

  // Where the dot panel lies on the panel picture. Setting it recomputes
  // the view size, so the two never disagree.
  const Rect& View() const { return view_; }
  void SetView(const Rect& view);
  std::int32_t ViewWidth() const { return viewWidth_; }
  std::int32_t ViewHeight() const { return viewHeight_; }

 private:
  Rect view_{45, 97, 247, 151};
  std::int32_t viewWidth_ = 0;
  std::int32_t viewHeight_ = 0;
};

}  // namespace dw

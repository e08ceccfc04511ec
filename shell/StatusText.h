#pragma once

#include <filesystem>
#include <string>

#include "core/CropArea.h"
#include "core/TextViewScale.h"

namespace dw {

// A text for one panel of the status bar.
struct StatusPanelText {
  int panel = 0;
  std::string text;
};

// The status-bar line of an area: for the start area in panel 0
// "Start 12: (40,30) 406×110 @ 200%", its frame, then its corner and size in
// picture pixels as the cut takes them at the area's zoom, and the zoom
// (a zoom of 0 or less, which only a catalog's list can give, counts as
// 100); "End ..." for the end area in panel 1; for any other kind
// "Font :(l,t)-(r,b)" in panel 2 with the corners converted to dots by
// `scale` (each product truncated toward zero).
StatusPanelText AreaStatusText(const CropArea& area, const TextViewScale& scale);

// The status-bar line of the device file: the name (without its folder) of
// the file last opened or saved, led by `unsavedMark` and a space while there
// are unsaved frames. Either part may be missing; so may the mark, when the
// catalog has none.
std::string DeviceFileStatusText(const std::string& unsavedMark, const std::filesystem::path& file,
                                 bool unsaved);

}  // namespace dw

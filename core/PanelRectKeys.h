#pragma once

#include <array>
#include <string_view>

#include "core/IniFile.h"
#include "core/PanelProfile.h"

namespace dw {

// The names of a rectangle's left, top, right and bottom in the [Panel]
// section of the settings and of panel definition files.
using PanelRectKeys = std::array<std::string_view, 4>;

// The rectangle those keys give, each missing value from `fallback`.
inline PanelProfile::Rect ReadPanelRect(const IniFile& file, const PanelRectKeys& keys,
                                        const PanelProfile::Rect& fallback) {
  return {file.ReadInteger("Panel", keys[0], fallback.left),
          file.ReadInteger("Panel", keys[1], fallback.top),
          file.ReadInteger("Panel", keys[2], fallback.right),
          file.ReadInteger("Panel", keys[3], fallback.bottom)};
}

}  // namespace dw

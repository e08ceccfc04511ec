#pragma once

#include <filesystem>
#include <string_view>

#include "core/ColorLevels.h"
#include "core/PanelProfile.h"

namespace dw {

// Statuses of registering a panel definition file (.pnl); 0 is success. The
// numbers are those the status-error box shows.
enum PanelDefinitionStatus : int {
  kPanelDefinitionOk = 0,
  kPanelDefinitionCannotOpen = 1,   // the file cannot be opened for reading
  kPanelDefinitionSizeUnknown = 2,  // its size cannot be determined, or it is beyond any panel's
  kPanelDefinitionWrongType = 4,    // no text, or "[FileType]" without the type line under it
  kPanelDefinitionWrongSize = 13,   // Width is not 160 or Height not 54
};

// The cause behind a panel definition status, in plain English words.
std::string_view PanelDefinitionStatusText(int status);

// Reads a panel definition from its text, in two reads: the type lines, then
// the values through the INI reader. Line 1 "[FileType]" (exactly so) must
// have "Type=dotwright_PanelImage" as line 2; any other line 1 means no
// header. An empty text, the header alone, or a text with a NUL byte (a
// picture, say) is of the wrong type. The
// Panel section must give Width 160 and Height 54 (the defaults). Then every
// value replaces the profile's and the levels' own: the picture file, both
// rectangles, the sizes, and per channel the count (at most 4) and the
// levels below it, each missing level the built-in one and each clamped to
// 0..255. Levels from the count up keep their values. After a failure
// nothing has changed.
PanelDefinitionStatus ApplyPanelDefinition(std::string_view text, PanelProfile& profile,
                                           ColorLevels& levels);

// The same for a file, which is read whole.
PanelDefinitionStatus ReadPanelDefinition(const std::filesystem::path& file, PanelProfile& profile,
                                          ColorLevels& levels);

}  // namespace dw

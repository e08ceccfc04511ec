#pragma once

#include <filesystem>

#include "edit/FrameRange.h"

namespace dw {

// The frame-range dialog's texts from the catalog file at `catalog`, read
// now: [Caption] FormFTitle, FormFBtn1..3, StFrame and EdFrame, [Hint]
// abbInsFontALL, abbInsFontS and abbInsFontC; each missing one is empty.
FrameRangeTexts ReadFrameRangeTexts(const std::filesystem::path& catalog);

}  // namespace dw

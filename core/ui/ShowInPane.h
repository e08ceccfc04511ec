#pragma once

#include "core/engine/Raster.h"
#include "core/ui/LeadView.h"

namespace dw {

// The pane shows a copy of the picture stretched (plain resize) to the pane's
// size in screen pixels; an empty picture leaves the pane blank.
void ShowInPane(const Raster& picture, LeadView& pane);

}  // namespace dw

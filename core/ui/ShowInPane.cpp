/*
 * Clears the pane's bitmaps before setting the resized one, so an empty picture leaves none
 * behind.
 */
#include "core/ui/ShowInPane.h"

#include "core/engine/Resize.h"

namespace dw {

void ShowInPane(const Raster& picture, LeadView& pane) {
  TLead& lead = pane.Lead();
  lead.ClearBitmapList();
  if (!picture.Empty()) lead.SetBitmap(Resize(picture, pane.width(), pane.height()));
  pane.Refresh();
}

}  // namespace dw

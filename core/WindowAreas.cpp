#include "core/WindowAreas.h"

namespace dw {

WindowAreas StartAreas(const PanelProfile& panel) {
  CropArea start;
  start.Right = panel.ViewWidth() - 1;
  start.Bottom = panel.ViewHeight() - 1;
  start.kind = CropArea::kStart;
  CropArea end = start;
  end.kind = CropArea::kEnd;
  CropArea text = start;
  text.kind = CropArea::kText;
  return {start, end, text, {true, true}};
}

}  // namespace dw

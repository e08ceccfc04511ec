#include "core/PanelProfile.h"

namespace dw {

namespace {

// Edges are not validated, so the span is taken in 64 bits; a span beyond
// 32 bits wraps as the stored 32-bit size would.
std::int32_t InclusiveSpan(std::int32_t first, std::int32_t last) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(last) - first + 1);
}

}  // namespace

PanelProfile::PanelProfile() { SetView(view_); }

void PanelProfile::SetView(const Rect& view) {
  view_ = view;
  viewWidth_ = InclusiveSpan(view.left, view.right);
  viewHeight_ = InclusiveSpan(view.top, view.bottom);
}

}  // namespace dw

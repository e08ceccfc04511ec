/*
 * Divides the panel's dots by the view's pixels for each axis separately, so 300 dots over 150
 * pixels give 2.0.
 */
#include "core/TextViewScale.h"

namespace dw {
namespace {

float DotsPerPixel(int dots, int pixels) {
  if (pixels <= 0) return 0.0F;
  return static_cast<float>(dots) / static_cast<float>(pixels);
}

}  // namespace

TextViewScale MakeTextViewScale(int panelWidth, int panelHeight, int viewWidth, int viewHeight) {
  return {DotsPerPixel(panelWidth, viewWidth), DotsPerPixel(panelHeight, viewHeight)};
}

}  // namespace dw

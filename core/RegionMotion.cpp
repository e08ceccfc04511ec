#include "core/RegionMotion.h"

namespace dw {

Motion MotionBetweenRegions(const Region& before, const Region& after, int width, int height) {
  // A point at dot q of the frame before lies at before.left + q x (its
  // width / width) of the picture, which is dot (that - after.left) x
  // width / (after's width) of the frame after.
  const double beforeWidth = before.right - before.left;
  const double beforeHeight = before.bottom - before.top;
  const double afterWidth = after.right - after.left;
  const double afterHeight = after.bottom - after.top;
  if (beforeWidth <= 0 || beforeHeight <= 0 || afterWidth <= 0 || afterHeight <= 0) return {};
  return {(before.left - after.left) * width / afterWidth,
          (before.top - after.top) * height / afterHeight, beforeWidth / afterWidth,
          beforeHeight / afterHeight};
}

}  // namespace dw

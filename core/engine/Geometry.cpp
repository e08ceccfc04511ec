#include "core/engine/Geometry.h"

#include <cmath>
#include <cstdint>

namespace dw {

int ToPixels(float value) {
  // Out-of-range floats would make the conversion undefined; no picture is
  // near these sizes, so clamping keeps every caller's checks meaningful.
  constexpr float kLimit = 1.0e9F;
  if (std::isnan(value)) return 0;
  if (value > kLimit) return static_cast<int>(kLimit);
  if (value < -kLimit) return -static_cast<int>(kLimit);
  return static_cast<int>(value);
}

int NearestSourceIndex(int i, int from, int to) {
  return static_cast<int>((2 * std::int64_t{i} + 1) * from / (2 * std::int64_t{to}));
}

}  // namespace dw

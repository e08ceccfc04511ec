#include "input/decode/DisplayMatrix.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace dw {

namespace {

// Terms below this share of the largest one count as 0: written matrices
// hold rounded sines, and an angle within about a degree of a quarter turn
// is shown as that quarter turn.
bool Negligible(std::int64_t term, std::int64_t largest) { return std::abs(term) * 50 < largest; }

}  // namespace

PictureTurn DisplayMatrixTurn(const std::int32_t* matrix) {
  if (matrix == nullptr) return {};
  const std::int64_t a = matrix[0];
  const std::int64_t b = matrix[1];
  const std::int64_t c = matrix[3];
  const std::int64_t d = matrix[4];
  std::int64_t largest = 0;
  for (const std::int64_t term : {a, b, c, d}) largest = std::max(largest, std::abs(term));
  if (largest == 0) return {};
  const auto zero = [largest](std::int64_t term) { return Negligible(term, largest); };
  // x' = a x, y' = d y: mirrors only.
  if (zero(b) && zero(c) && !zero(a) && !zero(d)) return {false, a < 0, d < 0};
  // x' = c y, y' = b x: the axes swapped, then mirrored.
  if (zero(a) && zero(d) && !zero(b) && !zero(c)) return {true, c < 0, b < 0};
  return {};
}

}  // namespace dw

/*
 * Keeps the dithering methods in one table, looked up by list index or searched by method.
 */
#include "core/DitherMethods.h"

namespace dw {

namespace {

// The row order is the list order, so a row put in the middle changes what DitherForItem returns
// for the later indexes.
constexpr DitherMethod kMethods[] = {
    {Dither::Burkes, "burkes", false}, {Dither::Jjn, "jjn", false},
    {Dither::None, "none", false},     {Dither::Ordered, "ordered", false},
    {Dither::Steady, "steady", true},  {Dither::FloydSteinberg, "fs", false},
    {Dither::Sierra, "sierra", false},
};

}  // namespace

std::span<const DitherMethod> DitherMethods() { return kMethods; }

Dither DitherForItem(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kMethods))) return Dither::None;
  return kMethods[index].dither;
}

bool NeedsFrameBefore(Dither dither) {
  for (const DitherMethod& method : kMethods) {
    if (method.dither == dither) return method.needsFrameBefore;
  }
  return false;
}

}  // namespace dw

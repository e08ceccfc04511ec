#pragma once

#include <span>
#include <string_view>

#include "core/engine/Dither.h"

namespace dw {

// One dithering method as the program offers it: its row in the table is
// its item in the dithering list.
struct DitherMethod {
  Dither dither;
  // The command line's name for it.
  std::string_view name;
  // It reduces a frame against the device frame made before it.
  bool needsFrameBefore;
};

// Every dithering method, in the order of the dithering list; the first is
// the default.
std::span<const DitherMethod> DitherMethods();

// The dithering of item `index` of the dithering list. An index the list
// does not hold names no method and gets none.
Dither DitherForItem(int index);

// Whether a reduction with `dither` reads the device frame before, so that
// frames must be reduced one after the other.
bool NeedsFrameBefore(Dither dither);

}  // namespace dw

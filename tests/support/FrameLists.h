#pragma once

#include <vector>

#include "core/engine/Raster.h"
#include "core/engine/TLead.h"

namespace dw::test {

// The output frame list: colour frames and their device frames.
struct FrameLists {
  TLead colour;
  TLead device;
};

// `count` busy panel frames (each a different picture) and their device
// frames reduced with dithering item `ditherItem`.
FrameLists MakeFrameLists(int count, int ditherItem = 0);

// Copies of a list's pictures, for comparing a list with an earlier state.
std::vector<Raster> Pictures(const TLead& list);

}  // namespace dw::test

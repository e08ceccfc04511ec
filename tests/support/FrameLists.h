#pragma once

#include <vector>

#include "core/engine/Dither.h"
#include "core/engine/Raster.h"
#include "core/engine/TLead.h"
#include "edit/OutputFrames.h"

namespace dw::test {

// Two parallel lists of colour frames and their device frames, as the undo
// history keeps them.
struct FrameLists {
  TLead colour;
  TLead device;
};

// `count` busy panel frames (each a different picture) and their device
// frames reduced with `dither`.
FrameLists MakeFrameLists(int count, Dither dither = Dither::Burkes);

// The same frames as the output frames hold them, the last one current.
OutputFrames MakeOutputFrames(int count, Dither dither = Dither::Burkes);

// Copies of a list's pictures, for comparing a list with an earlier state.
std::vector<Raster> Pictures(const TLead& list);

}  // namespace dw::test

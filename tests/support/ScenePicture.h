#pragma once

#include "core/engine/Raster.h"

namespace dw::test {

// A 24-bit view of an endless made-up scene that compresses like a
// photograph: smooth shading, tiles with sharp edges, fine stripes in some
// of them and faint noise. The view's top-left corner lies at (left, top) of
// the scene, so views moved a little from frame to frame pan like a camera.
// The same for the same arguments.
Raster ScenePicture(int width, int height, int left = 0, int top = 0);

}  // namespace dw::test

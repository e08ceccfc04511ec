#pragma once

#include <cstdint>

#include "core/engine/Raster.h"

namespace dw {

// A panel picture is a photo of the device, about the size of a screen. The
// largest taken is a 50-megapixel camera's whole frame: the preview holds the
// picture and its writer up to about as much again, under three times its
// bytes (450 MB) in all.
inline constexpr std::int64_t kMaxPanelPicturePixels = 50'000'000;

// Whether a decoded picture has more pixels than a panel picture may have.
bool PanelPictureTooLarge(const Raster& picture);

}  // namespace dw

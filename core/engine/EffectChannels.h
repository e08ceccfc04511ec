#pragma once

#include <array>
#include <cstdint>

#include "core/engine/Raster.h"

namespace dw {

// What the effects share: they work on channel bytes, so a picture is first
// brought to a form whose every byte is a channel value.

// An 8-bit picture with the grey palette, whose indexes are its greys.
bool IsGreyPlane(const Raster& picture);

// A copy whose bytes are channel values: 24-bit pictures and grey planes as
// they are, other indexed pictures widened to 24 bits.
Raster ChannelCopy(const Raster& source);

int ClampLevel(int level);

// A value for each of the 256 channel values.
using ChannelTable = std::array<std::uint8_t, 256>;

// The channel copy of the source with every byte looked up in the table.
Raster MapChannels(const Raster& source, const ChannelTable& table);

}  // namespace dw

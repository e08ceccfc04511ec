#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/ui/Picmunit1.h"
#include "core/engine/Raster.h"
#include "core/engine/TLead.h"
#include "tests/support/FrameLists.h"

namespace dw {

// A device frame of the panel's size whose dots tell frames apart: dot
// (x, y) of frame `tag` has the level (x + y + tag) % 4, with the grey
// palette.
Raster DeviceFrame(int tag);
// A colour frame of the panel's size, a grey ramp moved by `tag`.
Raster ColourFrame(int tag);

// Puts `count` frames into both output lists as frame generation does (the
// colour frame and its reduced form, tags first, first + 1, ...), then lets
// the strip follow and shows the last of them.
void AddOutputFrames(TForm1& window, int count, int first = 0);

// Writes a device file with CustumFileControl itself: one DeviceFrame per
// tag, every record with `code`. The kind follows the extension.
void WriteDeviceFile(const std::filesystem::path& file, const std::vector<int>& tags,
                     std::uint8_t code = 63);

using test::Pictures;

// The dots of a device picture, whatever its palette.
std::vector<std::uint8_t> Dots(const Raster& picture);

}  // namespace dw

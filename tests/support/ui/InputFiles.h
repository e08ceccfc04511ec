#pragma once

#include <cstdint>
#include <filesystem>

#include "app/ui/Picmunit1.h"

namespace dw {

// Input files for the window's tests, written into `folder`.

// A 24-bit bitmap of width x height in one flat grey `level`.
std::filesystem::path WriteGreyBmp(const std::filesystem::path& folder, const char* name, int width,
                                   int height, std::uint8_t level);
// A 24-bit bitmap of width x height whose pixels tell where they lie: red x,
// green y (both modulo 256), blue 100.
std::filesystem::path WriteCoordinateBmp(const std::filesystem::path& folder, const char* name,
                                         int width, int height);
// An uncompressed 4 x 2 video of `frames` frames at `rate` frames a second;
// every pixel of frame i is grey i + 1.
std::filesystem::path WriteGreyAvi(const std::filesystem::path& folder, const char* name,
                                   int frames, std::uint32_t rate = 25);
// The grey level at the centre of the picture the input view shows;
// -1 when it shows none.
int ShownGrey(const TForm1& window);

}  // namespace dw

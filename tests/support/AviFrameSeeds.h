#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dw::test {

// The AVI frame reader's fuzz seeds the fixture writer makes: one file for
// each of our own decoders and for a paletted codec libavcodec decodes, by
// the file name it is kept under in fuzz/corpus/avi_frames/. The corpus also
// holds small AVIs FFmpeg's encoders wrote, named by their codec.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> AviFrameSeeds();

}  // namespace dw::test

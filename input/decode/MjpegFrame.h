#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "input/decode/DecodedPicture.h"

namespace dw {

// The Huffman tables of the JPEG standard's annex K (luminance and
// chrominance, DC and AC) as one DHT marker segment. Motion JPEG frames leave
// them out and rely on them.
std::span<const std::uint8_t> StandardHuffmanSegment();

// The frame with the standard tables inserted after its start marker when no
// DHT segment comes before its first scan; unchanged otherwise, and for data
// whose markers cannot be followed (the JPEG decoder then refuses it).
std::vector<std::uint8_t> WithHuffmanTables(std::span<const std::uint8_t> frame);

// Decodes one Motion JPEG frame into a 24-bit picture as DecodeJpeg does.
DecodedPicture DecodeMjpegFrame(std::span<const std::uint8_t> frame);
// The status DecodeMjpegFrame gives, found as CheckJpeg finds it.
PictureStatus CheckMjpegFrame(std::span<const std::uint8_t> frame);

}  // namespace dw

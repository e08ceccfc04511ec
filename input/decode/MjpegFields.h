#pragma once

#include <cstdint>
#include <span>

#include "input/decode/DecodedPicture.h"

namespace dw {

// Motion JPEG as capture cards write interlaced video: each chunk holds the
// frame's two fields, one JPEG each, and the stream's header gives the
// frame's height, twice a field's. FFmpeg's decoder lays the first field on
// the odd rows whatever polarity the card's AVI1 segment gives, and so
// players show these files; so does this reader.

// Decodes one chunk of a stream `height` rows high: two fields, each of
// under three quarters of that height (FFmpeg's test), are woven into one
// picture; any other chunk is decoded as
// DecodeMjpegFrame decodes it.
DecodedPicture DecodeMjpegChunk(std::span<const std::uint8_t> chunk, std::int64_t height);
// The status DecodeMjpegChunk gives, found as CheckMjpegFrame finds it.
PictureStatus CheckMjpegChunk(std::span<const std::uint8_t> chunk, std::int64_t height);

}  // namespace dw

/*
 * Prefers the orientation FFmpeg attached to the decoded frame and reads the source only for a
 * TIFF without one; a malformed tag gives normal and does not fall through.
 */
#include "input/decode/FfmpegOrientation.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/engine/Orient.h"
#include "input/decode/ExifOrientation.h"

namespace dw {

int FfmpegFrameOrientation(const AVFrame& frame, const FfmpegInput& input) {
  if (const AVDictionaryEntry* tag = av_dict_get(frame.metadata, "Orientation", nullptr, 0)) {
    // FFmpeg pads the number with blanks.
    std::string_view text = tag->value;
    // For an all-blank value the search returns npos, which min turns into the full length;
    // from_chars then rejects the empty text.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    int value = kOrientationNormal;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits must fill the rest: "  6" gives 6, "6x" gives normal.
    return error == std::errc() && end == text.data() + text.size() ? value : kOrientationNormal;
  }
  if (input.Video()->codecpar->codec_id == AV_CODEC_ID_TIFF) return TiffOrientation(input.Source());
  return kOrientationNormal;
}

}  // namespace dw

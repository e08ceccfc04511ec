#include "input/decode/PackedMpeg4.h"

#include <algorithm>
#include <iterator>
#include <string_view>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "input/decode/AvCodecFrames.h"

namespace dw {

namespace {

constexpr std::uint8_t kUserDataCode[] = {0, 0, 1, 0xB2};

// Skips the digits at `at`; false when there are none.
bool SkipDigits(std::string_view text, std::size_t& at) {
  const std::size_t from = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at > from;
}

// "DivX<version>Build<build>p" or "DivX<version>b<build>p", as FFmpeg's
// decoder reads it.
bool SaysPacked(std::string_view text) {
  constexpr std::string_view kDivX = "DivX";
  if (!text.starts_with(kDivX)) return false;
  std::size_t at = kDivX.size();
  if (!SkipDigits(text, at)) return false;
  for (const std::string_view build : {std::string_view("Build"), std::string_view("b")}) {
    if (text.substr(at).starts_with(build)) {
      at += build.size();
      return SkipDigits(text, at) && at < text.size() && text[at] == 'p';
    }
  }
  return false;
}

bool HasPackedUserData(std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i + sizeof kUserDataCode <= bytes.size(); ++i) {
    if (!std::equal(std::begin(kUserDataCode), std::end(kUserDataCode), bytes.begin() + i)) {
      continue;
    }
    const std::span<const std::uint8_t> data = bytes.subspan(i + sizeof kUserDataCode);
    if (SaysPacked({reinterpret_cast<const char*>(data.data()), data.size()})) return true;
  }
  return false;
}

}  // namespace

bool IsPackedMpeg4(const BitmapInfoHeader& header, std::uint32_t handler,
                   std::span<const std::uint8_t> format, std::span<const std::uint8_t> firstChunk) {
  // The codec as the decompressor picks it: by the bitmap header, else by
  // the stream header's handler.
  int codec = AvCodecForFourCc(header.biCompression);
  if (codec == AV_CODEC_ID_NONE) codec = AvCodecForFourCc(handler);
  if (codec != AV_CODEC_ID_MPEG4) return false;
  return HasPackedUserData(CodecSetup(header, format)) || HasPackedUserData(firstChunk);
}

}  // namespace dw

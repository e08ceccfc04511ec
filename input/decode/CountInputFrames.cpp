#include "input/decode/CountInputFrames.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>

#include "input/decode/AviFrameCount.h"
#include "input/decode/FfmpegLoader.h"
#include "input/decode/InputKind.h"

namespace dw {
namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trimmed(const std::string& name) {
  const auto first = std::find_if_not(name.begin(), name.end(), Blank);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), Blank).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

int CountInputFrames(const std::filesystem::path& file) {
  const std::filesystem::path name = Trimmed(file.string());
  std::error_code error;
  // A pipe or a device holds no frames, and reading it could wait forever.
  if (name.empty() || !std::filesystem::is_regular_file(name, error)) return 0;
  const InputKindInfo& kind = InputKindInfoOf(name);
  if (kind.frames != InputFrameCount::kMany) return 1;
  int count = kind.kind == InputKind::kAvi ? AviFrameCount(name) : 0;
  if (count == 0) count = FfmpegFrameCount(name);
  // Every frame takes at least a byte of its file, whatever a header claims.
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  if (error) return 0;
  return static_cast<int>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(count), size));
}

}  // namespace dw

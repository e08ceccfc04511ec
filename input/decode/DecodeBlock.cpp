#include "input/decode/DecodeBlock.h"

#include <system_error>
#include <utility>

#include "input/decode/InputKind.h"
#include "input/decode/ReadAviFrames.h"
#include "input/decode/StillPicture.h"

namespace dw {

DecodedBlock DecodeBlock(TLead& target, const std::filesystem::path& file, int first, int count) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {0, kBlockMissing};
  if (count <= 0) return {0, kBlockNoCount};
  const InputKind kind = InputKindOf(file);
  if (kind == InputKind::kAvi) return ReadAviFrames(target, file, first, count);
  if (kind == InputKind::kFfmpeg) return {0, kBlockFfmpegKind};
  // A picture that does not decode is not decoded here rather than an empty
  // picture.
  DecodedPicture still = ReadStillPicture(file);
  if (still.status != kPictureOk) return {0, kBlockPictureFailed, still.status};
  target.ClearBitmapList();
  // Moved in, not copied: copying a photograph into fresh memory costs a
  // good part of decoding it.
  target.InsertBitmapListItem(-1, std::move(still.picture));
  return {1};
}

}  // namespace dw

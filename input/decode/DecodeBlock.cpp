#include "input/decode/DecodeBlock.h"

#include <system_error>
#include <utility>

#include "input/decode/InputKind.h"
#include "input/decode/ReadAviFrames.h"
#include "input/decode/StillPicture.h"

namespace dw {

int DecodeBlock(TLead& target, const std::filesystem::path& file, int first, int count) {
  std::error_code error;
  if (!std::filesystem::exists(file, error) || count <= 0) return 0;
  const InputKind kind = InputKindOf(file);
  if (kind == InputKind::kAvi) return ReadAviFrames(target, file, first, count);
  if (kind == InputKind::kEngine) return 0;
  // A picture that does not decode, a .png without the PNG signature among
  // them, is not decoded here rather than an empty picture.
  DecodedPicture still = ReadStillPicture(file);
  if (still.status != kPictureOk) return 0;
  target.ClearBitmapList();
  // Moved in, not copied: copying a photograph into fresh memory costs a
  // good part of decoding it.
  target.InsertBitmapListItem(-1, std::move(still.picture));
  return 1;
}

}  // namespace dw

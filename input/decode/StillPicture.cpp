/*
 * Looks up the file's kind and passes the file to that kind's still reader.
 */
#include "input/decode/StillPicture.h"

#include "input/decode/InputKind.h"

namespace dw {

DecodedPicture ReadStillPicture(const std::filesystem::path& file) {
  const InputKindInfo& kind = InputKindInfoOf(file);
  if (kind.readStill == nullptr) return {{}, kPictureUnknownKind};
  return kind.readStill(file);
}

}  // namespace dw

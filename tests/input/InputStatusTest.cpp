#include <gtest/gtest.h>

#include "input/InputStatus.h"
#include "input/decode/AviStatus.h"
#include "input/decode/DecodedBlock.h"
#include "input/decode/EngineStatus.h"
#include "input/decode/PictureStatus.h"

namespace dw {
namespace {

// Which decoder names the cause when neither decoded a file: a still
// picture's reader once it knew the file for its kind, else the engine's
// loader, whose every status has its own cause.
TEST(InputStatus, TheDecoderThatKnewTheFileNamesTheCause) {
  const DecodedBlock engineKind{0, kBlockEngineKind};
  const auto still = [](PictureStatus cause) {
    return DecodedBlock{0, kBlockPictureFailed, cause};
  };
  struct Case {
    const char* name;
    DecodedBlock own;
    int engine;
    InputStatus expected;
  };
  for (const Case& c : {
           Case{"the engine decodes it", still(kPictureDamaged), kEngineOk, kInputOk},
           Case{"missing", DecodedBlock{0, kBlockMissing}, kEngineUnreadable, kInputUnreadable},
           Case{"unreadable", engineKind, kEngineUnreadable, kInputUnreadable},
           Case{"no format", engineKind, kEngineNotMedia, kInputNotPicture},
           Case{"no decoder", engineKind, kEngineNoDecoder, kInputNoDecoder},
           Case{"too large", engineKind, kEngineTooLarge, kInputTooLarge},
           Case{"damaged", engineKind, kEngineDamaged, kInputDamaged},
           Case{"past the deadline", engineKind, kEngineTimedOut, kInputTimedOut},
           Case{"no frame", engineKind, kEngineNoFrame, kInputNoPicture},
           Case{"an engine status of its own", engineKind, 99, kInputNoPicture},
           Case{"a damaged picture", still(kPictureDamaged), kEngineNotMedia, kInputDamaged},
           Case{"a picture too large", still(kPictureTooLarge), kEngineDamaged, kInputTooLarge},
           Case{"too many scans", still(kPictureTooManyScans), kEngineDamaged, kInputTooLarge},
           Case{"a variant not decoded here", still(kPictureUnsupported), kEngineDamaged,
                kInputNoDecoder},
           Case{"not of its kind", still(kPictureNotThisKind), kEngineNotMedia, kInputNotPicture},
           Case{"an unreadable picture", still(kPictureUnreadable), kEngineUnreadable,
                kInputUnreadable},
           Case{"an AVI", DecodedBlock{0, kBlockAviFailed, kAviDamaged}, kEngineNoDecoder,
                kInputNoDecoder},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InputStatusOf(c.own, c.engine), c.expected);
    EXPECT_NE(InputStatusText(c.expected), InputStatusText(-1));
  }
}

}  // namespace
}  // namespace dw

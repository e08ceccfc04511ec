/*
 * Checks, as a table, how the result of the program's own decoder and the status of FFmpeg's
 * loader combine into the single input status shown to the user, without reading any file.
 */
#include <gtest/gtest.h>

#include "input/InputStatus.h"
#include "input/decode/AviStatus.h"
#include "input/decode/DecodedBlock.h"
#include "input/decode/FfmpegStatus.h"
#include "input/decode/PictureStatus.h"

namespace dw {
namespace {

// Which decoder names the cause when neither decoded a file: a still
// picture's reader once it knew the file for its kind, else FFmpeg's loader's
// loader, whose every status has its own cause.
TEST(InputStatus, TheDecoderThatKnewTheFileNamesTheCause) {
  // Holds no frames and no cause of its own, so in the rows that use it the outcome follows
  // FFmpeg's status alone.
  const DecodedBlock ffmpegKind{0, kBlockFfmpegKind};
  const auto still = [](PictureStatus cause) {
    return DecodedBlock{0, kBlockPictureFailed, cause};
  };
  // The FFmpeg status is a plain int so that a row can pass a number without a name, such as 99,
  // which falls back to kInputNoPicture.
  struct Case {
    const char* name;
    DecodedBlock own;
    int ffmpeg;
    InputStatus expected;
  };
  // Success from FFmpeg overrides a still reader's failure. When both fail, a damaged still beats
  // kFfmpegNotMedia, but a failed AVI yields to FFmpeg's kFfmpegNoDecoder. Each row spells out
  // Case because the loop deduces its list type from the elements.
  for (const Case& c : {
           Case{"FFmpeg's loader decodes it", still(kPictureDamaged), kFfmpegOk, kInputOk},
           Case{"missing", DecodedBlock{0, kBlockMissing}, kFfmpegUnreadable, kInputUnreadable},
           Case{"unreadable", ffmpegKind, kFfmpegUnreadable, kInputUnreadable},
           Case{"no format", ffmpegKind, kFfmpegNotMedia, kInputNotPicture},
           Case{"no decoder", ffmpegKind, kFfmpegNoDecoder, kInputNoDecoder},
           Case{"too large", ffmpegKind, kFfmpegTooLarge, kInputTooLarge},
           Case{"damaged", ffmpegKind, kFfmpegDamaged, kInputDamaged},
           Case{"past the deadline", ffmpegKind, kFfmpegTimedOut, kInputTimedOut},
           Case{"no frame", ffmpegKind, kFfmpegNoFrame, kInputNoPicture},
           Case{"an FFmpeg status of its own", ffmpegKind, 99, kInputNoPicture},
           Case{"a damaged picture", still(kPictureDamaged), kFfmpegNotMedia, kInputDamaged},
           Case{"a picture too large", still(kPictureTooLarge), kFfmpegDamaged, kInputTooLarge},
           Case{"too many scans", still(kPictureTooManyScans), kFfmpegDamaged, kInputTooLarge},
           Case{"a variant not decoded here", still(kPictureUnsupported), kFfmpegDamaged,
                kInputNoDecoder},
           Case{"not of its kind", still(kPictureNotThisKind), kFfmpegNotMedia, kInputNotPicture},
           Case{"an unreadable picture", still(kPictureUnreadable), kFfmpegUnreadable,
                kInputUnreadable},
           Case{"an AVI", DecodedBlock{0, kBlockAviFailed, kAviDamaged}, kFfmpegNoDecoder,
                kInputNoDecoder},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InputStatusOf(c.own, c.ffmpeg), c.expected);
    // The text for -1 stands for an unknown status; matching it would mean that an expected status
    // has no message of its own.
    EXPECT_NE(InputStatusText(c.expected), InputStatusText(-1));
  }
}

}  // namespace
}  // namespace dw

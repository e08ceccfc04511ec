/*
 * Merges what two decoding attempts report about one file into a single input status, and puts a
 * status into words. InputStatusOf translates the FFmpeg loader's status first, then lets a still
 * picture reader's more specific cause replace it. In both helpers kInputOk means that no failure
 * cause was named.
 */
#include "input/InputStatus.h"

#include "input/decode/DecodedBlock.h"
#include "input/decode/FfmpegStatus.h"
#include "input/decode/PictureStatus.h"

namespace dw {

namespace {

// The cause a still picture reader found once it knew the file for its
// kind; kInputOk when it did not get that far.
InputStatus RecognisedCause(const DecodedBlock& own) {
  // The cause counts only with this status; otherwise kInputOk leaves the answer to FFmpeg's
  // loader.
  if (own.status != kBlockPictureFailed) return kInputOk;
  switch (own.cause) {
    case kPictureDamaged:
      return kInputDamaged;
    case kPictureTooLarge:
    case kPictureTooManyScans:
      return kInputTooLarge;
    case kPictureUnsupported:
      return kInputNoDecoder;
    default:
      return kInputOk;
  }
}

InputStatus FfmpegCause(int ffmpegStatus) {
  switch (ffmpegStatus) {
    case kFfmpegOk:
      return kInputOk;
    case kFfmpegUnreadable:
      return kInputUnreadable;
    case kFfmpegNotMedia:
      return kInputNotPicture;
    case kFfmpegNoDecoder:
      return kInputNoDecoder;
    case kFfmpegTooLarge:
      return kInputTooLarge;
    case kFfmpegDamaged:
      return kInputDamaged;
    case kFfmpegTimedOut:
      return kInputTimedOut;
    // A status without a case of its own still counts as a failure, never as kInputOk.
    default:
      return kInputNoPicture;
  }
}

}  // namespace

InputStatus InputStatusOf(const DecodedBlock& own, int ffmpegStatus) {
  const InputStatus ffmpeg = FfmpegCause(ffmpegStatus);
  // Success by FFmpeg's loader wins over any failure in `own`, and for a missing block its status
  // stands alone.
  if (ffmpeg == kInputOk || own.status == kBlockMissing) return ffmpeg;
  const InputStatus recognised = RecognisedCause(own);
  // For example, kPictureDamaged with kFfmpegNotMedia gives kInputDamaged, not kInputNotPicture.
  return recognised != kInputOk ? recognised : ffmpeg;
}

// The texts are string literals, so the returned view stays valid.
std::string_view InputStatusText(int status) {
  switch (status) {
    case kInputOk:
      return "no error";
    case kInputUnreadable:
      return "the file is missing or cannot be read";
    case kInputNotPicture:
      return "not a picture or video file";
    case kInputDamaged:
      return "the picture or video is damaged or cut short";
    case kInputTooLarge:
      return "the picture or file is too large";
    case kInputNoDecoder:
      return "no decoder for this kind of picture or video";
    case kInputTimedOut:
      return "reading it took too long and was given up";
    case kInputNoPicture:
      return "no picture could be decoded from it";
    case kInputTooManyFrames:
      return "the input frames would number more than the program counts";
    case kInputOutOfMemory:
      return "its pictures do not fit in memory";
    default:
      return "unknown input error";
  }
}

}  // namespace dw

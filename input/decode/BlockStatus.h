#pragma once

namespace dw {

// Why DecodeBlock decoded nothing; 0 when it decoded frames. For the last
// three a reader's own status gives the cause.
enum BlockStatus : int {
  kBlockOk = 0,
  kBlockFfmpegKind = 1,     // not a kind the own decoders take: FFmpeg's loader is to try
  kBlockMissing = 2,        // the file does not exist
  kBlockNoCount = 3,        // no frames were asked for (count <= 0)
  kBlockPictureFailed = 4,  // the still picture did not decode: a PictureStatus
  kBlockAviFailed = 5,      // the AVI file, its video stream or a chunk did not read: an AviStatus
  kBlockFrameFailed = 6,    // the video's format or a frame did not decode: a FrameStatus
  kBlockWholeOnly = 7,      // the video's frames depend on each other: read the block whole
};

}  // namespace dw

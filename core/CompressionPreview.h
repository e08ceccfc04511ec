#pragma once

#include <cstddef>
#include <memory>

#include "core/engine/Raster.h"

namespace dw {

// What the previewer made of one picture.
struct CompressionPreviewResult {
  // 24 bits: the picture after compression and decompression.
  Raster picture;
  // 0, or one of CompressionPreviewer's failure statuses.
  int status = 0;
  // Quality of the last encoding; 0 when nothing was encoded.
  int quality = 0;
  // How many encodings were made.
  int encodings = 0;
  // Bytes of the last encoding.
  std::size_t encodedSize = 0;
};

// Shows a frame as the device shows it after JPEG compression into its byte
// budget. The encoder and decoder are set up once and reused by every call.
class CompressionPreviewer {
 public:
  // Bytes a frame may take; n frames may take n times as many.
  static constexpr int kFrameBudget = 2552;
  // The codec could not be set up (out of memory).
  static constexpr int kSetupFailed = 1;
  // Encoding or decoding failed. The result then holds the picture widened
  // to 24 bits but not compressed: the pane still shows the frame.
  static constexpr int kEncodeFailed = 2;
  static constexpr int kDecodeFailed = 3;

  CompressionPreviewer();
  ~CompressionPreviewer();
  CompressionPreviewer(const CompressionPreviewer&) = delete;
  CompressionPreviewer& operator=(const CompressionPreviewer&) = delete;

  // Draws the picture through its palette into 24 bits, encodes it as a
  // baseline colour JPEG at the qualities 90, 45, 22, 11, 5, 2, 1 until it
  // fits into frameCount x kFrameBudget bytes (or quality 1 is reached), and
  // decodes the last encoding. An empty picture is returned unchanged.
  CompressionPreviewResult Preview(const Raster& picture, int frameCount);

 private:
  struct Codec;
  std::unique_ptr<Codec> codec_;
};

}  // namespace dw

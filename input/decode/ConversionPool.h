#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/engine/Orient.h"
#include "core/engine/Raster.h"
#include "core/engine/Turn.h"
#include "input/decode/FfmpegHandles.h"
#include "input/decode/RgbConverter.h"

namespace dw {

// How a frame's picture is laid to be shown: a still's own orientation
// (Orient) first, then the stream's turn. Turning a large frame costs as
// much as converting it, so it is done beside the decoding too.
struct ShownAs {
  int orientation = kOrientationNormal;
  PictureTurn turn;
};

// The picture laid as `shown` says.
Raster LaidAsShown(Raster picture, const ShownAs& shown);

// A decoded frame turned into a picture: an FfmpegStatus, and the picture
// on success.
struct ConvertedFrame {
  int status = 0;
  Raster picture;
};

// Turns decoded frames into 24-bit pictures on worker threads, each with a
// converter of its own, so a large frame's conversion runs beside the
// decoding of the next ones. A picture is the one RgbConverter gives for
// the same frame.
class ConversionPool {
 public:
  // `workers` threads; at least one.
  explicit ConversionPool(int workers);
  ~ConversionPool();
  ConversionPool(const ConversionPool&) = delete;
  ConversionPool& operator=(const ConversionPool&) = delete;

  // Queues a reference to the frame; the frame itself may be unreferenced
  // and reused as soon as this returns. The picture is laid as `shown`
  // says.
  std::future<ConvertedFrame> Convert(const AVFrame& frame, const ShownAs& shown);

  // Workers for frames of this many pixels: one a core where conversion
  // costs more than handing the frame over, fewer where the pictures in
  // flight would take too much memory, otherwise none (converted where
  // they are decoded).
  static int WorkersFor(std::int64_t pixels);

 private:
  struct Job {
    FrameHandle frame;
    ShownAs shown;
    std::promise<ConvertedFrame> result;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// Converted pictures in the order their frames were decoded, with at most a
// few frames in flight a worker, so memory stays bounded.
class OrderedConversions {
 public:
  // On `workers` threads (ConversionPool::WorkersFor gives the number for
  // a frame size); with none, each frame is converted as it is pushed.
  explicit OrderedConversions(int workers);

  // Queues the frame, its picture to be laid as `shown` says; returns
  // kFfmpegOk, or the first failure of a conversion that finished meanwhile.
  int Push(const AVFrame& frame, const ShownAs& shown, std::vector<Raster>& done);
  // Waits for every queued frame.
  int Finish(std::vector<Raster>& done);

 private:
  int Collect(std::size_t keep, std::vector<Raster>& done);

  std::optional<ConversionPool> pool_;
  RgbConverter converter_;
  std::size_t inFlight_;
  std::deque<std::future<ConvertedFrame>> pending_;
};

}  // namespace dw

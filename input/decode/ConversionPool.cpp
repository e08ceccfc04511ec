#include "input/decode/ConversionPool.h"

#include <algorithm>
#include <utility>

#include "input/decode/FfmpegStatus.h"
#include "input/decode/RgbConverter.h"

namespace dw {

namespace {

// Below this a frame converts in about the time it takes to hand it to a
// thread and back (a PAL frame takes a few tenths of a millisecond).
constexpr std::int64_t kParallelPixels = 1280 * 720;
// Frames held while converted: one a worker and one waiting, so the workers
// stay busy while a 4K frame of 25 MB a piece is held only a few times over.
constexpr int kMostWorkers = 8;
// Bytes of pictures in flight at most, beside the window and the frames
// they hold in the decoder: five of 4K (four workers, which a 4K stream
// played at its rate needs), every worker's for 1080p. A block of a few 4K
// frames holds no more than its frames in flight.
constexpr std::int64_t kInFlightBytes = std::int64_t{128} << 20;

}  // namespace

ConversionPool::ConversionPool(int workers) {
  for (int i = 0; i < std::max(workers, 1); ++i) workers_.emplace_back([this] { Work(); });
}

ConversionPool::~ConversionPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

Raster LaidAsShown(Raster picture, const ShownAs& shown) {
  picture = Orient(std::move(picture), shown.orientation);
  return shown.turn.None() ? std::move(picture) : Turned(picture, shown.turn);
}

std::future<ConvertedFrame> ConversionPool::Convert(const AVFrame& frame, const ShownAs& shown) {
  Job job{FrameHandle(av_frame_clone(&frame)), shown, {}};
  std::future<ConvertedFrame> result = job.result.get_future();
  if (!job.frame) {
    job.result.set_value({kFfmpegDamaged, {}});
    return result;
  }
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  return result;
}

int ConversionPool::WorkersFor(std::int64_t pixels) {
  if (pixels < kParallelPixels) return 0;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // One picture in flight more than there are workers.
  const std::int64_t fit = kInFlightBytes / (pixels * 3) - 1;
  return static_cast<int>(
      std::clamp<std::int64_t>(std::min<std::int64_t>(cores, fit), 1, kMostWorkers));
}

void ConversionPool::Work() {
  RgbConverter converter;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    ConvertedFrame converted;
    converted.status = converter.Convert(*job.frame, converted.picture);
    job.frame.reset();
    if (converted.status == kFfmpegOk) {
      converted.picture = LaidAsShown(std::move(converted.picture), job.shown);
    }
    job.result.set_value(std::move(converted));
  }
}

OrderedConversions::OrderedConversions(int workers)
    : inFlight_(static_cast<std::size_t>(workers) + 1) {
  if (workers > 0) pool_.emplace(workers);
}

int OrderedConversions::Push(const AVFrame& frame, const ShownAs& shown,
                             std::vector<Raster>& done) {
  if (!pool_) {
    Raster picture;
    if (const int status = converter_.Convert(frame, picture); status != kFfmpegOk) return status;
    done.push_back(LaidAsShown(std::move(picture), shown));
    return kFfmpegOk;
  }
  pending_.push_back(pool_->Convert(frame, shown));
  return Collect(inFlight_ - 1, done);
}

int OrderedConversions::Finish(std::vector<Raster>& done) { return Collect(0, done); }

int OrderedConversions::Collect(std::size_t keep, std::vector<Raster>& done) {
  while (pending_.size() > keep) {
    ConvertedFrame converted = pending_.front().get();
    pending_.pop_front();
    if (converted.status != kFfmpegOk) return converted.status;
    done.push_back(std::move(converted.picture));
  }
  return kFfmpegOk;
}

}  // namespace dw

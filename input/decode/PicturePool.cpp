#include "input/decode/PicturePool.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace dw {

namespace {

// A Motion JPEG frame of 1080p decodes in a few milliseconds: beyond this
// many workers the frames a window holds ahead cost more memory than the
// time they save.
constexpr int kMostWorkers = 8;

std::atomic<int> setWorkers{0};

}  // namespace

PicturePool::PicturePool(int workers) {
  for (int i = 0; i < std::max(workers, 1); ++i) workers_.emplace_back([this] { Work(); });
}

PicturePool::~PicturePool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  ready_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::future<PooledPicture> PicturePool::Decode(std::function<PooledPicture()> job) {
  std::packaged_task<PooledPicture()> task(std::move(job));
  std::future<PooledPicture> result = task.get_future();
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(task));
  }
  ready_.notify_one();
  return result;
}

PicturePool& PicturePool::Shared() {
  // Two at least, so that tests asking for several threads get them.
  static PicturePool pool(
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, kMostWorkers));
  return pool;
}

int PicturePool::Workers() {
  if (const int set = setWorkers.load(); set > 0) return set;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMostWorkers);
}

void PicturePool::Work() {
  for (;;) {
    std::packaged_task<PooledPicture()> job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

void SetPictureWorkers(int workers) { setWorkers.store(std::max(workers, 0)); }

}  // namespace dw

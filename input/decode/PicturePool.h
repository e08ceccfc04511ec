#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// A picture decoded on a worker thread: a FrameStatus, and the picture on
// success.
struct PooledPicture {
  int status = 0;
  Raster picture;
};

// Decodes pictures on worker threads, each into a picture of its own that
// the caller takes on its own thread: a control's pictures are shared copy
// on write, so no worker may touch one.
class PicturePool {
 public:
  // `workers` threads; at least one.
  explicit PicturePool(int workers);
  // Drops the jobs not started and waits for those running.
  ~PicturePool();
  PicturePool(const PicturePool&) = delete;
  PicturePool& operator=(const PicturePool&) = delete;

  // Queues the job; what it reads must outlive the pool.
  std::future<PooledPicture> Decode(std::function<PooledPicture()> job);

  // The program's pool, its threads started when first used, so that no
  // window of frames waits for threads to start or stop. Its jobs hold
  // what they read: a job may outlive whoever queued it.
  static PicturePool& Shared();

  // The workers a pool of frames that each decode on their own is worth:
  // one a core, at most kMostWorkers, or what SetPictureWorkers set. 1
  // means decoding on the caller's thread.
  static int Workers();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<PooledPicture()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// Sets what PicturePool::Workers gives from now on; 0 gives one a core
// again. Tests compare one thread against several with it.
void SetPictureWorkers(int workers);

}  // namespace dw

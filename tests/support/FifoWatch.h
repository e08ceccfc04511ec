#pragma once

#include <atomic>
#include <filesystem>
#include <thread>

namespace dw::test {

// A named pipe that no reader should open. A thread keeps opening its
// writing end without waiting, which succeeds only while a reader holds the
// pipe open, and closes it at once: a reader that would wait for a writer
// then goes on with no data instead of hanging the test, and is seen.
class FifoWatch {
 public:
  explicit FifoWatch(std::filesystem::path path);
  ~FifoWatch();
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  // False when the pipe could not be made.
  bool Made() const { return made_; }
  // True once a reader was seen holding the pipe open.
  bool Opened() const { return opened_; }

 private:
  std::filesystem::path path_;
  bool made_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
  std::thread thread_;
};

}  // namespace dw::test

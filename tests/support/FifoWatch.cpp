/*
 * Keeps a thread polling a named pipe from construction to destruction; the owner and the thread
 * share only atomic flags.
 */
#include "tests/support/FifoWatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace dw::test {

FifoWatch::FifoWatch(std::filesystem::path path) : path_(std::move(path)) {
  made_ = mkfifo(path_.c_str(), 0600) == 0;
  if (!made_) return;
  thread_ = std::thread([this] {
    while (!stop_) {
      // With O_NONBLOCK this fails at once while no reader has the pipe open.
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        opened_ = true;
        close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
}

FifoWatch::~FifoWatch() {
  // Set before the join, since nothing else ends the loop.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace dw::test

#include "input/decode/FileRandomAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace dw {

FileRandomAccess::~FileRandomAccess() {
  if (fd_ >= 0) close(fd_);
}

bool FileRandomAccess::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  size_ = 0;
  extension_ = path.extension().string();
  // Not even opened when it is no regular file: opening a pipe wakes a
  // writer waiting on it. The check after opening covers a file replaced in
  // between, and the open never waits.
  struct stat named {};
  if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
  fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat info {};
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
  return true;
}

bool FileRandomAccess::ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) {
  if (fd_ < 0 || offset > size_ || size > size_ - offset) return false;
  std::size_t done = 0;
  while (done < size) {
    const std::uint64_t at = offset + done;
    if (at > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    const ssize_t got = pread(fd_, data + done, size - done, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace dw

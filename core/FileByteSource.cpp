/*
 * Serves reads of any size from a block buffer. Bytes position_ to end_ of block_ are those not
 * yet handed out; Read copies from them and calls Refill when they run out.
 */
#include "core/FileByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dw {

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
}

FileByteSource::~FileByteSource() {
  if (fd_ >= 0) close(fd_);
}

bool FileByteSource::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  position_ = 0;
  end_ = 0;
  return fd_ >= 0;
}

std::size_t FileByteSource::Read(std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  // With 30 bytes left, a read of 100 copies 30, refills and copies 70. A result below size means
  // the end of the file or an error.
  while (done < size && (position_ < end_ || Refill())) {
    const std::size_t count = std::min(size - done, end_ - position_);
    std::memcpy(data + done, block_.data() + position_, count);
    position_ += count;
    done += count;
  }
  return done;
}

bool FileByteSource::Refill() {
  block_.resize(kBlockSize);
  position_ = 0;
  end_ = 0;
  // Without an open file the loop is skipped and Refill reports the end.
  while (fd_ >= 0) {
    const ssize_t got = read(fd_, block_.data(), block_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    end_ = static_cast<std::size_t>(got);
    return true;
  }
  return false;
}

std::optional<std::uint64_t> FileByteSource::Size() {
  struct stat info {};
  if (fd_ < 0 || fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace dw

#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace dw {

namespace {

constexpr int kNameAttempts = 100;
constexpr std::size_t kBlockSize = 64 * 1024;
// Of the target's name, so much is kept in the temporary file's that a name
// near the file system's limit of 255 bytes still leaves room for the rest.
constexpr std::size_t kNameKept = 200;

// A name for the temporary file beside `target`, hidden and unique within
// this process; other processes are kept apart by the exclusive creation.
std::filesystem::path TempName(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + target.filename().string().substr(0, kNameKept) + "." +
                     std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
  return target.parent_path() / name;
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open(const std::filesystem::path& target, Link link, Sync sync) {
  Discard();
  target_ = target;
  sync_ = sync;
  struct stat info {};
  bool exists = lstat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && S_ISLNK(info.st_mode)) {
    if (link == Link::kReplace) {
      exists = false;
    } else {
      // The file the link points at is the one replaced; a link to nothing
      // is replaced itself.
      exists = stat(target.c_str(), &info) == 0;
      if (!exists && errno != ENOENT) return false;
      std::error_code error;
      if (exists) target_ = std::filesystem::canonical(target, error);
      if (error) return false;
    }
  }
  // Renaming over the target would succeed even where writing to it may
  // not, so the target's own permission decides.
  if (exists &&
      (!S_ISREG(info.st_mode) || faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)) {
    return false;
  }
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    temp_ = TempName(target_);
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_.clear();
    return false;
  }
  if (exists && fchmod(fd_, info.st_mode & 07777) != 0) {
    Discard();
    return false;
  }
  return true;
}

std::size_t AtomicFile::Write(const std::uint8_t* data, std::size_t size) {
  if (fd_ < 0 || failed_) return 0;
  pending_.insert(pending_.end(), data, data + size);
  if (pending_.size() >= kBlockSize && !Flush()) return 0;
  return size;
}

bool AtomicFile::Commit() {
  if (fd_ < 0 || failed_ || !Flush()) {
    Discard();
    return false;
  }
  const bool synced = sync_ == Sync::kByCaller || fsync(fd_) == 0;
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed || rename(temp_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temp_.clear();
  return true;
}

bool AtomicFile::Flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t put = write(fd_, pending_.data() + done, pending_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failed_ = true;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  pending_.clear();
  return true;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  failed_ = false;
  pending_.clear();
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool SyncFileSystemOf(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = syncfs(fd) == 0;
  return close(fd) == 0 && synced;
}

}  // namespace dw

#pragma once

#include <sys/resource.h>

namespace dw::test {

// Files may grow to `limit` bytes while it lives; writes beyond fail as on a
// full disk, for every user, root included.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace dw::test

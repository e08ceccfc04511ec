#pragma once

#include <sys/types.h>

#include <filesystem>

namespace dw::test {

// Lets file permissions hold for the test as they hold for any user. Root,
// as which CI runs the tests, may write every file; so while the object
// lives, a process running as root acts as an unprivileged user, to whom the
// tree at `tree` is given first. Any other user goes on as itself. Throws
// when root cannot become that user.
class UnprivilegedUser {
 public:
  explicit UnprivilegedUser(const std::filesystem::path& tree);
  ~UnprivilegedUser();
  UnprivilegedUser(const UnprivilegedUser&) = delete;
  UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

 private:
  bool switched_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

}  // namespace dw::test

#include "tests/support/UnprivilegedUser.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>

namespace dw::test {
namespace {

// The traditional id of "nobody", for a system without that user.
constexpr uid_t kNobody = 65534;

void Give(const std::filesystem::path& path, uid_t uid, gid_t gid) {
  if (lchown(path.c_str(), uid, gid) != 0) {
    throw std::system_error(errno, std::generic_category(), "chown " + path.string());
  }
}

}  // namespace

UnprivilegedUser::UnprivilegedUser(const std::filesystem::path& tree)
    : uid_(geteuid()), gid_(getegid()) {
  if (uid_ != 0) return;
  const passwd* nobody = getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : kNobody;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : kNobody;
  Give(tree, uid, gid);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
    Give(entry.path(), uid, gid);
  }
  // The group first: once the user is changed, the group may not be.
  if (setegid(gid) != 0 || seteuid(uid) != 0) {
    const int error = errno;
    setegid(gid_);
    throw std::system_error(error, std::generic_category(), "acting as an unprivileged user");
  }
  switched_ = true;
}

UnprivilegedUser::~UnprivilegedUser() {
  if (!switched_) return;
  // Back to root before the group, which root alone may set back.
  if (seteuid(uid_) != 0 || setegid(gid_) != 0) std::terminate();
}

}  // namespace dw::test

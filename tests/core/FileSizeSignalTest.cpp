#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include "core/Cfilectl.h"
#include "core/FileSizeSignal.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

// How a child process that saves a three-frame animation under a file-size
// limit of 1000 bytes ended.
struct Ending {
  bool killedBySignal = false;
  int exitStatus = -1;
};

Ending SaveInAChild(const std::filesystem::path& file, bool ignoreSignal) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    if (ignoreSignal) IgnoreFileSizeSignal();
    const rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
    TLead list;
    for (int i = 0; i < 3; ++i) list.InsertBitmapListItem(-1, Raster(160, 54, 2));
    list.SetBitmapListIndex(0);
    CustumFileControl control;
    control.SetFileName(file);
    _exit(control.SaveFrames(list));
  }
  int raw = 0;
  if (child < 0 || waitpid(child, &raw, 0) != child) return {};
  return {WIFSIGNALED(raw) && WTERMSIG(raw) == SIGXFSZ, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// The limit's signal would end the program in the middle of the write and
// leave the temporary file; ignored, the write fails and the save cleans up.
TEST(FileSizeSignal, ASaveBeyondTheLimitFailsWithStatus5AndRemovesItsTemporaryFile) {
  struct Case {
    bool ignored;
    Ending ending;
    std::size_t files;
  };
  for (const Case c : {Case{false, {true, -1}, 2}, Case{true, {false, kDeviceFileShortWrite}, 1}}) {
    SCOPED_TRACE(c.ignored ? "ignored" : "not ignored");
    const test::TempDir dir;
    test::WriteText(dir / "old.qma", "previous");
    const Ending ending = SaveInAChild(dir / "old.qma", c.ignored);
    EXPECT_EQ(ending.killedBySignal, c.ending.killedBySignal);
    EXPECT_EQ(ending.exitStatus, c.ending.exitStatus);
    EXPECT_EQ(test::FilesIn(dir.Path()).size(), c.files);
    EXPECT_EQ(test::ReadText(dir / "old.qma"), "previous");
  }
}

}  // namespace
}  // namespace dw

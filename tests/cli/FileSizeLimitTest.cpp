#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include "tests/cli/CliFixture.h"
#include "tests/support/TextFiles.h"

namespace dw {
namespace {

// The program started under a file-size limit below the animation it saves,
// with the limit's signal at its default action as a shell leaves it.
TEST_F(Cli, ASaveBeyondTheFileSizeLimitExitsWith5AndLeavesNoTemporaryFile) {
  const std::string a = Picture("a.png", 32, 16, {200, 40, 40});
  const std::string b = Picture("b.png", 32, 16, {40, 200, 40});
  test::WriteText(dir_ / "out.qma", "previous");
  const std::string out = Path("out.qma");
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
    execl(DOTWRIGHT_CLI, DOTWRIGHT_CLI, "pack", out.c_str(), a.c_str(), b.c_str(), nullptr);
    _exit(101);
  }
  ASSERT_GT(child, 0);
  int raw = 0;
  ASSERT_EQ(waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 5);
  EXPECT_EQ(test::FilesIn(dir_.Path()), (std::set<std::string>{"a.png", "b.png", "out.qma"}));
  EXPECT_EQ(test::ReadText(dir_ / "out.qma"), "previous");
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include <QShowEvent>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ui/Application.h"
#include "app/ui/ProgramWindow.h"
#include "tests/support/ui/ScriptedPrompter.h"

namespace dw {
namespace {

// A window whose creation handler fails, as one run from its first show.
class FailingWindow : public QWidget {
 protected:
  void showEvent(QShowEvent*) override { throw std::runtime_error("creation failed"); }
};

// What a run of the program's window ended with.
struct WindowRun {
  int status = 0;
  std::string errors;
  std::vector<std::string> startUpBoxes;
  int unexpectedBoxes = 0;
};

// Runs the window that `open` makes; the unexpected-error box is answered
// with OK.
WindowRun RunWindow(const std::function<std::unique_ptr<QWidget>()>& open) {
  Application& app = *Application::Instance();
  WindowRun run;
  app.SetExceptionHandler([&run] {
    ++run.unexpectedBoxes;
    return Answer::Ok;
  });
  ScriptedPrompter prompter;
  std::FILE* errors = std::tmpfile();
  run.status = RunProgramWindow(app, prompter, open, errors);
  std::rewind(errors);
  for (int c = std::fgetc(errors); c != EOF; c = std::fgetc(errors)) {
    run.errors.push_back(static_cast<char>(c));
  }
  std::fclose(errors);
  run.startUpBoxes = prompter.startUpErrors;
  app.SetExceptionHandler({});
  return run;
}

std::unique_ptr<QWidget> ShownWindow(std::unique_ptr<QWidget> window) {
  window->show();
  return window;
}

// Failures before the event loop: none of them runs it.
TEST(ProgramWindow, AFailedStartEndsWithStatus1AndItsMessageOnStandardError) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    const char* errors;
    std::vector<std::string> startUpBoxes;
    int unexpectedBoxes;
  };
  const Case cases[] = {
      {"the window cannot be made",
       []() -> std::unique_ptr<QWidget> { throw std::runtime_error("no room for the window"); },
       "dotwright: no room for the window\n",
       {"no room for the window"},
       0},
      {"something other than a standard error is thrown",
       []() -> std::unique_ptr<QWidget> { throw 7; },
       "dotwright: Unknown error\n",
       {"Unknown error"},
       0},
      {"the creation handler fails and OK ends the program",
       [] { return ShownWindow(std::make_unique<FailingWindow>()); },
       "dotwright: an unexpected error ended the program\n",
       {},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowRun run = RunWindow(c.open);
    EXPECT_EQ(run.status, kProgramFailed);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.startUpBoxes, c.startUpBoxes);
    EXPECT_EQ(run.unexpectedBoxes, c.unexpectedBoxes);
  }
}

// The loop is run in a child process: Qt runs no event loop in a process
// after the program has been ended.
class ProgramWindowDeathTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A loop still running after 300 ms is ended with 3.
[[noreturn]] void ReportRun(const std::function<std::unique_ptr<QWidget>()>& open) {
  QTimer::singleShot(300, [] { QCoreApplication::exit(3); });
  const WindowRun run = RunWindow(open);
  std::fprintf(stderr, "status %d errors [%s]\n", run.status, run.errors.c_str());
  std::exit(0);
}

TEST_F(ProgramWindowDeathTest, ALoopThatEndsAsUsualGivesItsOwnStatus) {
  EXPECT_EXIT(ReportRun([] { return ShownWindow(std::make_unique<QWidget>()); }),
              testing::ExitedWithCode(0), "status 3 errors \\[\\]");
}

TEST_F(ProgramWindowDeathTest, AnErrorThatEndsTheLoopGivesStatus1) {
  EXPECT_EXIT(ReportRun([] {
                auto window = ShownWindow(std::make_unique<QWidget>());
                QTimer::singleShot(0, window.get(), [] { throw std::runtime_error("late"); });
                return window;
              }),
              testing::ExitedWithCode(0),
              "status 1 errors \\[dotwright: an unexpected error ended the program\n\\]");
}

}  // namespace
}  // namespace dw

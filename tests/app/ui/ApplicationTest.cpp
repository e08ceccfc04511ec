#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>

#include "app/ui/Application.h"

namespace dw {
namespace {

// An object whose handling of user events throws.
class Thrower : public QObject {
 public:
  explicit Thrower(std::function<void()> fault) : fault_(std::move(fault)) {}

  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) fault_();
    return QObject::event(event);
  }

 private:
  std::function<void()> fault_;
};

struct NotAStandardError {};

void ThrowRuntimeError() { throw std::runtime_error("handler failed"); }

// Runs a local event loop until the posted events are handled; -1 when Qt
// refuses to run it because the program was ended.
int RunPostedEvents() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&loop] { loop.quit(); });
  return loop.exec();
}

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(Application::Instance(), nullptr); }
  void TearDown() override { app().SetExceptionHandler({}); }

  static Application& app() { return *Application::Instance(); }

  // Installs a handler that answers `answer` and counts the questions.
  void Answering(Answer answer) {
    app().SetExceptionHandler([this, answer] {
      ++asked;
      return answer;
    });
  }

  int asked = 0;
};

TEST_F(ApplicationTest, NamesTheProgramWithoutAddingToWindowTitles) {
  EXPECT_EQ(QCoreApplication::applicationName(), "Dotwright");
  // Qt appends a display name set apart from the name to every window title
  // ("Default Caption — Dotwright"); none is set when it follows the name.
  QCoreApplication::setApplicationName("Renamed");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Renamed");
  QCoreApplication::setApplicationName("Dotwright");
}

TEST_F(ApplicationTest, AnythingThrownByAHandlerGoesToTheExceptionHandler) {
  struct Case {
    const char* name;
    std::function<void()> fault;
  };
  const Case cases[] = {
      {"runtime_error", ThrowRuntimeError},
      {"bad_alloc without a memory handler", [] { throw std::bad_alloc(); }},
      {"int", [] { throw 42; }},
      {"other class", [] { throw NotAStandardError(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked = 0;
    Answering(Answer::Cancel);
    Thrower thrower(c.fault);
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(app().EndedByError());
  }
}

TEST_F(ApplicationTest, AnAllocationFailureGoesToTheMemoryHandlerAndTheLoopGoesOn) {
  Answering(Answer::Ok);
  int told = 0;
  app().SetMemoryHandler([&told] { ++told; });
  Thrower thrower([] { throw std::bad_alloc(); });
  bool handledLater = false;
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QTimer::singleShot(0, [&handledLater] { handledLater = true; });

  EXPECT_EQ(RunPostedEvents(), 0);
  app().SetMemoryHandler({});
  EXPECT_EQ(told, 1);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(handledLater);
  EXPECT_FALSE(app().EndedByError());
}

TEST_F(ApplicationTest, CancelKeepsTheEventLoopRunning) {
  Answering(Answer::Cancel);
  Thrower thrower(ThrowRuntimeError);
  bool handledLater = false;
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QTimer::singleShot(0, [&handledLater] { handledLater = true; });

  EXPECT_EQ(RunPostedEvents(), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(handledLater);
  EXPECT_FALSE(app().EndedByError());
}

TEST_F(ApplicationTest, OkForbidsWritingTheSettingsUntilANewHandlerIsInstalled) {
  Answering(Answer::Ok);
  Thrower thrower(ThrowRuntimeError);
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&thrower, &event);
  EXPECT_TRUE(app().EndedByError());
  // Outside Run nothing is ended that later loops would need.
  EXPECT_EQ(RunPostedEvents(), 0);

  Answering(Answer::Cancel);
  EXPECT_FALSE(app().EndedByError());
}

TEST_F(ApplicationTest, WithoutAHandlerAnErrorEndsTheProgram) {
  Thrower thrower(ThrowRuntimeError);
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&thrower, &event);
  EXPECT_TRUE(app().EndedByError());
}

// The program's own loop is ended in a child process, since Qt runs no
// event loop in a process after that.
class ApplicationDeathTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

// Runs the program's loop with a throwing event queued and reports how it
// ended; a loop still running after 300 ms is ended with 3.
[[noreturn]] void RunWithAThrowingEvent(Answer answer) {
  Application& app = *Application::Instance();
  app.SetExceptionHandler([answer] { return answer; });
  Thrower thrower(ThrowRuntimeError);
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QTimer::singleShot(300, [] { QCoreApplication::exit(3); });
  const int result = app.Run();
  std::fprintf(stderr, "run %d ended %d\n", result, app.EndedByError() ? 1 : 0);
  std::exit(0);
}

TEST_F(ApplicationDeathTest, OkEndsTheRunningLoopAtOnce) {
  EXPECT_EXIT(RunWithAThrowingEvent(Answer::Ok), testing::ExitedWithCode(0), "run 0 ended 1");
}

TEST_F(ApplicationDeathTest, CancelLeavesTheLoopRunning) {
  EXPECT_EXIT(RunWithAThrowingEvent(Answer::Cancel), testing::ExitedWithCode(0), "run 3 ended 0");
}

TEST_F(ApplicationDeathTest, RunReturnsAtOnceAfterAnErrorEndedTheProgramBeforeIt) {
  EXPECT_EXIT(
      {
        Answering(Answer::Ok);
        Thrower thrower(ThrowRuntimeError);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
        QTimer::singleShot(300, [] { QCoreApplication::exit(3); });
        std::fprintf(stderr, "run %d\n", app().Run());
        std::exit(0);
      },
      testing::ExitedWithCode(0), "run 0");
}

}  // namespace
}  // namespace dw

/*
 * Holds the decoding of one picture in the middle of an add and looks at the window during that
 * pause. The window's decoders are wrapped in a gate that blocks on one chosen file; a timer in
 * the window's own thread sees the block, records what the window shows, posts input to it and
 * opens the gate 50 ms later. The add then runs to its end, and the checks compare the record with
 * the state afterwards. The waiting call and the timer share the gate's flags across threads, so a
 * mutex guards them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The window's decoders, except that every call for one file waits until
// the test opens the gate, or 5 s have passed: a window's thread that does
// the waiting itself is caught by the deadline instead of hanging the test.
class GatedFrameSource : public FrameSource {
 public:
  // Only a reference to the real source is kept, so that source has to outlive the gate.
  GatedFrameSource(FrameSource& real, fs::path held) : real_(real), held_(std::move(held)) {}

  bool Waiting() {
    const std::lock_guard lock(mutex_);
    return waiting_;
  }
  // Stays true once a wait has run out, so it can still be asked after the add.
  bool TimedOut() {
    const std::lock_guard lock(mutex_);
    return timedOut_;
  }
  // The gate cannot be shut again, so each case builds a new window with a new gate.
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }

  // Like the other overrides, passes the gate before it forwards, so the file is held whichever
  // way the window reads it.
  DecodedBlock DecodeBlock(TLead& target, const fs::path& file, int first, int count) override {
    Pass(file);
    return real_.DecodeBlock(target, file, first, count);
  }
  std::unique_ptr<FrameWindow> OpenFrameWindow(TLead& target, const fs::path& file, int first,
                                               int count) override {
    Pass(file);
    return real_.OpenFrameWindow(target, file, first, count);
  }
  std::unique_ptr<BlockStream> OpenEngineStream(const fs::path& file) override {
    Pass(file);
    return real_.OpenEngineStream(file);
  }
  int FfmpegLoad(TLead& target, const fs::path& file, int firstPage, int pages) override {
    Pass(file);
    return real_.FfmpegLoad(target, file, firstPage, pages);
  }
  int CountInputFrames(const fs::path& file) override {
    Pass(file);
    return real_.CountInputFrames(file);
  }

 private:
  // Other files return before the mutex is touched. The wait releases the mutex while it sleeps,
  // which lets Waiting and Open take it from the window's thread. Once the gate is open the
  // condition holds at once and later calls do not block.
  void Pass(const fs::path& file) {
    if (file != held_) return;
    std::unique_lock lock(mutex_);
    waiting_ = true;
    if (!opened_.wait_for(lock, 5s, [this] { return open_; })) timedOut_ = true;
    waiting_ = false;
  }

  FrameSource& real_;
  const fs::path held_;
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
  bool waiting_ = false;
  bool timedOut_ = false;
};

// The program's window with its add reading through the gate.
class GatedWindow : public TForm1 {
 public:
  // TForm1 is built before the gate, so a call to Decoders from its constructor would still reach
  // the base's version.
  GatedWindow(Prompter& prompter, const fs::path& program, const fs::path& held)
      : TForm1(prompter, program), gate(FrameDecoder, held) {}
  FrameSource& Decoders() override { return gate; }

  GatedFrameSource gate;
};

// Counts the paint events of the object it is installed on, not those of its child widgets.
// Returning false lets the event go on to its receiver, so counting does not stop the drawing.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The events are queued rather than delivered here, as real input would be, so the window decides
// what becomes of them. The event queue owns and deletes them. The point is in the widget's own
// coordinates.
void PostClick(QWidget& widget, QPoint at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(
        &widget, new QMouseEvent(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                                 type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                 Qt::NoModifier));
  }
}

class ResponsiveAddTest : public WindowTest {
 protected:
  std::vector<std::string> SourceNames() const {
    std::vector<std::string> names;
    for (const TFrameData& source : window->FrameControl.Sources()) {
      names.push_back(source.fileName.filename().string());
    }
    return names;
  }
};

// While one file of an add is slow, the window's thread goes on: its timers
// fire, the window is painted and the busy cursor shows, while the files
// before it are in and the box for a failed one has been shown. The user's
// clicks, keys and close box of that time are dropped, not kept for later.
TEST_F(ResponsiveAddTest, TheWindowIsDrawnAndTakesNoInputWhileAFileIsRead) {
  enum class Way { kAddButton, kOpened };
  struct Case {
    const char* name;
    Way way;
    // A picture in the store before, so the add first counts the frames for
    // the position dialog, and the count is what is slow.
    bool heldInCount;
    std::vector<std::string> inWhileHeld;
    std::size_t boxesWhileHeld;
    std::vector<std::string> inAfter;
  };
  // The files are taken in name order, so with c.bmp held a.bmp is already in and b.gif has
  // already failed. In the last case the hold comes during the count, before a file of this add is
  // in or a box is shown.
  const Case cases[] = {
      {"add button", Way::kAddButton, false, {"a.bmp"}, 1, {"a.bmp", "c.bmp", "d.bmp"}},
      {"files opened or dropped", Way::kOpened, false, {"a.bmp"}, 1, {"a.bmp", "c.bmp", "d.bmp"}},
      {"count for the position dialog",
       Way::kAddButton,
       true,
       {"first.bmp"},
       0,
       {"first.bmp", "a.bmp", "c.bmp", "d.bmp"}},
  };
  const fs::path folder = programFolder_.Path();
  const fs::path slow = WriteGreyBmp(folder, "c.bmp", 8, 6, 30);
  // Given out of name order, with the broken file between two good ones, so the results also show
  // the sorting and that a failure does not end the add.
  const std::vector<fs::path> files = {WriteGreyBmp(folder, "d.bmp", 8, 6, 40), slow,
                                       folder / "b.gif", WriteGreyBmp(folder, "a.bmp", 8, 6, 10)};
  WriteBytes(folder / "b.gif", "not a picture\n");
  const fs::path first = WriteGreyBmp(folder, "first.bmp", 8, 6, 20);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's window pointer takes ownership; the reference keeps the derived type at hand
    // for reaching the gate.
    auto& gated = *new GatedWindow(prompter, Program(), slow);
    window.reset(&gated);
    window->show();
    if (c.heldInCount) AddInputs({first});
    auto* pages = Child<QTabWidget>(*window, "pc");
    auto* addButton = Child<QToolButton>(*window, "abbInPic");
    PaintCounter counter;
    window->installEventFilter(&counter);
    prompter.statusErrors.clear();
    prompter.endQuestions.clear();

    struct WhileHeld {
      bool seen = false;
      std::vector<std::string> sources;
      std::vector<fs::path> boxes;
      // Stays empty if no override cursor is set, so the comparison below fails instead of reading
      // through a null pointer.
      std::optional<Qt::CursorShape> cursor;
      std::size_t pictureQuestions = 0;
      bool timerFired = false;
      int paints = 0;
    } held;
    QTimer probe;
    probe.setInterval(5);
    // Runs inside the add, from the events the window handles while it waits. It stops itself at
    // the first sighting, so the record is made once and the input is posted once.
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (!gated.gate.Waiting()) return;
      probe.stop();
      held.seen = true;
      held.sources = SourceNames();
      for (const auto& box : prompter.statusErrors) held.boxes.push_back(box.file);
      if (const QCursor* cursor = QApplication::overrideCursor()) held.cursor = cursor->shape();
      // Taken before the click is posted, so it includes the add's own question but not one the
      // click might cause.
      held.pictureQuestions = prompter.pictureQuestions.size();
      PostClick(*addButton, addButton->rect().center());
      PostClick(*pages->tabBar(), pages->tabBar()->tabRect(1).center());
      QCoreApplication::postEvent(
          pages, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier));
      QCoreApplication::postEvent(window.get(), new QCloseEvent);
      // Paints from before the hold do not count; the update below asks for a fresh one.
      counter.paints = 0;
      window->update();
      // The 50 ms leave time for the posted input and the paint to be handled with the file still
      // held, far inside the gate's 5 s.
      QTimer::singleShot(50, [&] {
        held.timerFired = true;
        held.paints = counter.paints;
        gated.gate.Open();
      });
    });
    probe.start();
    if (c.heldInCount) prompter.insertPositionAnswers.push_back(kInsertAfter);
    if (c.way == Way::kAddButton) {
      prompter.pictureAnswers.push_back(files);
      addButton->click();
    } else {
      window->OpenFiles(files);
    }
    probe.stop();
    // Delivers whatever is still queued, so input that was only postponed would take effect before
    // the checks.
    QCoreApplication::processEvents();

    EXPECT_TRUE(held.seen);
    EXPECT_FALSE(gated.gate.TimedOut());
    EXPECT_TRUE(held.timerFired);
    EXPECT_GT(held.paints, 0);
    EXPECT_EQ(held.cursor, Qt::WaitCursor);
    EXPECT_EQ(held.sources, c.inWhileHeld);
    EXPECT_EQ(held.boxes.size(), c.boxesWhileHeld);
    if (!held.boxes.empty()) {
      EXPECT_EQ(held.boxes[0].filename(), "b.gif");
    }

    EXPECT_EQ(SourceNames(), c.inAfter);
    EXPECT_EQ(prompter.statusErrors.size(), 1U);
    if (!prompter.statusErrors.empty()) {
      EXPECT_EQ(prompter.statusErrors[0].file.filename(), "b.gif");
    }
    // One more question would mean the click got through; another page, the tab click or Ctrl+Tab;
    // an end question, the close event.
    EXPECT_EQ(prompter.pictureQuestions.size(), held.pictureQuestions);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(prompter.endQuestions.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window->removeEventFilter(&counter);
    EXPECT_TRUE(Close(Answer::Ok));
  }
}

}  // namespace
}  // namespace dw

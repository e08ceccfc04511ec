#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QSlider>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/BmpFixture.h"
#include "tests/support/FifoWatch.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// The window in English, with one picture added already.
class InputErrorsTest : public WindowTest {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(DOTWRIGHT_BUILD_DATA_DIR) / "dotwright-en.MSG", CatalogFile());
    Open();
    AddInputs({WriteGreyBmp(programFolder_.Path(), "good.bmp", 8, 6, 10)});
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  fs::path Write(const char* name, const std::vector<std::uint8_t>& bytes) const {
    WriteBytes(programFolder_ / name, std::string(bytes.begin(), bytes.end()));
    return programFolder_ / name;
  }

  std::vector<std::string> SourceNames() const {
    std::vector<std::string> names;
    for (const TFrameData& source : window->FrameControl.Sources()) {
      names.push_back(source.fileName.filename().string());
    }
    return names;
  }
};

// Each file that is not added shows the box naming it with the text of its
// own cause, never one of the device files' texts, and the store keeps what
// it held.
TEST_F(InputErrorsTest, EachRefusedFileShowsTheTextOfItsCause) {
  const std::string text = "a list of things to do\n";
  std::vector<std::uint8_t> photo =
      test::MakeJpeg(test::BusyPicture(64, 48), test::JpegKind::Baseline);
  photo.resize(200);
  test::BmpLayout huge{.width = 20000, .height = 1, .bits = 24};
  huge.pixels.assign(20000, 0x808080);
  test::BmpLayout jpegInBmp{.width = 2, .height = 1, .bits = 24, .compression = 4};
  jpegInBmp.pixels.assign(2, 0);
  struct Case {
    fs::path file;
    int status;
    std::string shown;
  };
  const Case cases[] = {
      {programFolder_ / "missing.jpg", 1,
       "The file does not exist, is not a regular file or cannot be read."},
      {Write("x.gif", {text.begin(), text.end()}), 2, "The file is not a picture or video."},
      {Write("cut.jpeg", photo), 3, "The picture or video is damaged or cut short."},
      {Write("huge.bmp", test::MakeBmp(huge)), 4,
       "The picture is beyond the limits read here: at most 16384 dots a side and 100 million "
       "dots, files of up to 512 MB, JPEGs of up to 100 scans."},
      {Write("jpeg-in.bmp", test::MakeBmp(jpegInBmp)), 5,
       "This kind of picture or video cannot be decoded."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    prompter.statusErrors.clear();
    AddInputs({c.file}, kInsertAfter);
    ASSERT_EQ(prompter.statusErrors.size(), 1U);
    EXPECT_EQ(prompter.statusErrors[0].status, c.status);
    EXPECT_EQ(prompter.statusErrors[0].text,
              "This file could not be added: " + c.file.string() + "\r\n" + c.shown);
    EXPECT_EQ(prompter.statusErrors[0].window, window.get());
    EXPECT_EQ(SourceNames(), std::vector<std::string>{"good.bmp"});
  }
}

// Among several files, the one that cannot be added is named with its cause;
// the others before and after it are added.
TEST_F(InputErrorsTest, AFileAmongSeveralThatCannotBeAddedIsNamedAndTheOthersAreAdded) {
  const std::string text = "a list of things to do\n";
  const fs::path list = Write("b-list.png", {text.begin(), text.end()});
  AddInputs({WriteGreyBmp(programFolder_.Path(), "c.bmp", 8, 6, 30), list,
             WriteGreyBmp(programFolder_.Path(), "a.bmp", 8, 6, 20)},
            kInsertAfter);
  ASSERT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(prompter.statusErrors[0].file, list);
  EXPECT_EQ(prompter.statusErrors[0].text, "This file could not be added: " + list.string() +
                                               "\r\nThe file is not a picture or video.");
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"good.bmp", "a.bmp", "c.bmp"}));
}

// The files are read on the window's thread: a busy cursor shows while they
// are, the arrow over a box that waits for the user, and the window's own
// cursor again once the add has ended.
TEST_F(InputErrorsTest, TheCursorIsBusyWhileFilesAreAddedButNotOverAnErrorBox) {
  std::vector<std::optional<Qt::CursorShape>> whileShown;
  QObject::connect(Child<QSlider>(*window, "tbInFrame"), &QSlider::valueChanged, [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    whileShown.push_back(cursor == nullptr ? std::nullopt : std::optional(cursor->shape()));
  });
  const std::string text = "a list of things to do\n";
  const fs::path list = Write("list.png", {text.begin(), text.end()});
  AddInputs({WriteGreyBmp(programFolder_.Path(), "c.bmp", 8, 6, 30), list}, kInsertAfter);
  ASSERT_FALSE(whileShown.empty());
  for (const std::optional<Qt::CursorShape>& shape : whileShown) {
    EXPECT_EQ(shape, Qt::WaitCursor);
  }
  ASSERT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(prompter.statusErrors[0].cursor, Qt::ArrowCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A named pipe under each name the add button takes is refused at once,
// without being opened: opening one would wait for a writer forever.
TEST_F(InputErrorsTest, APipeIsRefusedWithoutWaitingForIt) {
  for (const char* name : {"pipe.jpg", "pipe.png", "pipe.bmp", "pipe.avi", "pipe.jpeg"}) {
    SCOPED_TRACE(name);
    const test::FifoWatch pipe(programFolder_ / name);
    ASSERT_TRUE(pipe.Made());
    prompter.statusErrors.clear();
    AddInputs({programFolder_ / name}, kInsertAfter);
    ASSERT_EQ(prompter.statusErrors.size(), 1U);
    EXPECT_EQ(prompter.statusErrors[0].status, 1);
    EXPECT_FALSE(pipe.Opened());
    EXPECT_EQ(SourceNames(), std::vector<std::string>{"good.bmp"});
  }
}

}  // namespace
}  // namespace dw

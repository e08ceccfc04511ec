#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/NumberField.h"
#include "edit/ui/FrameStrip.h"
#include "input/ui/InputPage.h"
#include "shell/ui/FileDialogs.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/JpegFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/InputFiles.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// Files named on the command line, opened in the real window as the program
// opens them once it is shown.
class CommandLineFiles : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  fs::path File(const char* name) const { return files_.Path() / name; }

  // A flat grey JPEG as libjpeg writes it.
  fs::path Jpeg(const char* name, std::uint8_t grey) const {
    const std::vector<std::uint8_t> bytes =
        test::MakeJpeg(test::PlainPicture(40, 30, {grey, grey, grey}), test::JpegKind::Baseline);
    WriteBytes(File(name), std::string(bytes.begin(), bytes.end()));
    return File(name);
  }

  std::vector<std::string> SourceNames() const {
    std::vector<std::string> names;
    for (const TFrameData& source : window->FrameControl.Sources()) {
      names.push_back(source.fileName.filename().string());
    }
    return names;
  }

  int Shown() const { return Child<QSlider>(*window, "tbOutPre")->value(); }

  void ExpectNoQuestion() const {
    EXPECT_TRUE(prompter.openFileQuestions.empty());
    EXPECT_TRUE(prompter.pictureQuestions.empty());
    EXPECT_TRUE(prompter.insertQuestions.empty());
  }

  // Drags `data` over the window and drops it there, as a file manager does;
  // whether the window took the drag and the drop.
  std::pair<bool, bool> Drop(const QMimeData& data) { return DropOn(*window, data); }
  std::pair<bool, bool> DropOn(QWidget& target, const QMimeData& data) {
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
  }

  test::TempDir files_;
};

std::unique_ptr<QMimeData> FileUrls(const std::vector<fs::path>& files) {
  QList<QUrl> urls;
  for (const fs::path& file : files) urls.append(QUrl::fromLocalFile(ToQString(file)));
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  return data;
}

TEST_F(CommandLineFiles, DeviceFilesLoadAtTheEndAndTheOthersAreAddedSorted) {
  WriteDeviceFile(File("three.qma"), {0, 1, 2}, 0x27);
  // The kind goes by the extension without regard to case, as the open
  // button's reader judges it.
  WriteDeviceFile(File("one.QML"), {3});
  std::vector<fs::path> given = {Jpeg("z.jpg", 200), File("three.qma"), File("one.QML")};
  const bool video = test::EncoderAvailable("ffv1");
  if (video) {
    ASSERT_TRUE(test::WriteMedia(File("clip.mkv"), {.frames = 5}));
    given.push_back(File("clip.mkv"));
  }

  window->OpenFiles(given);
  ExpectNoQuestion();
  EXPECT_TRUE(prompter.statusErrors.empty());

  // The device files in the order given, the last frame shown.
  ASSERT_EQ(window->Output.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(i)), Dots(DeviceFrame(i))) << i;
  }
  EXPECT_EQ(Shown(), 4);
  EXPECT_EQ(Child<NumberField>(*window, "OutPreFrm")->text(), QStringLiteral("4"));
  EXPECT_EQ(window->DirImg, files_.Path());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbFSave")->isEnabled());
  // The load applied the effects page's choice, as the button's does.
  EXPECT_EQ(window->Output.History().Count(), 1);

  // The inputs sorted and added after each other; the last one added shows.
  if (video) {
    EXPECT_EQ(SourceNames(), (std::vector<std::string>{"clip.mkv", "z.jpg"}));
    EXPECT_EQ(window->FrameControl.TotalFrames(), 6);
  } else {
    EXPECT_EQ(SourceNames(), std::vector<std::string>{"z.jpg"});
  }
  EXPECT_EQ(Child<QSlider>(*window, "tbInFrame")->maximum(), window->FrameControl.TotalFrames());
  EXPECT_EQ(Child<QSlider>(*window, "tbInFrame")->value(), window->FrameControl.TotalFrames());
  EXPECT_NEAR(ShownGrey(*window), 200, 2);
  EXPECT_EQ(window->DirPicIn, files_.Path());
  EXPECT_TRUE(Child<QToolButton>(*window, "abbDelPic")->isEnabled());
}

// Opened into a window that holds frames and inputs already: no question for
// a device file, which goes to the end; the add asks where its files go.
TEST_F(CommandLineFiles, IntoAFilledWindowOnlyTheAddAsksItsQuestion) {
  AddOutputFrames(*window, 4, 10);
  Child<QSlider>(*window, "tbOutPre")->setValue(2);
  AddInputs({WriteGreyBmp(programFolder_.Path(), "m.bmp", 8, 6, 50)});
  WriteDeviceFile(File("two.qma"), {1, 2});
  prompter.insertPositionAnswers.push_back(kInsertBefore);

  window->OpenFiles({File("two.qma"), WriteGreyBmp(files_.Path(), "b.bmp", 8, 6, 90),
                     WriteGreyBmp(files_.Path(), "a.bmp", 8, 6, 70)});
  EXPECT_TRUE(prompter.statusErrors.empty());
  ASSERT_EQ(prompter.insertQuestions.size(), 1U);
  EXPECT_EQ(prompter.insertQuestions[0].count, 2);
  ASSERT_EQ(window->Output.Count(), 6);
  EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(4)), Dots(DeviceFrame(1)));
  EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(5)), Dots(DeviceFrame(2)));
  EXPECT_EQ(Shown(), 6);
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"a.bmp", "b.bmp", "m.bmp"}));
}

TEST_F(CommandLineFiles, FailuresShowTheButtonsStatusesAndTheOtherFilesStillOpen) {
  WriteDeviceFile(File("good.qma"), {0, 1});
  WriteBytes(File("damaged.qml"), "qm");
  WriteBytes(File("text.png"), "not a picture");
  window->OpenFiles({File("missing.qma"), File("damaged.qml"), File("good.qma"), File("text.png"),
                     Jpeg("fine.jpg", 120)});
  ExpectNoQuestion();
  // The open button's statuses for the device files, in the order given.
  ASSERT_EQ(prompter.statusErrors.size(), 3U);
  EXPECT_EQ(prompter.statusErrors[0].status, 7);
  EXPECT_EQ(prompter.statusErrors[1].status, 4);
  EXPECT_EQ(window->Output.Count(), 2);
  EXPECT_EQ(SourceNames(), std::vector<std::string>{"fine.jpg"});

  // The add button gives the unreadable picture the same status.
  const int addStatus = prompter.statusErrors[2].status;
  EXPECT_NE(addStatus, 0);
  prompter.statusErrors.clear();
  AddInputs({File("text.png")});
  ASSERT_EQ(prompter.statusErrors.size(), 1U);
  EXPECT_EQ(prompter.statusErrors[0].status, addStatus);
}

// Device files past the 90-frame limit give what room is left, as loading
// into a nearly full list does.
TEST_F(CommandLineFiles, TheNinetyFrameLimitHolds) {
  std::vector<int> tags(60);
  for (int i = 0; i < 60; ++i) tags[static_cast<std::size_t>(i)] = i;
  WriteDeviceFile(File("first.qma"), tags);
  WriteDeviceFile(File("second.qma"), tags);
  window->OpenFiles({File("first.qma"), File("second.qma")});
  EXPECT_TRUE(prompter.statusErrors.empty());
  ASSERT_EQ(window->Output.Count(), 90);
  EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(60)), Dots(DeviceFrame(0)));
  EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(89)), Dots(DeviceFrame(29)));
  EXPECT_EQ(Shown(), 90);
  EXPECT_FALSE(Child<QToolButton>(*window, "abbFLoad")->isEnabled());
}

// Dropped files open as named ones do, device files too in the order of
// their names, whatever order the file manager hands them over in.
TEST_F(CommandLineFiles, DroppedFilesOpenAsNamedOnesInTheOrderOfTheirNames) {
  AddOutputFrames(*window, 2, 10);
  WriteDeviceFile(File("B.qma"), {1, 2});
  WriteDeviceFile(File("a.qml"), {3});
  const auto data = FileUrls({Jpeg("z.jpg", 200), File("B.qma"),
                              WriteGreyBmp(files_.Path(), "m.bmp", 8, 6, 90), File("a.qml")});
  EXPECT_EQ(Drop(*data), std::pair(true, true));
  ExpectNoQuestion();
  EXPECT_TRUE(prompter.statusErrors.empty());
  ASSERT_EQ(window->Output.Count(), 5);
  // After the two frames held: a.qml's, then B.qma's two, without regard to case.
  const int tags[] = {3, 1, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Dots(window->Output.Device().BitmapListItem(i + 2)), Dots(DeviceFrame(tags[i]))) << i;
  }
  EXPECT_EQ(Shown(), 5);
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"m.bmp", "z.jpg"}));
}

// The edit boxes take dropped text as their own, but dropped files open as
// anywhere else on the window.
TEST_F(CommandLineFiles, FilesDroppedOnAnEditBoxOpenToo) {
  auto* memo = Child<QPlainTextEdit>(*window, "Memo1");
  auto* number = Child<QLineEdit>(*window, "OutPreFrm");
  const std::pair<QWidget*, const char*> boxes[] = {{memo->viewport(), "a.bmp"}, {number, "b.bmp"}};
  // The second file asks where it goes.
  prompter.insertPositionAnswers.push_back(kInsertAfter);
  for (const auto& [box, name] : boxes) {
    SCOPED_TRACE(name);
    const auto data = FileUrls({WriteGreyBmp(files_.Path(), name, 8, 6, 90)});
    data->setText(QString::fromLatin1(name));
    EXPECT_EQ(DropOn(*box, *data), std::pair(true, true));
  }
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_TRUE(memo->toPlainText().isEmpty());

  QMimeData text;
  text.setText(QStringLiteral("Hello"));
  DropOn(*memo->viewport(), text);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("Hello"));
}

// Text, a web address or a picture's bytes are no files: the window takes
// no such drag and a drop of it changes nothing.
TEST_F(CommandLineFiles, ADropOfAnythingButFilesDoesNothing) {
  AddOutputFrames(*window, 2);
  // The text names a file that exists.
  QMimeData text;
  text.setText(QString::fromStdString(Jpeg("z.jpg", 200).string()));
  QMimeData web;
  web.setUrls({QUrl(QStringLiteral("https://example.org/picture.jpg"))});
  QMimeData picture;
  picture.setImageData(QImage(8, 8, QImage::Format_RGB32));
  for (const QMimeData* data : {&text, &web, &picture}) {
    EXPECT_EQ(Drop(*data), std::pair(false, false)) << data->formats().join(u' ').toStdString();
  }
  ExpectNoQuestion();
  EXPECT_TRUE(prompter.statusErrors.empty());
  EXPECT_EQ(window->Output.Count(), 2);
  EXPECT_TRUE(window->FrameControl.Sources().empty());
}

}  // namespace
}  // namespace dw

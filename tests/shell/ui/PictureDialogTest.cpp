/*
 * Tests the picture-choosing dialogs by writing small PNG, BMP and AVI files into a temporary
 * folder, telling a dialog that one is selected, and reading pixels from a grab of its preview
 * square. MarkedPng, MarkedBmp and PlainAvi make the inputs, and the Expect helpers build on
 * ExpectFramedGrey to tell a drawn picture from the two diagonals of an empty preview. Preview
 * tests select a file without showing the dialog, because showing it clears the preview. The later
 * tests check how a request configures the dialog and what ChoosePictures returns, from both the
 * real and the scripted prompter.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLineEdit>
#include <QSplitter>
#include <cstdint>
#include <fstream>
#include <vector>

#include "shell/ui/FileDialogs.h"
#include "shell/ui/QtPrompter.h"
#include "shell/ui/Sextdlgs.h"
#include "tests/support/AviFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/PngFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/ModalDriver.h"
#include "tests/support/ui/ScriptedPrompter.h"

namespace dw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// qRgb sets the alpha to 255, as in the values QImage::pixel gives for an opaque grab, so the two
// compare directly.
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
// Each of the three picture colours is strongest in a different channel. If red and blue were
// swapped, the body would become (60, 30, 200), which still differs from the bottom right mark.
const Rgb kBody{200, 30, 60};
const Rgb kTopLeft{10, 200, 10};
const Rgb kBottomRight{10, 10, 200};

QRgb ToQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// dialog opens it. A file that already has this name is replaced.
void Write(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A picture of one colour with `mark` × `mark` pixels marked at its top left
// and bottom right corners, so that a shifted or flipped drawing shows. A
// stretched picture needs a mark that shrinking cannot skip.
Rgb MarkedPixel(int x, int y, int width, int height, int mark) {
  // The top left mark is tested first and wins where the marks would overlap. In a 100 × 50
  // picture with a mark of 1, the marked pixels are (0, 0) and (99, 49).
  if (x < mark && y < mark) return kTopLeft;
  if (x >= width - mark && y >= height - mark) return kBottomRight;
  return kBody;
}

// A mark of one pixel is enough here, because these pictures fit the square and are drawn pixel
// for pixel.
Bytes MarkedPng(int width, int height) {
  test::PngLayout written;
  written.width = width;
  written.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = MarkedPixel(x, y, width, height, 1);
      written.samples.insert(written.samples.end(), {c.r, c.g, c.b});
    }
  }
  return test::MakePng(written);
}

// For the stretched cases.
Bytes MarkedBmp(int width, int height) {
  test::BmpLayout written;
  written.width = width;
  written.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Halving 240 pixels to 120 turns the 2 × 2 mark into a single pixel, which is still there
      // for ExpectPicture to find at the corner.
      const Rgb c = MarkedPixel(x, y, width, height, 2);
      // Packs red into the highest of three bytes and blue into the lowest, so the body colour
      // becomes 0xC81E3C.
      written.pixels.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    }
  }
  return test::MakeBmp(written);
}

// An AVI of uncompressed 24-bit frames, each of one colour.
Bytes PlainAvi(int width, int height, const std::vector<Rgb>& frames) {
  test::AviLayout written;
  written.width = width;
  written.height = height;
  test::AviStreamLayout video;
  // Rows of an uncompressed bitmap are padded to a multiple of 4 bytes: a width of 8 needs 24
  // bytes and no padding, while a width of 5 needs 15 and takes 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  for (const Rgb c : frames) {
    Bytes chunk(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Pixels are stored blue, green, red. The order of the rows does not matter, since a whole
        // frame has one colour.
        std::uint8_t* pixel = &chunk[static_cast<std::size_t>(y) * stride + x * 3];
        pixel[0] = c.b;
        pixel[1] = c.g;
        pixel[2] = c.r;
      }
    }
    video.frames.push_back(std::move(chunk));
  }
  written.streams.push_back(std::move(video));
  return test::MakeAvi(written).bytes;
}

// Grabbing renders the widget into an image without the dialog being on screen, so a test can
// select a file and look at the result at once.
QImage Square(const TOpenPictDlg& dialog) { return dialog.PaintBox->grab().toImage(); }

// Checks what a picture and the diagonals have in common: a black outline one pixel wide, and grey
// just inside it. The inner points lie within the 4-pixel margin, so even a picture stretched to
// 120 × 120 leaves them grey. A wrong size ends this helper only; its caller carries on.
void ExpectFramedGrey(const QImage& square) {
  ASSERT_EQ(square.size(), QSize(128, 128));
  for (const QPoint edge : {QPoint(0, 0), QPoint(127, 0), QPoint(0, 127), QPoint(127, 127),
                            QPoint(64, 0), QPoint(0, 100), QPoint(127, 30), QPoint(90, 127)}) {
    EXPECT_EQ(square.pixel(edge), kBlack) << edge.x() << ", " << edge.y();
  }
  for (const QPoint inside : {QPoint(1, 20), QPoint(20, 2), QPoint(126, 60), QPoint(60, 126)}) {
    EXPECT_EQ(square.pixel(inside), kGrey) << inside.x() << ", " << inside.y();
  }
}

// The diagonals run where x equals y and where x + y is 128, as at (118, 10). The point (11, 10),
// one pixel beside the first, must stay grey, so a thicker line fails.
void ExpectDiagonals(const QImage& square) {
  ExpectFramedGrey(square);
  for (const QPoint on :
       {QPoint(10, 10), QPoint(64, 64), QPoint(100, 100), QPoint(118, 10), QPoint(10, 118)}) {
    EXPECT_EQ(square.pixel(on), kBlack) << on.x() << ", " << on.y();
  }
  for (const QPoint off : {QPoint(64, 20), QPoint(20, 64), QPoint(11, 10), QPoint(64, 110)}) {
    EXPECT_EQ(square.pixel(off), kGrey) << off.x() << ", " << off.y();
  }
}

// The marked picture drawn over `at`, with grey around it.
void ExpectPicture(const QImage& square, QRect at) {
  ExpectFramedGrey(square);
  // QRect's right and bottom are the last pixels inside it, so the marks sit exactly on these
  // corners. The two unmarked corners must show the body colour, which catches a mirrored picture.
  EXPECT_EQ(square.pixel(at.topLeft()), ToQRgb(kTopLeft));
  EXPECT_EQ(square.pixel(at.bottomRight()), ToQRgb(kBottomRight));
  EXPECT_EQ(square.pixel(at.center()), ToQRgb(kBody));
  EXPECT_EQ(square.pixel(at.right(), at.top()), ToQRgb(kBody));
  EXPECT_EQ(square.pixel(at.left(), at.bottom()), ToQRgb(kBody));
  for (const QPoint outside : {at.topLeft() - QPoint(1, 0), at.topLeft() - QPoint(0, 1),
                               at.bottomRight() + QPoint(1, 0), at.bottomRight() + QPoint(0, 1)}) {
    if (outside.x() < 4 || outside.y() < 4) continue;  // the square's margin, checked above
    EXPECT_EQ(square.pixel(outside), kGrey) << outside.x() << ", " << outside.y();
  }
}

class PictureDialogs : public testing::Test {
 protected:
  // Returns the full path of the written file, ready to pass to Select.
  QString Fixture(const char* name, const Bytes& bytes) {
    Write(folder / name, bytes);
    return ToQString(folder / name);
  }
  // Emits the signal the file dialog sends when the current file changes, so no visible file list
  // or mouse input is needed.
  static void Select(TOpenPictDlg& dialog, const QString& file) {
    emit dialog.currentChanged(file);
  }

  test::TempDir folder;
};

TEST_F(PictureDialogs, PutThePreviewAreaRightOfTheStandardControls) {
  SPictureDialog dialog(nullptr);
  // The preview is added to Qt's own widget dialog; a native one has no child widgets to find or
  // place.
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  for (const char* name : {"PicturePanel", "PictureLabel", "PaintPanel", "PaintBox", "IsShowChk"}) {
    EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
  }
  EXPECT_EQ(dialog.PictureLabel->text(), QString());
  EXPECT_EQ(dialog.PictureLabel->height(), 23);
  EXPECT_EQ(dialog.IsShowChk->text(), QStringLiteral("Preview(&V)"));
  EXPECT_TRUE(dialog.IsShowChk->isChecked());
  // The plain dialog starts with its box off, unlike SPictureDialog, so tests of it have to check
  // the box first.
  EXPECT_FALSE(TOpenPictDlg(nullptr).IsShowChk->isChecked());

  // Positions are read after showing, once the layout has placed the widgets. They are mapped to
  // the dialog, because the widgets have different parents.
  dialog.show();
  // Qt gives this object name to the splitter that holds the side bar and the file list.
  const auto* files = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  ASSERT_NE(files, nullptr);
  ASSERT_TRUE(files->isVisible());
  const QRect area(dialog.PicturePanel->mapTo(&dialog, QPoint(0, 0)), dialog.PicturePanel->size());
  EXPECT_GT(area.left(), files->mapTo(&dialog, QPoint(files->width(), 0)).x());
  EXPECT_EQ(area.width(), 140);
  EXPECT_GE(area.height(), 184);
  // The whole square is visible, between the label and the check box.
  const QRect box(dialog.PaintBox->mapTo(&dialog, QPoint(0, 0)), dialog.PaintBox->size());
  EXPECT_EQ(box.size(), QSize(128, 128));
  EXPECT_TRUE(area.contains(box));
  EXPECT_GE(box.top(), dialog.PictureLabel->mapTo(&dialog, QPoint(0, 23)).y());
  EXPECT_LE(box.bottom(), dialog.IsShowChk->mapTo(&dialog, QPoint(0, 0)).y());
  dialog.hide();
}

TEST_F(PictureDialogs, DrawASmallPictureUnscaledInTheMiddle) {
  SPictureDialog dialog(nullptr);
  Select(dialog, Fixture("wide.png", MarkedPng(100, 50)));
  // Centred in 128 × 128, the left edge is (128 - 100) / 2 = 14 and the top edge (128 - 50) / 2 =
  // 39.
  ExpectPicture(Square(dialog), QRect(14, 39, 100, 50));
  // The last pixel written out as numbers: 14 + 100 - 1 = 113 and 39 + 50 - 1 = 88.
  EXPECT_EQ(Square(dialog).pixel(113, 88), ToQRgb(kBottomRight));
}

TEST_F(PictureDialogs, StretchALargePictureFromTheTopLeftCorner) {
  struct Case {
    const char* name;
    int width;
    int height;
    QRect at;
  };
  // The longer side shrinks to 120, the square less a 4-pixel margin on both sides, and the other
  // side keeps the ratio: 240 × 120 is halved to 120 × 60. The result starts at (4, 4) and is not
  // centred.
  const Case cases[] = {
      {"wide.bmp", 240, 120, QRect(4, 4, 120, 60)},
      {"tall.bmp", 120, 240, QRect(4, 4, 60, 120)},
      {"square.bmp", 200, 200, QRect(4, 4, 120, 120)},
  };
  SPictureDialog dialog(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(dialog, Fixture(c.name, MarkedBmp(c.width, c.height)));
    ExpectPicture(Square(dialog), c.at);
  }
}

TEST_F(PictureDialogs, ShowTheFirstFrameOfAVideo) {
  const Rgb first{250, 120, 0};
  // The later frames have other colours, so showing the wrong one fails.
  const Bytes avi = PlainAvi(8, 4, {first, {0, 0, 255}, {0, 255, 0}});
  // FFmpeg's loader reads what the program's decoders do not take by name.
  for (const char* name : {"clip.avi", "clip.video"}) {
    SCOPED_TRACE(name);
    SPictureDialog dialog(nullptr);
    Select(dialog, Fixture(name, avi));
    const QImage square = Square(dialog);
    ExpectFramedGrey(square);
    // The 8 × 4 frame is centred unscaled, covering x from 60 to 67 and y from 62 to 65. Two
    // opposite corners are checked, then a point just outside each.
    EXPECT_EQ(square.pixel(60, 62), ToQRgb(first));
    EXPECT_EQ(square.pixel(67, 65), ToQRgb(first));
    EXPECT_EQ(square.pixel(59, 62), kGrey);
    EXPECT_EQ(square.pixel(68, 66), kGrey);
  }
}

TEST_F(PictureDialogs, ShowTheDiagonalsWhenThereIsNothingToShow) {
  const QString png = Fixture("wide.png", MarkedPng(100, 50));
  const QString noise = Fixture("noise.png", Bytes(64, 0x5A));
  SPictureDialog dialog(nullptr);
  // A dialog with nothing selected yet already shows the diagonals.
  ExpectDiagonals(Square(dialog));

  // A good picture comes before each bad selection, so the diagonals prove that the old preview
  // was removed and not just that none was ever loaded.
  Select(dialog, png);
  Select(dialog, ToQString(folder / "missing.png"));
  EXPECT_TRUE(dialog.PreviewPicture().isNull());
  ExpectDiagonals(Square(dialog));

  Select(dialog, png);
  Select(dialog, noise);
  ExpectDiagonals(Square(dialog));

  Select(dialog, png);
  // A folder can become the current entry too, and has no picture to show.
  Select(dialog, ToQString(folder.Path()));
  ExpectDiagonals(Square(dialog));
}

TEST_F(PictureDialogs, TurnThePreviewOffAndOnAgain) {
  const QString png = Fixture("wide.png", MarkedPng(100, 50));
  const QString avi = Fixture("clip.avi", PlainAvi(8, 4, {{250, 120, 0}}));
  SPictureDialog dialog(nullptr);
  Select(dialog, png);
  dialog.IsShowChk->click();
  ExpectDiagonals(Square(dialog));
  // Checking the box again brings the picture back without a new selection.
  dialog.IsShowChk->click();
  ExpectPicture(Square(dialog), QRect(14, 39, 100, 50));

  // A selection made while the box is off is read by Qt's loader, which
  // takes no videos.
  dialog.IsShowChk->setChecked(false);
  Select(dialog, avi);
  ExpectDiagonals(Square(dialog));
  dialog.IsShowChk->setChecked(true);
  ExpectDiagonals(Square(dialog));
  dialog.IsShowChk->setChecked(false);
  Select(dialog, png);
  dialog.IsShowChk->setChecked(true);
  ExpectPicture(Square(dialog), QRect(14, 39, 100, 50));
}

// The same AVI that SPictureDialog previews must leave this dialog with the diagonals, even
// straight after a picture that loaded.
TEST_F(PictureDialogs, ThePlainDialogReadsWithQtsLoaderAlone) {
  TOpenPictDlg dialog(nullptr);
  dialog.IsShowChk->setChecked(true);
  Select(dialog, Fixture("wide.png", MarkedPng(100, 50)));
  ExpectPicture(Square(dialog), QRect(14, 39, 100, 50));
  Select(dialog, Fixture("clip.avi", PlainAvi(8, 4, {{250, 120, 0}})));
  ExpectDiagonals(Square(dialog));
}

// The selection is made before the dialog is shown, and the assertion confirms that there was a
// preview to clear.
TEST_F(PictureDialogs, ShowingTheDialogClearsThePreview) {
  SPictureDialog dialog(nullptr);
  Select(dialog, Fixture("wide.png", MarkedPng(100, 50)));
  ASSERT_FALSE(dialog.PreviewPicture().isNull());
  dialog.show();
  EXPECT_TRUE(dialog.PreviewPicture().isNull());
  dialog.hide();
}

// Labels and patterns alternate, separated by bars, with semicolons between the patterns of one
// entry. The dialog must turn each pair into one Qt filter, with the patterns in brackets after
// the label and spaces between them.
const char kPictureFilter[] = "Pictures(*.jpg,*.png)|*.jpg;*.png|Videos(*.avi)|*.avi";

// The values are given by position: Folder, Title, CheckCaption, Filter.
PictureDialogRequest Request(const std::filesystem::path& folder) {
  return {folder, "Add pictures", "Show", kPictureFilter};
}

TEST_F(PictureDialogs, AreSetUpFromTheRequest) {
  const auto dialog = PictureDialog(nullptr, Request(folder.Path()));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add pictures"));
  EXPECT_EQ(dialog->IsShowChk->text(), QStringLiteral("Show"));
  EXPECT_TRUE(dialog->IsShowChk->isChecked());
  EXPECT_EQ(dialog->nameFilters(),
            QStringList({QStringLiteral("Pictures(*.jpg,*.png) (*.jpg *.png)"),
                         QStringLiteral("Videos(*.avi) (*.avi)")}));
  // Each entry shows its label alone.
  EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
  EXPECT_EQ(dialog->directory().absolutePath(), ToQString(folder.Path()));
  EXPECT_FALSE(dialog->isSizeGripEnabled());
}

TEST_F(PictureDialogs, GiveEveryChosenFileOrNothing) {
  // The files must exist, because the dialog accepts existing files only.
  Fixture("a.png", MarkedPng(2, 2));
  Fixture("b.png", MarkedPng(2, 2));
  QtPrompter prompter;
  {
    // The driver is set up before ChoosePictures, which does not return until the dialog has been
    // answered. Its scope ends before the second driver is made, so the accepting callback cannot
    // answer the second dialog.
    ModalDriver driver([](QWidget& modal) {
      if (auto* dialog = As<SPictureDialog>(modal)) {
        // Qt's file name field takes several names when each is in quotes, and resolves them
        // against the dialog's folder.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("\"a.png\" \"b.png\""));
        // QFileDialog makes accept protected, but it is public in QDialog. The call is virtual, so
        // the file dialog's own version still runs and checks the names.
        static_cast<QDialog*>(dialog)->accept();
      }
    });
    const auto chosen = prompter.ChoosePictures(nullptr, Request(folder.Path()));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (std::vector<std::filesystem::path>{folder / "a.png", folder / "b.png"}));
  }
  ModalDriver driver([](QWidget& modal) {
    if (auto* dialog = As<SPictureDialog>(modal)) dialog->reject();
  });
  // Cancelling gives no value at all, as distinct from an empty list.
  EXPECT_EQ(prompter.ChoosePictures(nullptr, Request(folder.Path())), std::nullopt);
}

TEST(ScriptedPictureDialog, RecordsTheRequestAndAnswersFromItsQueue) {
  ScriptedPrompter scripted;
  // Calls go through the interface, as they would from code that does not know which prompter it
  // has.
  Prompter& prompter = scripted;
  const std::vector<std::filesystem::path> files{"/pictures/a.jpg", "/pictures/b.avi"};
  // One answer is used per call, in order: the files first, then a cancelled dialog. The paths
  // need not exist.
  scripted.pictureAnswers = {files, std::nullopt};
  EXPECT_EQ(prompter.ChoosePictures(nullptr, Request("/pictures")), files);
  EXPECT_EQ(prompter.ChoosePictures(nullptr, Request("/videos")), std::nullopt);
  // Asserted, not just expected, because the lines below index both entries.
  ASSERT_EQ(scripted.pictureQuestions.size(), 2U);
  const PictureDialogRequest& asked = scripted.pictureQuestions[0].request;
  EXPECT_EQ(asked.Folder, "/pictures");
  EXPECT_EQ(asked.Title, "Add pictures");
  EXPECT_EQ(asked.CheckCaption, "Show");
  EXPECT_EQ(asked.Filter, kPictureFilter);
  EXPECT_EQ(scripted.pictureQuestions[1].request.Folder, "/videos");
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "core/ui/NumberField.h"
#include "core/ui/UpDown.h"

namespace dw {
namespace {

// A number field tied to a track bar of 1..12 at 5, or to an up-down, in
// an active window with a second field to move the focus to.
class NumberFieldTest : public testing::Test {
 protected:
  void Build(const NumberFieldOptions& options, QAbstractSlider* tied) {
    tied->setParent(&host_);
    field_ = new NumberField(options, tied, &host_);
    other_ = new QLineEdit(&host_);
    auto* layout = new QVBoxLayout(&host_);
    layout->addWidget(tied);
    layout->addWidget(field_);
    layout->addWidget(other_);
    host_.show();
    host_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    field_->setFocus();
    accepted_ = std::make_unique<QSignalSpy>(field_, &NumberField::accepted);
    exited_ = std::make_unique<QSignalSpy>(field_, &NumberField::exited);
  }

  QSlider* TrackBar() {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(1, 12);
    slider->setValue(5);
    return slider;
  }

  std::vector<int> Accepted() const {
    std::vector<int> values;
    for (const QList<QVariant>& call : *accepted_) values.push_back(call.front().toInt());
    return values;
  }

  void Leave() {
    other_->setFocus();
    QCoreApplication::processEvents();
  }

  QWidget host_;
  NumberField* field_ = nullptr;
  QLineEdit* other_ = nullptr;
  std::unique_ptr<QSignalSpy> accepted_;
  std::unique_ptr<QSignalSpy> exited_;
};

struct Typing {
  const char* keys;
  const char* shown;
};

TEST_F(NumberFieldTest, DigitFieldDropsOtherKeysAndClampsOnRelease) {
  const Typing cases[] = {
      {"7", "7"},      // within range: left as typed
      {"1a-2", "12"},  // letters and signs never reach the field
      {"99", "12"},    // cut to the track bar's maximum
      {"0", "1"},      // 0 becomes 1
      {"3 4", "12"},   // spaces are dropped too, and 34 is cut
  };
  Build(kFrameNumberField, TrackBar());
  for (const Typing& typing : cases) {
    SCOPED_TRACE(typing.keys);
    field_->clear();
    QTest::keyClicks(field_, QString::fromLatin1(typing.keys));
    EXPECT_EQ(field_->text().toStdString(), typing.shown);
  }
}

TEST_F(NumberFieldTest, BackspaceAndDeleteStillEdit) {
  Build(kFrameNumberField, TrackBar());
  QTest::keyClicks(field_, QStringLiteral("12"));
  QTest::keyClick(field_, Qt::Key_Backspace);
  EXPECT_EQ(field_->text(), "1");
  QTest::keyClick(field_, Qt::Key_Home);
  QTest::keyClick(field_, Qt::Key_Delete);
  EXPECT_EQ(field_->text(), "");
}

// Ctrl+A and Ctrl+C carry control characters, which are not typing; Ctrl+V
// would paste what the filter keeps out and stays dropped.
TEST_F(NumberFieldTest, SelectingAllAndCopyingWorkButPastingDoesNot) {
  Build(kFrameNumberField, TrackBar());
  QTest::keyClicks(field_, QStringLiteral("12"));
  QTest::keyClick(field_, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(field_->selectedText(), QStringLiteral("12"));
  QTest::keyClick(field_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
  // Typing replaces the selection.
  QTest::keyClicks(field_, QStringLiteral("7"));
  EXPECT_EQ(field_->text(), QStringLiteral("7"));

  QGuiApplication::clipboard()->setText(QStringLiteral("a9"));
  QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field_->text(), QStringLiteral("7"));
}

TEST_F(NumberFieldTest, ReportsEveryAcceptedNumberAsItIsTyped) {
  Build(kFrameNumberField, TrackBar());
  // "9" is accepted, "99" is out of range and is rewritten to 12, which is.
  QTest::keyClicks(field_, QStringLiteral("99"));
  EXPECT_EQ(Accepted(), (std::vector<int>{9, 12}));
  // Texts the program sets follow the same rule.
  field_->setText(QStringLiteral("0"));
  field_->setText(QStringLiteral("x3"));
  field_->setText(QString());
  field_->setText(QStringLiteral("4"));
  EXPECT_EQ(Accepted(), (std::vector<int>{9, 12, 4}));
  // A tied track bar is moved by the page, not by the field.
  EXPECT_EQ(field_->Tied()->value(), 5);
}

TEST_F(NumberFieldTest, LeavingRestoresAnUnusableEntryFromTheTrackBar) {
  const Typing cases[] = {{"", "5"}, {"40", "5"}, {"0", "5"}, {"2x", "5"}, {"8", "8"}};
  Build(kFrameNumberField, TrackBar());
  int left = 0;
  for (const Typing& entry : cases) {
    SCOPED_TRACE(entry.keys);
    field_->setFocus();
    field_->setText(QString::fromLatin1(entry.keys));
    Leave();
    EXPECT_EQ(field_->text().toStdString(), entry.shown);
    EXPECT_EQ(exited_->count(), ++left);
  }
}

TEST_F(NumberFieldTest, FontSizeFieldNeitherFiltersNorClampsButIsRestoredOnLeaving) {
  auto* upDown = new UpDown;
  upDown->setRange(10, 36);
  upDown->setValue(10);
  Build(kFontSizeField, upDown);
  EXPECT_EQ(field_->text(), "10");
  field_->clear();
  QTest::keyClicks(field_, QStringLiteral("4a"));
  EXPECT_EQ(field_->text(), "4a");
  field_->clear();
  QTest::keyClicks(field_, QStringLiteral("40"));
  EXPECT_EQ(field_->text(), "40");
  EXPECT_EQ(upDown->value(), 10);
  Leave();
  EXPECT_EQ(field_->text(), "10");
  EXPECT_EQ(field_->maxLength(), 3);
}

TEST_F(NumberFieldTest, UpDownBuddyTakesAcceptedNumbersAndWritesItsSteps) {
  auto* upDown = new UpDown;
  upDown->setRange(1, 90);
  upDown->setValue(30);
  Build(kFrameNumberField, upDown);
  EXPECT_EQ(field_->text(), "30");
  field_->clear();
  QTest::keyClicks(field_, QStringLiteral("95"));
  EXPECT_EQ(field_->text(), "90");
  EXPECT_EQ(upDown->value(), 90);
  // The up-down has become the field's value before the page hears of it.
  EXPECT_EQ(Accepted(), (std::vector<int>{9, 90}));

  const QPoint down(upDown->width() / 2, upDown->height() * 3 / 4);
  const QPoint up(upDown->width() / 2, upDown->height() / 4);
  QTest::mouseClick(upDown, Qt::LeftButton, {}, down);
  EXPECT_EQ(upDown->value(), 89);
  EXPECT_EQ(field_->text(), "89");
  QTest::mouseClick(upDown, Qt::LeftButton, {}, up);
  QTest::mouseClick(upDown, Qt::LeftButton, {}, up);
  EXPECT_EQ(upDown->value(), 90);
  EXPECT_EQ(field_->text(), "90");
  // Pressing the up-down does not leave the field.
  EXPECT_TRUE(field_->hasFocus());
  EXPECT_EQ(exited_->count(), 0);
}

}  // namespace
}  // namespace dw

/*
 * Follows a text from the entry on the text page through its preview over the current device frame
 * to the frames it is burnt into, and back by undo. The text's rectangle is kept in pixels of the
 * preview pane, while rendered text and frames are measured in dots, so the tests convert between
 * the two through Scale(). Text changes the device frames and leaves the colour frames alone,
 * which is why reducing the colour frames again removes it. The tests work on shared window state:
 * the text area, the output lists with their history, and the queue of prepared dialog answers.
 * Most of them need a frame and the page showing before there is a preview to check.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/engine/Resize.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "core/ui/UpDown.h"
#include "edit/BurnText.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FontListItem.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

class TextPageTest : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
    // The page belongs to the window, so it can be looked up only after Open().
    page = Child<TextPage>(*window, "TabSheet3");
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  void ShowTextPage() { Child<QTabWidget>(*window, "pc")->setCurrentWidget(page); }
  // Returned by reference, so a test can also move the rectangle by writing to it.
  CropArea& Area() { return window->Areas.text; }
  // Dots per pane pixel in each direction, for a device picture of 160 x 54 dots. Multiplying a
  // pane coordinate by it gives dots, and dividing dots by it gives pixels. It is worked out from
  // the pane's present size on each call.
  TextViewScale Scale() const {
    return MakeTextViewScale(160, 54, Child<LeadView>(*page, "LeadFont")->width(),
                             Child<LeadView>(*page, "LeadFont")->height());
  }
  // Refers to the pane's live picture. A test that compares across a redraw has to copy it into a
  // Raster first.
  const Raster& Pane() const { return Child<LeadView>(*page, "LeadFont")->Lead().Bitmap(); }
  // What the text pane shows of device frame `frame` of a one-frame
  // animation.
  Raster PaneOf(const Raster& frame) const {
    return Resize(ApplyBackgroundColor(frame, window->Levels, window->Output.ColorCode()),
                  Child<LeadView>(*page, "LeadFont")->width(),
                  Child<LeadView>(*page, "LeadFont")->height());
  }
  // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the signal is
  // sent by hand to act as a real choice.
  void PickDecoration(int index) {
    Child<QComboBox>(*page, "cbFEffect")->setCurrentIndex(index);
    emit Child<QComboBox>(*page, "cbFEffect")->activated(index);
  }

  // The mouse on the text pane, as the window system delivers it.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    // A release leaves no button held, a press holds its own button, and a move keeps what was
    // held before. Press, move and release with the left button thus report left, left and none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : button != Qt::NoButton           ? Qt::MouseButtons(button)
                                                                     : held_;
    QMouseEvent event(type, QPointF(at),
                      Child<LeadView>(*page, "LeadFont")->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    // sendEvent delivers at once, so the page has handled the event when this returns and the test
    // can check the result straight away.
    QCoreApplication::sendEvent(Child<LeadView>(*page, "LeadFont"), &event);
    // Kept for the next move; without it the moves of a drag would arrive with no button down.
    held_ = held;
  }

  // Not owned: the window holds the page, and SetUp looks it up for each test.
  TextPage* page = nullptr;

 private:
  Qt::MouseButtons held_ = Qt::NoButton;
};

TEST_F(TextPageTest, WithoutFramesThePaneStaysEmptyAndNothingCanBeInserted) {
  ShowTextPage();
  Child<QPlainTextEdit>(*page, "Memo1")->setPlainText(QStringLiteral("文字"));
  EXPECT_FALSE(Child<LeadView>(*page, "LeadFont")->Lead().HasBitmap());
  EXPECT_FALSE(Child<QToolButton>(*page, "abbInsFont")->isEnabled());
  EXPECT_FALSE(Child<QToolButton>(*page, "abbInsFontA")->isEnabled());
  // A font is selected even though there is no frame to draw on.
  EXPECT_EQ(Child<QListWidget>(*page, "FontList")->currentItem()->text(),
            QStringLiteral("DotGothic16"));
}

// The start rectangle of 16 x 16 pixels takes the text's size at the first
// preview, and the status bar shows it in dots.
TEST_F(TextPageTest, TheStartRectangleGrowsToTheTextAndTheStatusBarShowsItInDots) {
  AddOutputFrames(*window, 1);
  // The right edge is inclusive, so 0 to 15 makes 16 pixels. Adding a frame while another page
  // shows leaves the rectangle at its start size.
  EXPECT_EQ(Area().Right, 15);
  Child<QPlainTextEdit>(*page, "Memo1")->setPlainText(QStringLiteral("Dotwright"));
  // The text was entered while the page was hidden; showing the page is what brings the first
  // preview and with it the new rectangle.
  ShowTextPage();
  const Raster& text = page->RenderedText().text;
  ASSERT_GT(text.Width(), 40);
  EXPECT_EQ(Area().Left, 0);
  // The text's width in dots divided by the dots per pixel gives the right edge in pane pixels.
  EXPECT_EQ(Area().Right, ToPixels(static_cast<float>(text.Width()) / Scale().x));
  EXPECT_EQ(Area().Bottom, ToPixels(static_cast<float>(text.Height()) / Scale().y));
  const QString status = Child<QLabel>(*window, "StatusPanel2")->text();
  EXPECT_TRUE(status.startsWith(QStringLiteral("Font :(0,0)-("))) << status.toStdString();
  // Turning the rounded pixel edge back into dots can lose one, so both the text's width and one
  // less are accepted.
  const int right = ToPixels(static_cast<float>(Area().Right) * Scale().x);
  EXPECT_GE(right, text.Width() - 1);
  EXPECT_LE(right, text.Width());
}

TEST_F(TextPageTest, OnlyTheOutlineAndTheShadowShowTheDecorationColour) {
  AddOutputFrames(*window, 1);
  ShowTextPage();
  // The order covers each kind of change: from shown to hidden (1 to 0), back (0 to 2), hidden to
  // hidden (3 to 4) and at last shown again.
  for (const int decoration : {1, 0, 2, 3, 4, 1}) {
    SCOPED_TRACE(decoration);
    PickDecoration(decoration);
    const bool shown = decoration == 1 || decoration == 2;
    // isHidden() tells the widget's own state, whereas isVisible() would also depend on its
    // parents being on screen.
    EXPECT_EQ(!Child<QComboBox>(*page, "cbFontB")->isHidden(), shown);
    EXPECT_EQ(!Child<QLabel>(*page, "Label18")->isHidden(), shown);
  }
}

// The size entry renders at once what lies within 6 to 36; anything else
// waits and is set back to the up-down's size on leaving.
TEST_F(TextPageTest, TheSizeEntryRendersValidSizesOnly) {
  AddOutputFrames(*window, 1);
  ShowTextPage();
  Child<QPlainTextEdit>(*page, "Memo1")->setPlainText(QStringLiteral("Ab"));
  // Rendered at the size the page starts with; the later sizes are compared with this height.
  const int height10 = page->RenderedText().text.Height();
  Child<NumberField>(*page, "FontSize")->setText(QStringLiteral("20"));
  const int height20 = page->RenderedText().text.Height();
  EXPECT_GT(height20, height10);
  EXPECT_EQ(Child<UpDown>(*page, "udFont")->value(), 20);
  // 37 and 5 lie just outside the two limits, the empty entry is no number yet, and 2a is not a
  // number at all. Text and up-down both stay at 20.
  for (const char* entry : {"40", "37", "5", "", "2a"}) {
    SCOPED_TRACE(entry);
    Child<NumberField>(*page, "FontSize")->setText(QString::fromLatin1(entry));
    EXPECT_EQ(page->RenderedText().text.Height(), height20);
    EXPECT_EQ(Child<UpDown>(*page, "udFont")->value(), 20);
  }
  // The focus event is sent directly, so the test does not depend on the window really having the
  // keyboard focus. The field still reads 2a at this point.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(Child<NumberField>(*page, "FontSize"), &leave);
  EXPECT_EQ(Child<NumberField>(*page, "FontSize")->text(), QStringLiteral("20"));
  // The lower limit itself is accepted and renders at once.
  Child<NumberField>(*page, "FontSize")->setText(QStringLiteral("6"));
  EXPECT_EQ(Child<UpDown>(*page, "udFont")->value(), 6);
  EXPECT_LT(page->RenderedText().text.Height(), height10);
}

// While the text page shows, moving along the frame strip shows the text
// over the frame reached; each family of the list is drawn in its own face.
TEST_F(TextPageTest, TheFrameStripRedrawsThePaneOverTheFrameItReaches) {
  AddOutputFrames(*window, 3);
  ShowTextPage();
  Child<QPlainTextEdit>(*page, "Memo1")->setPlainText(QStringLiteral("A"));
  // A copy, because Pane() will show another picture after the step back.
  const Raster atThree = Pane();
  Child<QToolButton>(*window, "abbOutPreBack")->click();
  EXPECT_EQ(window->Output.Device().BitmapListIndex(), 1);
  // The text is the same on both frames, so the difference comes from the frame beneath it.
  EXPECT_NE(Pane(), atThree);
  Child<QToolButton>(*window, "abbOutPreNext")->click();
  EXPECT_EQ(Pane(), atThree);
  // The cast gives null unless the list draws its entries with a FontListItem.
  EXPECT_NE(qobject_cast<FontListItem*>(Child<QListWidget>(*page, "FontList")->itemDelegate()),
            nullptr);
}

// Placed by mouse and burnt into the current frame, the text lands on the
// dots the preview showed it on; undo takes it back from that frame alone.
TEST_F(TextPageTest, TheInsertedTextLandsWhereThePreviewShowedIt) {
  AddOutputFrames(*window, 1);
  ShowTextPage();
  Child<QPlainTextEdit>(*page, "Memo1")->setPlainText(QStringLiteral("日本 Go"));
  PickDecoration(1);
  // The grab point (5, 5) used next has to lie well inside the text's rectangle.
  ASSERT_GT(Area().Right, 30);
  // Grab the text inside and drag it right and down by an odd amount.
  Mouse(QEvent::MouseMove, {5, 5});
  EXPECT_EQ(Child<LeadView>(*page, "LeadFont")->cursor().shape(), Qt::SizeAllCursor);
  Mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  // The pointer moves by 38 - 5 = 33 and 18 - 5 = 13 pixels, and the rectangle, starting at (0,
  // 0), follows by the same amounts.
  Mouse(QEvent::MouseMove, {38, 18});
  Mouse(QEvent::MouseButtonRelease, {38, 18}, Qt::LeftButton);
  EXPECT_EQ(Area().Left, 33);
  EXPECT_EQ(Area().Top, 13);
  // Outside the rectangle with no button held, the cursor goes back to the plain arrow.
  Mouse(QEvent::MouseMove, {Area().Right + 10, Area().Bottom + 10});
  EXPECT_EQ(Child<LeadView>(*page, "LeadFont")->cursor().shape(), Qt::ArrowCursor);

  // Copies of the frame and the preview from before the insertion, since both change with the
  // click.
  const Raster before = window->Output.Device().Bitmap();
  const Raster previewed = Pane();
  Child<QToolButton>(*page, "abbInsFont")->click();
  const Raster& burnt = window->Output.Device().Bitmap();
  // TextDot turns the rectangle's pixel position into the dot where the text begins; burning there
  // into the old frame must give the new one.
  EXPECT_EQ(burnt, BurnText(before, page->RenderedText(), TextDot(Area(), Scale())));
  // Guards the comparison above, which would also hold if neither side had drawn anything.
  EXPECT_NE(burnt, before);
  // The preview from before the click equals the burnt frame as a pane would show it, so the text
  // did not shift on insertion.
  EXPECT_EQ(PaneOf(burnt), previewed);
  EXPECT_EQ(Child<LeadView>(*window, "LeadMono")->Lead().Bitmap(),
            Resize(ApplyBackgroundColor(burnt, window->Levels, window->Output.ColorCode()),
                   Child<LeadView>(*window, "LeadMono")->width(),
                   Child<LeadView>(*window, "LeadMono")->height()));
  Child<QToolButton>(*page, "abbUndo2")->click();
  EXPECT_EQ(window->Output.Device().Bitmap(), before);
}

// A step that would take the text past the left edge is refused whole and
// not made up later; one down is taken meanwhile.
TEST_F(TextPageTest, ARefusedDragStepIsNotMadeUpLater) {
  AddOutputFrames(*window, 1);
  ShowTextPage();
  Child<QPlainTextEdit>(*page, "Memo1")->setPlainText(QStringLiteral("A"));
  Area().Left = 3;
  // The rectangle was changed directly, so the preview is drawn again before the mouse takes hold
  // of it.
  page->DrawFont();
  Mouse(QEvent::MouseMove, {5, 3});
  Mouse(QEvent::MouseButtonPress, {5, 3}, Qt::LeftButton);
  // From (5, 3) to (1, 6) is 4 left and 3 down. Left would become 3 - 4 = -1 and is refused, while
  // Top goes from 0 to 3.
  Mouse(QEvent::MouseMove, {1, 6});
  EXPECT_EQ(Area().Left, 3);
  EXPECT_EQ(Area().Top, 3);
  // Two to the right of the last point gives 3 + 2 = 5. Measured from the press at x = 5 instead,
  // the text would end up at 1.
  Mouse(QEvent::MouseMove, {3, 6});
  EXPECT_EQ(Area().Left, 5);
  Mouse(QEvent::MouseButtonRelease, {3, 6}, Qt::LeftButton);
}

// The range dialog opened on frame 7 of 12 proposes 7 to 12; all frames
// burns the text into all 12, and one undo restores every frame.
TEST_F(TextPageTest, TheRangeDialogProposesTheShownFrameToTheLastAndUndoRestoresAll) {
  AddOutputFrames(*window, 12);
  Child<QSlider>(*window, "tbOutPre")->setValue(7);
  ShowTextPage();
  Child<QPlainTextEdit>(*page, "Memo1")->setPlainText(QStringLiteral("AB"));
  Child<QComboBox>(*page, "cbFColor")->setCurrentIndex(3);
  const std::vector<Raster> before = Pictures(window->Output.Device());
  const std::vector<Raster> colour = Pictures(window->Output.Colour());
  // Taken once for all cases, since nothing in the loop moves the rectangle.
  const DotPosition at = TextDot(Area(), Scale());
  struct Case {
    const char* name;
    FrameRangeChoice answer;
    std::vector<int> burnt;  // 0-based
  };
  // The answers count frames from 1 and the burnt list from 0, so 3 to 5 means indices 2, 3 and 4.
  // Cancelling and closing both burn nothing.
  const Case cases[] = {
      {"all frames", {kFrameRangeAll, {}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"frames 3 to 5", {kFrameRangeChosen, {3, 5}}, {2, 3, 4}},
      {"cancelled", {kFrameRangeCancelled, {}}, {}},
      {"closed", {kFrameRangeClosed, {}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer is queued before the click because the question is asked while the click is
    // handled.
    prompter.frameRangeAnswers.push_back(c.answer);
    const int recorded = window->Output.History().Count();
    Child<QToolButton>(*page, "abbInsFontA")->click();
    // Stops the test here if no question was asked, as back() must not be called on an empty list.
    ASSERT_FALSE(prompter.frameRangeQuestions.empty());
    EXPECT_EQ(prompter.frameRangeQuestions.back().first, 7);
    EXPECT_EQ(prompter.frameRangeQuestions.back().last, 12);
    EXPECT_EQ(prompter.frameRangeQuestions.back().texts.title, "フレーム指定");
    EXPECT_EQ(prompter.frameRangeQuestions.back().texts.allHint, "全てのフレームに挿入");
    for (int i = 0; i < 12; ++i) {
      const auto index = static_cast<std::size_t>(i);
      const bool inRange = std::find(c.burnt.begin(), c.burnt.end(), i) != c.burnt.end();
      EXPECT_EQ(window->Output.Device().BitmapListItem(i),
                inRange ? BurnText(before[index], page->RenderedText(), at) : before[index])
          << "frame " << i;
    }
    EXPECT_EQ(Pictures(window->Output.Colour()), colour);
    EXPECT_EQ(Child<QSlider>(*window, "tbOutPre")->value(), 7);
    EXPECT_EQ(window->Output.Device().BitmapListIndex(), 6);
    // Cancelled and closed dialogs record nothing, so undo is pressed only when this case added a
    // snapshot.
    if (window->Output.History().Count() > recorded) Child<QToolButton>(*page, "abbUndo2")->click();
    // Also makes sure the next case starts from untouched frames.
    EXPECT_EQ(Pictures(window->Output.Device()), before);
  }
}

// Device frames come from the colour frames: applying an effect to all
// frames afterwards takes the text away again, and the effects page's undo
// then brings back the text.
TEST_F(TextPageTest, ApplyingAnEffectAfterwardsRemovesTheTextAndUndoIsShared) {
  AddOutputFrames(*window, 2);
  Child<QSlider>(*window, "tbOutPre")->setValue(1);
  ShowTextPage();
  Child<QPlainTextEdit>(*page, "Memo1")->setPlainText(QStringLiteral("W"));
  Child<QComboBox>(*page, "cbFColor")->setCurrentIndex(3);
  const Raster before = window->Output.Device().Bitmap();
  Child<QToolButton>(*page, "abbInsFont")->click();
  const Raster texted = window->Output.Device().Bitmap();
  // The later comparisons prove nothing unless the insertion really changed the frame.
  ASSERT_NE(texted, before);
  Child<QTabWidget>(*window, "pc")->setCurrentWidget(Child<EffectsPage>(*window, "TabSheet2"));
  // Every device frame is derived anew from its colour frame, which never held the text.
  Child<QToolButton>(*window, "abbDesideEfA")->click();
  EXPECT_NE(window->Output.Device().BitmapListItem(0), texted);
  // The first undo takes back the effect and the second the insertion, although that was made on
  // the other page: both pages record into one history.
  Child<QToolButton>(*window, "abbUndo")->click();
  EXPECT_EQ(window->Output.Device().BitmapListItem(0), texted);
  Child<QToolButton>(*window, "abbUndo")->click();
  EXPECT_EQ(window->Output.Device().BitmapListItem(0), before);
}

}  // namespace
}  // namespace dw

/*
 * Pins how the main window is made up: the names and kinds of its controls, where they sit, the
 * texts they are built with, and their starting ranges, timers and shortcuts. Many expected values
 * stand in constant tables, which the tests walk row by row, looking each control up by its object
 * name. Tests on BuiltWindow see the window before it is shown; tests on MainWindow see it after
 * the creation handler has run. Each test builds a window of its own, so none depends on another.
 * SCOPED_TRACE adds the row's name to a failure inside a loop.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <string_view>

#include "app/ui/Picmunit1.h"
#include "core/ui/NumberField.h"
#include "core/ui/UpDown.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/TextPage.h"
#include "input/ui/InputPage.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/ScriptedPrompter.h"

namespace dw {
namespace {

// The window of a program in an empty folder. Until it is shown it carries
// the texts it is built with; showing it runs the creation handler.
class BuiltWindow : public testing::Test {
 protected:
  // Members are built in the order they are declared, so the folder and the prompter already exist
  // when the window is given them. Moving window_ above them would hand it objects that are not
  // built yet.
  BuiltWindow() : window_(prompter_, folder_ / "dotwright") {}

  // Searches the whole tree below the window, so it also finds actions and timers, which are not
  // widgets. The result is null when nothing has the name.
  QObject* Find(const std::string& name) {
    return window_.findChild<QObject*>(QString::fromStdString(name));
  }

  // Finds widgets only: for an action or a timer such as TimerIn the result is null, though Find()
  // would return it. KeepsEveryControlInsideItsBox relies on that to pass over such rows.
  QWidget* Widget(const std::string& name) {
    return window_.findChild<QWidget*>(QString::fromStdString(name));
  }

  // A control's rectangle in the window's client area.
  QRect InClient(const std::string& name) {
    QWidget* control = Widget(name);
    // An unknown name gives an empty rectangle, so the comparison with a table row fails under
    // that row's name instead of ending the test program.
    if (control == nullptr) return {};
    // geometry() would be relative to the direct parent; mapTo() adds up the offsets of the boxes
    // between the control and the window.
    return {control->mapTo(&window_, QPoint(0, 0)), control->size()};
  }

  // Destroyed in reverse order: the window goes first, while the prompter and the folder it was
  // given still exist.
  test::TempDir folder_;
  ScriptedPrompter prompter_;
  TForm1 window_;
};

class MainWindow : public BuiltWindow {
 protected:
  // Showing happens in the constructor, after BuiltWindow has built the window, so the creation
  // handler has run before the first line of a test body.
  MainWindow() { window_.show(); }
};

TEST_F(MainWindow, OpensWithFixedClientSize) {
  EXPECT_EQ(window_.size(), QSize(720, 571));
  // Equal minimum and maximum sizes are what keep the window from being resized; the size alone
  // would not show it.
  EXPECT_EQ(window_.minimumSize(), window_.maximumSize());
}

// A row of the control table. The type is the class name as Qt's meta-object system knows it, so
// the program's own classes carry their dw:: prefix.
struct NamedControl {
  const char* name;
  const char* type;
};

// Every control of the window, under its name, with the kind it must be.
constexpr NamedControl kControls[] = {
    // Tool bar, help menu, logo.
    {"abbInPic", "QToolButton"},
    {"abbDelPic", "QToolButton"},
    {"abbInClr", "QToolButton"},
    {"abbFLoad", "QToolButton"},
    {"abbFSave", "QToolButton"},
    {"abbHelp", "QToolButton"},
    {"abbHPAccess", "QToolButton"},
    {"abbEnd", "QToolButton"},
    {"PopupMenu1", "QMenu"},
    {"Help1", "QAction"},
    {"About1", "QAction"},
    {"Image1", "QLabel"},
    {"Image1_2", "QLabel"},
    {"Image1_3", "QLabel"},
    {"pc", "QTabWidget"},
    // Input page.
    {"TabSheet1", "dw::InputPage"},
    {"PanelIn", "dw::CaptionPanel"},
    {"Panel10", "QWidget"},
    {"LeadIn", "dw::LeadView"},
    {"tbInFrame", "QSlider"},
    {"Label2", "QLabel"},
    {"FrmNo", "dw::NumberField"},
    {"abbInFrameTop", "QToolButton"},
    {"abbInFrameBack", "QToolButton"},
    {"abbInFrameNext", "QToolButton"},
    {"abbInFrameEnd", "QToolButton"},
    {"abbInFramePlay", "QToolButton"},
    {"abbInFramePause", "QToolButton"},
    {"abbInFrameStop", "QToolButton"},
    {"ckSmooth", "QCheckBox"},
    {"Label3", "QLabel"},
    {"cbScale", "QComboBox"},
    {"TimerIn", "QTimer"},
    {"Panel6", "dw::CaptionPanel"},
    {"abbCutS", "QToolButton"},
    {"abbCutE", "QToolButton"},
    {"abbAreaResize", "QToolButton"},
    {"ckLink", "QCheckBox"},
    {"ckFix", "QCheckBox"},
    {"Label4", "QLabel"},
    {"cbCutK", "QComboBox"},
    {"Label5", "QLabel"},
    {"MkFrm", "dw::NumberField"},
    {"udGetFrm", "dw::UpDown"},
    {"abbExecute", "QToolButton"},
    // Effects page.
    {"TabSheet2", "dw::EffectsPage"},
    {"Panel33", "dw::CaptionPanel"},
    {"Panel25", "dw::CaptionPanel"},
    {"Label8", "QLabel"},
    {"Panel26", "dw::CaptionPanel"},
    {"LeadEfColor", "dw::LeadView"},
    {"Label9", "QLabel"},
    {"Panel27", "dw::CaptionPanel"},
    {"LeadEfMono", "dw::LeadView"},
    {"Panel19", "dw::CaptionPanel"},
    {"cbEffect", "QComboBox"},
    {"tbEffect", "QSlider"},
    {"Panel18", "dw::CaptionPanel"},
    {"cbDither", "QComboBox"},
    {"abbUndo", "QToolButton"},
    {"abbDesideEfA", "QToolButton"},
    {"DecColorPnl", "dw::CaptionPanel"},
    {"cbDecColor", "QComboBox"},
    {"sbDesideEf", "QToolButton"},
    {"Panel34", "dw::CaptionPanel"},
    {"Panel35", "dw::CaptionPanel"},
    {"tbPalette", "QSlider"},
    {"PaletteNo", "dw::NumberField"},
    {"abbPaletteOk", "QToolButton"},
    {"abbPaletteUndo", "QToolButton"},
    // Text page.
    {"TabSheet3", "dw::TextPage"},
    {"Panel14", "dw::CaptionPanel"},
    {"Panel24", "dw::CaptionPanel"},
    {"LeadFont", "dw::LeadView"},
    {"abbUndo2", "QToolButton"},
    {"abbInsFont", "QToolButton"},
    {"abbInsFontA", "QToolButton"},
    {"Panel16", "dw::CaptionPanel"},
    {"Memo1", "QPlainTextEdit"},
    {"Panel15", "dw::CaptionPanel"},
    {"FontList", "QListWidget"},
    {"Label11", "QLabel"},
    {"FontSize", "dw::NumberField"},
    {"udFont", "dw::UpDown"},
    {"Panel17", "dw::CaptionPanel"},
    {"Label19", "QLabel"},
    {"cboxBold", "QCheckBox"},
    {"cboxItalic", "QCheckBox"},
    {"cboxUnderL", "QCheckBox"},
    {"cboxStrikeOut", "QCheckBox"},
    {"Label16", "QLabel"},
    {"cbFEffect", "QComboBox"},
    {"Label17", "QLabel"},
    {"cbFColor", "QComboBox"},
    {"cbFontColor", "QComboBox"},
    {"Label18", "QLabel"},
    {"cbFontB", "QComboBox"},
    {"Label12", "QLabel"},
    {"tbFontAngle", "QSlider"},
    // Panel page.
    {"TabSheet4", "dw::PanelPage"},
    {"Panel9", "dw::CaptionPanel"},
    {"imgPanel", "QLabel"},
    {"LeadInfo", "dw::LeadView"},
    {"LeadImage", "dw::LeadView"},
    {"Panel23", "dw::CaptionPanel"},
    {"Image6", "QLabel"},
    {"Panel8", "dw::CaptionPanel"},
    {"tbPanel", "QSlider"},
    {"abbPStop", "QToolButton"},
    {"abbPPlay", "QToolButton"},
    {"abbPPause", "QToolButton"},
    {"abbPRep", "QToolButton"},
    {"TimerP", "QTimer"},
    {"ActStart", "QAction"},
    {"ActStop", "QAction"},
    {"ActPause", "QAction"},
    {"ActRepeat", "QAction"},
    {"ActNext", "QAction"},
    {"ActBack", "QAction"},
    {"Panel31", "dw::CaptionPanel"},
    {"Panel32", "dw::CaptionPanel"},
    {"abbSelPanel", "QToolButton"},
    {"abbGetPImage", "QToolButton"},
    // Dot page.
    {"TabSheet5", "dw::DotPage"},
    {"Panel40", "dw::CaptionPanel"},
    {"sbDots", "QScrollArea"},
    {"LeadDots", "dw::DotCanvas"},
    {"Panel41", "dw::CaptionPanel"},
    {"abbDotPen", "QToolButton"},
    {"abbDotLine", "QToolButton"},
    {"abbDotRect", "QToolButton"},
    {"abbDotFill", "QToolButton"},
    {"abbDotPick", "QToolButton"},
    {"abbDotSelect", "QToolButton"},
    {"ckDotFilled", "QCheckBox"},
    {"Label40", "QLabel"},
    {"abbDotLevel0", "QToolButton"},
    {"abbDotLevel1", "QToolButton"},
    {"abbDotLevel2", "QToolButton"},
    {"abbDotLevel3", "QToolButton"},
    {"Panel42", "dw::CaptionPanel"},
    {"abbDotFlipH", "QToolButton"},
    {"abbDotFlipV", "QToolButton"},
    {"abbDotInvert", "QToolButton"},
    {"abbDotCopy", "QToolButton"},
    {"abbDotPaste", "QToolButton"},
    {"abbDotErase", "QToolButton"},
    {"Panel43", "dw::CaptionPanel"},
    {"Label41", "QLabel"},
    {"tbDotZoom", "QSlider"},
    {"Label42", "QLabel"},
    {"ckDotOnion", "QCheckBox"},
    {"ckDotOnionNext", "QCheckBox"},
    {"abbDotBack", "QToolButton"},
    {"Label43", "QLabel"},
    {"abbDotNext", "QToolButton"},
    {"abbUndo3", "QToolButton"},
    // Right column.
    {"Panel3", "dw::CaptionPanel"},
    {"Panel29", "dw::CaptionPanel"},
    {"Panel12", "dw::CaptionPanel"},
    {"LeadColor", "dw::LeadView"},
    {"Panel30", "dw::CaptionPanel"},
    {"Panel22", "dw::CaptionPanel"},
    {"LeadMono", "dw::LeadView"},
    {"Panel11", "dw::FrameStrip"},
    {"Panel28", "dw::CaptionPanel"},
    {"tbOutPre", "QSlider"},
    {"Label1", "QLabel"},
    {"OutPreFrm", "dw::NumberField"},
    {"Label10", "QLabel"},
    {"abbOutPreStop", "QToolButton"},
    {"abbOutPrePlay", "QToolButton"},
    {"abbOutPrePause", "QToolButton"},
    {"abbOutPreRep", "QToolButton"},
    {"abbOutPreBack", "QToolButton"},
    {"abbOutPreNext", "QToolButton"},
    {"abbOutPreDel", "QToolButton"},
    {"abbOutPreClr", "QToolButton"},
    {"abbOutPreDup", "QToolButton"},
    {"abbOutPreInsBlank", "QToolButton"},
    {"abbOutPreEarlier", "QToolButton"},
    {"abbOutPreLater", "QToolButton"},
    {"TimerOutPre", "QTimer"},
    {"Panel21", "dw::CaptionPanel"},
    {"Label13", "QLabel"},
    {"tbRed", "QSlider"},
    {"Label14", "QLabel"},
    {"tbGreen", "QSlider"},
    {"Label15", "QLabel"},
    {"tbBlue", "QSlider"},
    {"StatusBar1", "QStatusBar"},
};

TEST_F(MainWindow, HasEveryControlOnceUnderItsNameWithItsKind) {
  for (const NamedControl& control : kControls) {
    SCOPED_TRACE(control.name);
    // findChildren() returns every match, so a second object with the same name is caught too,
    // which findChild() would hide by returning just one.
    const QList<QObject*> found = window_.findChildren<QObject*>(QString::fromLatin1(control.name));
    // Fatal, because front() needs an entry; the rows after a failing one are then not checked.
    ASSERT_EQ(found.size(), 1);
    // inherits() also accepts a class derived from the named one, so a row may name a base class.
    // The message prints the actual class.
    EXPECT_TRUE(found.front()->inherits(control.type)) << found.front()->metaObject()->className();
  }
}

// Checks both directions: a button in the list must be checkable and one outside it must not, so a
// new latching button has to be added to the list as well as to kControls.
TEST_F(MainWindow, LatchingButtonsAloneAreCheckableAndEveryButtonHasAPicture) {
  const QStringList latching = {
      "abbCutS", "abbCutE", "abbInFramePlay", "abbInFramePause", "abbOutPrePlay", "abbOutPrePause",
      "abbOutPreRep", "abbPPlay", "abbPPause", "abbPRep",
      // The dot page's tools and levels: one of each is down.
      "abbDotPen", "abbDotLine", "abbDotRect", "abbDotFill", "abbDotPick", "abbDotSelect",
      "abbDotLevel0", "abbDotLevel1", "abbDotLevel2", "abbDotLevel3"};
  for (const NamedControl& control : kControls) {
    // The comparison goes through string_view because == on two char pointers would compare
    // addresses, not letters.
    if (std::string_view(control.type) != "QToolButton") continue;
    SCOPED_TRACE(control.name);
    const auto* button = qobject_cast<QToolButton*>(Find(control.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isCheckable(), latching.contains(button->objectName()));
    // The pixmap may come out smaller than the 16 by 16 asked for, so the scan below uses the
    // picture's own width and height.
    const QImage picture = button->icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(picture.isNull());
    // A picture that is wholly transparent is not null, so the scan looks for one pixel with an
    // alpha above 0. Both loops stop at the first one.
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; ++y) {
      for (int x = 0; x < picture.width() && !drawn; ++x) drawn = qAlpha(picture.pixel(x, y)) > 0;
    }
    EXPECT_TRUE(drawn);
  }
}

// The rectangle is x, y, width and height: {20, 6, 34, 34} covers x 20 to 53 and y 6 to 39.
struct Placed {
  const char* name;
  QRect rect;
};

// Rectangles in the client area.
constexpr Placed kWindowLayout[] = {
    {"abbInPic", {20, 6, 34, 34}},         {"abbDelPic", {60, 6, 34, 34}},
    {"abbInClr", {100, 6, 34, 34}},        {"abbFLoad", {140, 6, 34, 34}},
    {"abbFSave", {180, 6, 34, 34}},        {"abbHelp", {220, 6, 34, 34}},
    {"abbHPAccess", {280, 6, 34, 34}},     {"abbEnd", {320, 6, 34, 34}},
    {"Image1", {476, 0, 244, 43}},         {"Image1_2", {476, 0, 244, 43}},
    {"Image1_3", {476, 0, 244, 43}},       {"pc", {0, 60, 441, 494}},
    {"Panel3", {445, 80, 276, 221}},       {"Panel11", {444, 304, 277, 155}},
    {"StatusBar1", {0, 552, 720, 19}},     {"StatusPanel0", {0, 552, 240, 19}},
    {"StatusPanel1", {240, 552, 240, 19}}, {"StatusPanel2", {480, 552, 140, 19}},
};

// Compares in client coordinates, however deeply a control is nested. The three status panels
// start at 0, 240 and 480, and the last ends at 480 + 140 = 620, which leaves 100 of the bar's 720
// pixels to its right.
TEST_F(MainWindow, PlacesTheWindowLayout) {
  for (const Placed& placed : kWindowLayout) {
    SCOPED_TRACE(placed.name);
    EXPECT_EQ(InClient(placed.name), placed.rect);
  }
  // The tool bar occupies the top left corner above the separator.
  const QWidget* toolBar = Widget("abbInPic")->parentWidget();
  // The box has no row of its own in the table, so it is reached as the parent of one of its
  // buttons. A layer put between the two would change what is measured here.
  EXPECT_EQ(QRect(toolBar->mapTo(&window_, QPoint(0, 0)), toolBar->size()), QRect(0, 0, 377, 48));
  // The colour sliders' box.
  const QWidget* colours = Widget("tbRed")->parentWidget();
  // Like Panel3, the box starts at 445 and is 276 wide, so it reaches 721, one pixel past the
  // client width of 720.
  EXPECT_EQ(QRect(colours->mapTo(&window_, QPoint(0, 0)), colours->size()),
            QRect(445, 457, 276, 96));
}

// Positions here are relative to each control's own parent, unlike those in kWindowLayout. The
// four frames share one size and one left edge, so the loop over their panes can expect the same
// rectangle in each.
TEST_F(MainWindow, PlacesThePanesAndThePanelPage) {
  for (const char* frame : {"Panel12", "Panel22", "Panel26", "Panel27"}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(Widget(frame)->size(), QSize(212, 56));
    EXPECT_EQ(Widget(frame)->x(), 34);
  }
  EXPECT_EQ(Widget("Label8")->x(), 34);
  EXPECT_EQ(Widget("Label9")->x(), 34);
  EXPECT_EQ(Widget("LeadImage")->size(), QSize(212, 56));
  EXPECT_EQ(Widget("LeadImage")->x(), 250);
  EXPECT_EQ(Widget("PanelIn")->size(), QSize(416, 294));
  EXPECT_EQ(Widget("Panel9")->geometry(), QRect(0, 23, 426, 238));
  EXPECT_EQ(Widget("Panel23")->pos(), QPoint(24, 292));
  // The panes take the view's proportions inside their frames, blank.
  for (const char* pane : {"LeadColor", "LeadMono", "LeadEfColor", "LeadEfMono"}) {
    SCOPED_TRACE(pane);
    const auto* view = qobject_cast<LeadView*>(Widget(pane));
    // The size keeps the proportions of the 203 by 55 bitmap at a height of 54: 54 * 203 / 55 is
    // about 199.3. Centred in a frame of 212 by 56, the pane starts at (212 - 199) / 2 = 6 and (56
    // - 54) / 2 = 1 in whole pixels.
    EXPECT_EQ(view->geometry(), QRect(6, 1, 199, 54));
    const Raster& blank = view->Lead().Bitmap();
    EXPECT_EQ(blank.Width(), 203);
    EXPECT_EQ(blank.Height(), 55);
    EXPECT_EQ(blank.Bits(), 24);
    // A blank pane has the window's button colour, which depends on the style in use, so it is
    // read from the palette and not written as a constant.
    const QColor face = window_.palette().color(QPalette::Button);
    // One pixel near the middle stands for the whole bitmap. QColor hands out ints from 0 to 255,
    // and the casts are needed because braces do not allow narrowing.
    EXPECT_EQ(blank.At(100, 30),
              (Rgb{static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                   static_cast<std::uint8_t>(face.blue())}));
  }
  // Both centres are in Panel24's coordinates as long as LeadFont is its direct child. This checks
  // that the picture is centred without fixing its size.
  EXPECT_EQ(Widget("LeadFont")->geometry().center(), Widget("Panel24")->rect().center());
}

TEST_F(MainWindow, KeepsEveryControlInsideItsBox) {
  for (const NamedControl& named : kControls) {
    // The order of the conditions below matters: the null check guards the calls after it, and
    // isWindow() is asked before parentWidget() is used, since a top-level widget such as the
    // popup menu does not lie in a parent's box.
    const QWidget* control = Widget(named.name);
    // The pages are laid out by the page control; the right column's boxes
    // reach one pixel past the client area, as the layout gives them; the
    // panel scene places its pictures when it is built; the dot page's
    // canvas takes the size of the frame it shows, none without frames.
    if (control == nullptr || control->isWindow() || named.name == std::string_view("LeadDots") ||
        control->parentWidget() == window_.centralWidget() ||
        qobject_cast<const QStackedWidget*>(control->parentWidget()) != nullptr ||
        control->parentWidget()->objectName() == "Panel9") {
      continue;
    }
    SCOPED_TRACE(named.name);
    // contains() lets the edges touch, so a control may fill its box exactly. A rectangle of no
    // size lies inside nothing, which is why a canvas without frames cannot be checked this way.
    EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
  }
}

TEST_F(MainWindow, StartsWithTheHiddenControlsHidden) {
  // The catalog puts the named text colours in place of the swatches, and
  // the effect strength shows only for an effect that has one.
  for (const char* hidden :
       {"Image1_2", "Image1_3", "Panel34", "DecColorPnl", "cbDecColor", "sbDesideEf", "cbFontColor",
        "cbFontB", "Label18", "imgPanel", "LeadInfo", "LeadImage", "tbEffect"}) {
    SCOPED_TRACE(hidden);
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false for
    // controls on a tab page that is not in front, so it could not tell the two cases apart.
    EXPECT_TRUE(Widget(hidden)->isHidden());
  }
  // The counterpart of the list above: a creation handler that hid too much would fail here.
  for (const char* shown : {"Image1", "cbFColor", "Panel9", "FontList"}) {
    SCOPED_TRACE(shown);
    EXPECT_FALSE(Widget(shown)->isHidden());
  }
}

// A name with the text expected for it, in UTF-8. The same pair serves for captions, hints and, in
// the last test, key sequences.
struct Text {
  const char* name;
  const char* text;
};

// The captions the window is built with, before the catalog replaces them.
constexpr Text kBuiltInCaptions[] = {
    {"Label2", "フレームNo."},
    {"Label3", "サイズ"},
    {"Label4", "作成方法"},
    {"Label5", "取込みフレーム数"},
    {"ckLink", "開始枠と終了枠をリンク"},
    {"ckFix", "枠の縦横比を固定"},
    {"ckSmooth", "平滑縮小"},
    {"Panel6", "切取り位置"},
    {"Panel29", "ソース"},
    {"Panel30", "プレビュー"},
    {"Panel28", "フレーム編集"},
    {"Label1", "フレーム"},
    {"Label10", "Max.90"},
    {"Panel21", "背景色"},
    {"Label13", "Red"},
    {"Label14", "Green"},
    {"Label15", "Blue"},
    {"Panel33", "効果プレビュー"},
    {"Label8", "ソース"},
    {"Label9", "プレビュー"},
    {"Panel19", "効果"},
    {"Panel18", "ディザリング"},
    {"Panel14", "文字イメージ"},
    {"Panel16", "表示文字"},
    {"Panel17", "文字スタイル"},
    {"Label19", "スタイル"},
    {"cboxBold", "太字"},
    {"cboxItalic", "斜体"},
    {"cboxUnderL", "下線"},
    {"cboxStrikeOut", "取り消し線"},
    {"Label16", "装飾"},
    {"DecColorPnl", "減色"},
    {"Label17", "文字"},
    {"Label18", "背景色"},
    {"Label12", "文字回転角"},
    {"Panel15", "文字選択"},
    {"Label11", "サイズ"},
    {"Panel32", "パネル画像取込"},
    {"Panel35", "パレット選択"},
    {"abbOutPreDel", "Delete"},
    {"abbOutPreClr", "Clear"},
    {"abbAreaResize", "枠サイズ復元"},
    {"abbCutS", "スタート"},
    {"abbCutE", "エンド"},
    {"abbExecute", "実行"},
    {"abbUndo", "UNDO"},
    {"abbUndo2", "UNDO"},
    {"abbDesideEfA", "決定"},
    {"abbInsFont", "１フレーム"},
    {"abbInsFontA", "フレーム指定"},
    {"abbGetPImage", "インターネット"},
    {"abbSelPanel", "参照"},
    {"abbPaletteUndo", "UNDO"},
    {"abbPaletteOk", "決定"},
    {"abbUndo3", "UNDO"},
    {"Panel40", "ドットイメージ"},
    {"Panel41", "描画"},
    {"ckDotFilled", "塗りつぶし"},
    {"Label40", "レベル"},
    {"Panel42", "編集"},
    {"Panel43", "表示"},
    {"Label41", "拡大"},
    {"ckDotOnion", "前のフレームを重ねる"},
    {"ckDotOnionNext", "次のフレームを重ねる"},
    {"Help1", "Help"},
    {"About1", "About"},
};

// Tool tips the window is built with. The rows are looked up through Widget(), so they have to
// name widgets. A control may have a caption in the table above and a hint here, as abbUndo does.
constexpr Text kBuiltInHints[] = {
    {"abbInFrameTop", "先頭へ移動"},
    {"abbInFrameBack", "１コマ戻す"},
    {"abbInFrameNext", "1コマ進める"},
    {"abbInFrameEnd", "最後へ移動"},
    {"abbInFramePlay", "再生"},
    {"abbInFramePause", "一時停止"},
    {"abbInFrameStop", "停止"},
    {"abbUndo", "画像操作を戻す"},
    {"abbDesideEfA", "現在の効果を全てのフレームに反映"},
    {"Memo1", "挿入したい文字を記述"},
    {"abbInsFont", "現在のフレームに挿入"},
    {"abbInsFontA", "指定のフレームに挿入"},
    {"abbSelPanel", "パネルイメージを登録します。"},
    {"abbPPlay", "再生"},
    {"abbPPause", "一時停止"},
    {"abbPRep", "繰り返し"},
    {"abbPStop", "停止"},
};

// In tab order. The spaces around some captions belong to the text and are compared exactly.
constexpr const char* kTabCaptions[] = {"   入力画像   ", "     効果     ", "   入力文字   ",
                                        "パネルイメージ", "ドット"};

// Reads a caption without knowing the control's class: labels, buttons, check boxes and caption
// panels are asked for their Qt property "text". An object without that property gives an empty
// string, which no row of kBuiltInCaptions expects.
QString CaptionOf(const QObject* control) {
  if (const auto* action = qobject_cast<const QAction*>(control)) return action->text();
  return control->property("text").toString();
}

TEST_F(BuiltWindow, CarriesTheBuiltInJapaneseTexts) {
  for (const Text& caption : kBuiltInCaptions) {
    SCOPED_TRACE(caption.name);
    // Fatal, because CaptionOf() goes on to use the pointer.
    ASSERT_NE(Find(caption.name), nullptr);
    EXPECT_EQ(CaptionOf(Find(caption.name)).toStdString(), caption.text);
  }
  for (const Text& hint : kBuiltInHints) {
    SCOPED_TRACE(hint.name);
    EXPECT_EQ(Widget(hint.name)->toolTip().toStdString(), hint.text);
  }
  // Checked before the loop so that each index from 0 to 4 has both a tab and an entry in
  // kTabCaptions.
  ASSERT_EQ(Child<QTabWidget>(window_, "pc")->count(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Child<QTabWidget>(window_, "pc")->tabText(i).toStdString(), kTabCaptions[i]);
}

// Catches characters the font has no glyph for. All three tables are collected, so a text added to
// one of them is covered without a change here.
TEST_F(BuiltWindow, ShowsEveryBuiltInTextWithTheWindowFont) {
  const QFontMetrics metrics(window_.font());
  QStringList texts;
  for (const Text& caption : kBuiltInCaptions) texts << QString::fromUtf8(caption.text);
  for (const Text& hint : kBuiltInHints) texts << QString::fromUtf8(hint.text);
  for (const char* tab : kTabCaptions) texts << QString::fromUtf8(tab);
  for (const QString& text : texts) {
    // toUcs4() yields whole code points, so a character stored as two UTF-16 units is looked up
    // once and not as two halves.
    for (const char32_t c : text.toUcs4()) {
      // The plain space draws nothing, so its glyph does not matter.
      if (c == U' ') continue;
      // The message gives the code point in hex: a missing A would read U+41.
      EXPECT_TRUE(metrics.inFontUcs4(c))
          << text.toStdString() << " U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

TEST_F(MainWindow, SetsUpTheRangesAndTimers) {
  EXPECT_EQ(Child<UpDown>(window_, "udGetFrm")->minimum(), 1);
  EXPECT_EQ(Child<UpDown>(window_, "udGetFrm")->maximum(), 90);
  // The counter starts at 30 and MkFrm shows the same number, so the two agree before the user
  // touches either.
  EXPECT_EQ(Child<UpDown>(window_, "udGetFrm")->value(), 30);
  EXPECT_EQ(Child<NumberField>(window_, "MkFrm")->text(), "30");
  EXPECT_EQ(Child<UpDown>(window_, "udFont")->minimum(), 6);
  EXPECT_EQ(Child<UpDown>(window_, "udFont")->maximum(), 36);
  EXPECT_EQ(Child<NumberField>(window_, "FontSize")->text(), "10");
  EXPECT_EQ(Child<NumberField>(window_, "FontSize")->maxLength(), 3);
  EXPECT_EQ(Child<NumberField>(window_, "FrmNo")->maxLength(), 8);
  // Each colour has the four levels 0 to 3 and starts at the highest.
  for (const QSlider* colour :
       {Child<QSlider>(window_, "tbRed"), Child<QSlider>(window_, "tbGreen"),
        Child<QSlider>(window_, "tbBlue")}) {
    EXPECT_EQ(colour->minimum(), 0);
    EXPECT_EQ(colour->maximum(), 3);
    EXPECT_EQ(colour->value(), 3);
  }
  // The range is symmetric, so an effect can be turned down as far as up, with 0 in the middle.
  EXPECT_EQ(Child<QSlider>(window_, "tbEffect")->minimum(), -1000);
  EXPECT_EQ(Child<QSlider>(window_, "tbEffect")->maximum(), 1000);
  EXPECT_EQ(Child<QSlider>(window_, "tbFontAngle")->maximum(), 360);
  // With steps of 15, 24 page steps add up to the maximum of 360.
  EXPECT_EQ(Child<QSlider>(window_, "tbFontAngle")->pageStep(), 15);
  EXPECT_EQ(Child<QComboBox>(window_, "cbEffect")->maxVisibleItems(), 12);
  for (const char* name : {"TimerIn", "TimerOutPre", "TimerP"}) {
    SCOPED_TRACE(name);
    const auto* timer = window_.findChild<QTimer*>(QString::fromLatin1(name));
    ASSERT_NE(timer, nullptr);
    // The interval of 100 ms is set in advance, but no timer runs until something starts it.
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_FALSE(timer->isActive());
  }
}

TEST_F(MainWindow, BindsThePanelKeysForTheWholeWindow) {
  const Text keys[] = {{"ActStart", "Ctrl+W"},  {"ActStop", "Ctrl+Q"}, {"ActPause", "Ctrl+E"},
                       {"ActRepeat", "Ctrl+R"}, {"ActNext", "Ctrl+S"}, {"ActBack", "Ctrl+A"}};
  for (const Text& key : keys) {
    SCOPED_TRACE(key.name);
    auto* action = window_.findChild<QAction*>(QString::fromLatin1(key.name));
    ASSERT_NE(action, nullptr);
    // toString() uses Qt's portable form by default, so the expected strings hold on every
    // platform and in every language.
    EXPECT_EQ(action->shortcut().toString().toStdString(), key.text);
    // Being a child of the window is not enough: a shortcut works only when its action has been
    // added to a widget, here the window itself.
    EXPECT_TRUE(window_.actions().contains(action));
  }
}

}  // namespace
}  // namespace dw

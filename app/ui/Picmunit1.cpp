/*
 * Builds the main window from code at fixed pixel positions, and detaches it again from the
 * application when it is destroyed. The constructor runs the build steps first, then connects the
 * handlers, reads the settings and finally registers with the application. That order matters: the
 * widget members are plain pointers without initial values, so nothing may use them before their
 * build step. The widgets belong to their Qt parents, which is why the destructor deletes none of
 * them.
 */
#include "app/ui/Picmunit1.h"

#include <QApplication>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "app/ui/Application.h"
#include "core/ui/Artwork.h"
#include "core/ui/Controls.h"
#include "core/ui/LeadView.h"
#include "core/ui/SliderValue.h"
#include "core/ui/WindowColors.h"
#include "edit/ui/DotPage.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/FrameStrip.h"
#include "edit/ui/TextPage.h"
#include "input/InputStatus.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"
#include "shell/ui/Picmunit5.h"

namespace dw {
namespace {

constexpr QSize kClientSize(720, 571);
constexpr int kStatusBarHeight = 19;
// The start and end areas' panels hold their frame, corner, size and zoom,
// the text area's panel its corners in dots; the device file's name takes
// the rest.
constexpr int kStatusPanelWidths[] = {240, 240, 140};
// A 24 pixel glyph in a 34 pixel button leaves 5 pixels on each side.
constexpr int kToolGlyph = 24;
// Each colour channel has the levels 0 to 3; the window starts at the top.
constexpr int kTopLevel = 3;
const QColor kLogoColors[] = {{255, 170, 40}, {90, 220, 120}, {110, 180, 255}};
// Ends at the right edge of the window: 476 + 244 = 720.
const QRect kLogoPlace(476, 0, 244, 43);

QLabel* MakeLogo(QWidget* parent, const char* name, const QColor& colour) {
  QLabel* logo = Place(new QLabel(parent), name, kLogoPlace);
  logo->setPixmap(DotMatrixText(QStringLiteral("Dotwright"), kLogoPlace.size(), colour));
  return logo;
}

}  // namespace

// `prompter` is kept as a reference, so it must outlive the window.
TForm1::TForm1(Prompter& prompter, std::filesystem::path program, QWidget* parent)
    : QMainWindow(parent), prompter_(prompter), program_(std::move(program)) {
  setWindowIcon(ApplicationIcon());
  auto* client = new QWidget(this);
  setCentralWidget(client);
  BuildToolBar(client);
  BuildLogo(client);
  BuildPages(client);
  BuildFrameViews(client);
  Panel11 = new FrameStrip(client);
  Panel11->setGeometry(444, 304, 277, 155);
  BuildColorSliders(client);
  BuildStatusBar();
  BuildShortcuts();
  TakeDroppedFiles();
  // The controls stand at fixed places and do not follow a resize, so the window's size is fixed
  // too.
  setFixedSize(kClientSize);
  ConnectHandlers();
  ReadSettings();
  // Installed last, so that no handler refers to a window whose
  // construction failed.
  if (Application* app = Application::Instance()) {
    // Both handlers capture the window itself, so they must not stay registered longer than it
    // lives; the destructor replaces them with empty ones.
    app->SetExceptionHandler([this] { return AppException(); });
    app->SetMemoryHandler([this] { ShowInputError({}, kInputOutOfMemory); });
  }
}

TForm1::~TForm1() {
  // The window's own destruction moves the focus and the tabs after its
  // actions are gone: nothing may enable them then.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  disconnect(pc, &QTabWidget::currentChanged, this, nullptr);
  if (Application* app = Application::Instance()) {
    app->SetExceptionHandler({});
    app->SetMemoryHandler({});
  }
}

void TForm1::BuildToolBar(QWidget* client) {
  auto* bar = Place(new QWidget(client), nullptr, {0, 0, 377, 48});
  // The buttons are 34 wide at steps of 40, which leaves gaps of 6; the wider step from 220 to 280
  // sets the last two apart as a group.
  const auto tool = [&](const char* name, int x, Glyph glyph) {
    QToolButton* button = MakeBitmapButton(bar, name, {x, 6, 34, 34}, glyph);
    button->setIconSize(QSize(kToolGlyph, kToolGlyph));
    button->setAutoRaise(true);
    return button;
  };
  abbInPic = tool("abbInPic", 20, Glyph::kAddPicture);
  abbDelPic = tool("abbDelPic", 60, Glyph::kDeletePicture);
  abbInClr = tool("abbInClr", 100, Glyph::kClearPictures);
  abbFLoad = tool("abbFLoad", 140, Glyph::kOpenFile);
  abbFSave = tool("abbFSave", 180, Glyph::kSaveFile);
  // The open button's arrow lists the recent files.
  RecentMenu = new QMenu(abbFLoad);
  RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
  abbFLoad->setMenu(RecentMenu);
  // In this mode a click on the button itself still emits clicked, and only its arrow opens the
  // menu.
  abbFLoad->setPopupMode(QToolButton::MenuButtonPopup);
  abbHelp = tool("abbHelp", 220, Glyph::kHelp);
  abbHPAccess = tool("abbHPAccess", 280, Glyph::kWebPage);
  abbEnd = tool("abbEnd", 320, Glyph::kExit);

  PopupMenu1 = new HelpMenu(this);
}

void TForm1::BuildLogo(QWidget* client) {
  // All three logos occupy the same rectangle, so two have to be hidden for one to be seen.
  Image1 = MakeLogo(client, "Image1", kLogoColors[0]);
  Image1_2 = MakeLogo(client, "Image1_2", kLogoColors[1]);
  Image1_3 = MakeLogo(client, "Image1_3", kLogoColors[2]);
  Image1_2->hide();
  Image1_3->hide();

  auto* separator = Place(new QWidget(client), nullptr, {0, 48, 720, 5});
  QPalette black = separator->palette();
  black.setColor(QPalette::Window, Qt::black);
  separator->setPalette(black);
  // Without this the plain child widget would not paint its background, and the black set in its
  // palette would not show.
  separator->setAutoFillBackground(true);
}

void TForm1::BuildPages(QWidget* client) {
  pc = Place(new QTabWidget(client), "pc", {0, 60, 441, 494});
  // The pages are made without a parent; addTab gives them to the tab widget. The order of the
  // addTab calls fixes the page indexes, from 0 for TabSheet1 to 4 for TabSheet5.
  TabSheet1 = new InputPage(OutputFrames::kMaxFrames);
  TabSheet2 = new EffectsPage;
  TabSheet3 = new TextPage;
  TabSheet4 = new PanelPage;
  TabSheet5 = new DotPage;
  pc->addTab(TabSheet1, QStringLiteral("   入力画像   "));
  pc->addTab(TabSheet2, QStringLiteral("     効果     "));
  pc->addTab(TabSheet3, QStringLiteral("   入力文字   "));
  pc->addTab(TabSheet4, QStringLiteral("パネルイメージ"));
  // Last, so that the other pages keep their numbers.
  pc->addTab(TabSheet5, QStringLiteral("ドット"));
}

void TForm1::BuildFrameViews(QWidget* client) {
  Panel3 = MakePanel(client, "Panel3", {445, 80, 276, 221});
  Panel3->SetColor(kPreviewAreaColor);
  Panel29 = MakeTitleBar(Panel3, "Panel29", {34, 18, 212, 20}, QStringLiteral("ソース"));
  Panel12 = MakePanel(Panel3, "Panel12", {34, 42, 212, 56}, CaptionPanel::Bevel::kLowered);
  // One pixel smaller than its panel on each side (210 x 54 in 212 x 56), so the panel's lowered
  // edge stays visible.
  LeadColor = Place(new LeadView(Panel12), "LeadColor", {1, 1, 210, 54});
  Panel30 = MakeTitleBar(Panel3, "Panel30", {34, 118, 212, 20}, QStringLiteral("プレビュー"));
  Panel22 = MakePanel(Panel3, "Panel22", {34, 142, 212, 56}, CaptionPanel::Bevel::kLowered);
  LeadMono = Place(new LeadView(Panel22), "LeadMono", {1, 1, 210, 54});
}

void TForm1::BuildColorSliders(QWidget* client) {
  CaptionPanel* box = MakePanel(client, nullptr, {445, 457, 276, 96});
  Panel21 = MakeTitleBar(box, "Panel21", {1, 1, 274, 20}, QStringLiteral("背景色"));
  const auto level = [&](const char* name, int y) {
    QSlider* bar = MakeTrackBar(box, name, {62, y, 180, 22}, 0, kTopLevel, kTopLevel);
    // The value display is named after its slider, so tbRed gets tbRedValue, and it is handed the
    // slider it belongs to.
    MakeSliderValue(box, (std::string(name) + "Value").c_str(), {244, y, 22, 22}, *bar);
    return bar;
  };
  Label13 = MakeLabel(box, "Label13", {10, 24, 50, 22}, QStringLiteral("Red"));
  // The rows are 22 high at steps of 23: 24, 47 and 70.
  tbRed = level("tbRed", 24);
  Label14 = MakeLabel(box, "Label14", {10, 47, 50, 22}, QStringLiteral("Green"));
  tbGreen = level("tbGreen", 47);
  Label15 = MakeLabel(box, "Label15", {10, 70, 50, 22}, QStringLiteral("Blue"));
  tbBlue = level("tbBlue", 70);
}

void TForm1::BuildStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setFixedHeight(kStatusBarHeight);
  // A panel added without a width, or a width without a panel, fails to compile here instead of
  // reading past the widths in the loop.
  static_assert(std::size(kStatusPanelWidths) == std::tuple_size_v<decltype(StatusPanels)>);
  int left = 0;
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    // The labels are placed by hand, not added to the status bar's layout, so the running `left`
    // gives their positions: 0, 240 and 480.
    panel->setGeometry(left, 0, kStatusPanelWidths[i], kStatusBarHeight);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanels[i] = panel;
    left += kStatusPanelWidths[i];
  }
  const int fileLeft = left;
  StatusFile = new QLabel(StatusBar1);
  StatusFile->setObjectName(QStringLiteral("StatusFile"));
  // The three widths add up to 620, so the file's label gets the remaining 100 of the window's 720
  // pixels.
  StatusFile->setGeometry(fileLeft, 0, kClientSize.width() - fileLeft, kStatusBarHeight);
  StatusFile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setStatusBar(StatusBar1);
}

}  // namespace dw

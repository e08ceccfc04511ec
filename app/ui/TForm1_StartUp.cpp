// The main window's start-up: the settings read at construction and the
// creation handler.

#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>

#include "app/DataFolder.h"
#include "app/PaneLayout.h"
#include "app/ui/ApplyMessageCatalog.h"
#include "app/ui/Picmunit1.h"
#include "core/ui/LeadView.h"
#include "edit/ui/EffectsPage.h"
#include "edit/ui/TextPage.h"
#include "input/ui/InputPage.h"
#include "preview/ui/PanelPage.h"
#include "shell/Getmes.h"
#include "shell/ui/Picmunit5.h"
#include "shell/ui/Picmunit6.h"

namespace dw {
namespace {

// The text placement rectangle the text page starts with.
constexpr int kTextAreaSide = 16;

}  // namespace

void TForm1::ReadSettings() {
  settingsPaths_ = ChooseSettingsPaths(program_, UserConfigFolder());
  const Settings settings = LoadSettings(settingsPaths_, DefaultSettings(DataFolder(program_)));
  move(settings.Left, settings.Top);
  setWindowTitle(QString::fromStdString(settings.Caption));
  setWindowState(settings.InitMax ? Qt::WindowMaximized : Qt::WindowNoState);
  Profile = settings.Panel;
  DirPicIn = settings.DirPicIn;
  DirImg = settings.DirImg;
  DirPanelIn = settings.DirPanelIn;
  PanelURL = settings.PanelURL;
  AnimeURL = settings.AnimeURL;
  RecentFiles = settings.RecentFiles;
  Levels = settings.Levels;
  catalogLanguage_ = settings.Language;
  language_ = settings.Language;
  TabSheet1->SetFrameScaling(settings.SmoothScale ? Scaling::kArea : Scaling::kNearest);
  AskBeforeDotEditsGo = settings.AskBeforeDotEditsGo;
  Areas = StartAreas(Profile);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (created_) return;
  created_ = true;
  frmMainOnCreate();
}

// The layout's own steps (pane frames, colours, hidden controls, ranges)
// are built into the pages; these are the ones that depend on the settings
// and the catalog.
void TForm1::frmMainOnCreate() {
  Areas.text.Left = 0;
  Areas.text.Top = 0;
  Areas.text.Right = kTextAreaSide - 1;
  Areas.text.Bottom = kTextAreaSide - 1;
  Output.SetColorCode(kFullBackgroundColorCode);
  {
    const QSignalBlocker quiet(pc);
    pc->setCurrentWidget(TabSheet1);
  }
  BlankPanes();
  ShowAreaStatus(Areas.start);
  ShowAreaStatus(Areas.end);
  ShowAreaStatus(Areas.text);

  Groups.Clear();
  for (const int code : kStartUpControlStates) SetControlState(code);

  const std::filesystem::path catalog = CatalogFile();
  Texts = ApplyMessageCatalog(*this, MessageCatalog::Load(catalog));
  ConfirmCaptions = ReadConfirmTexts(catalog);
  PopupMenu1->TickLanguage(language_);
  // Built once the catalog is read: without a panel picture the scene shows
  // one of its texts.
  TabSheet4->BuildPanelScene();
  Areas.firstPlacementPending = {true, true};
  SelectStartItems();
  TabSheet3->FillFontList(Texts.DefaultFontName);
}

// Each pane shows a blank picture of the view's size, in the view's
// proportions, centred in its frame.
void TForm1::BlankPanes() {
  const QColor face = palette().color(QPalette::Button);
  Raster blank(Profile.ViewWidth(), Profile.ViewHeight(), 24);
  blank.Fill({static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
              static_cast<std::uint8_t>(face.blue())});
  const auto [effectColour, effectMono] = TabSheet2->Previews();
  for (LeadView* pane : {LeadMono, LeadColor, effectColour, effectMono, &TabSheet3->Preview()}) {
    const QWidget* frame = pane->parentWidget();
    const PixelRect place =
        PaneLayout(frame->width(), frame->height(), Profile.ViewWidth(), Profile.ViewHeight());
    pane->setGeometry(place.left, place.top, place.width, place.height);
    pane->Lead().SetBitmap(blank);
    pane->Refresh();
  }
}

void TForm1::SelectStartItems() {
  TabSheet3->SelectStartItems();
  TabSheet1->SelectStartItems();
  TabSheet2->SelectStartItems();
}

}  // namespace dw

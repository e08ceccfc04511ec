#include "preview/ui/PanelPage.h"

#include "core/ui/Artwork.h"
#include "core/ui/Controls.h"
#include "core/ui/WindowColors.h"

namespace dw {
namespace {

const QColor kDecorationColor(255, 170, 40);

}  // namespace

PanelPage::PanelPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheet4"));
  BuildScene();
  Panel23 = MakePanel(this, "Panel23", {24, 292, 386, 160});
  Image6 = Place(new QLabel(Panel23), "Image6", {6, 6, 60, 148});
  Image6->setPixmap(DotBand(Image6->size(), kDecorationColor));
  BuildPlayback();
  BuildRegistration();
  player_ = PlayerButtons(*abbPPlay, *abbPPause, *TimerP);
}

void PanelPage::SetHost(PanelPageHost& host) {
  host_ = &host;
  connect(abbGetPImage, &QToolButton::clicked, this, &PanelPage::abbGetPImageClick);
}

void PanelPage::StopPlayback() { player_.Apply(Stop(player_.State())); }

void PanelPage::abbGetPImageClick() { host_->OpenPanelWebPage(); }

void PanelPage::BuildScene() {
  Panel9 = MakePanel(this, "Panel9", {0, 23, 426, 238}, CaptionPanel::Bevel::kNone);
  Panel9->SetColor(kPanelPageColor);
  Panel9->SetTextColor(kPanelPageTextColor);
  imgPanel = Place(new QLabel(Panel9), "imgPanel", {0, 0, 0, 0});
  LeadInfo = Place(new LeadView(Panel9), "LeadInfo", {0, 0, 0, 0});
  LeadImage = Place(new LeadView(Panel9), "LeadImage", {250, 91, 212, 56});
  imgPanel->hide();
  LeadInfo->hide();
  LeadImage->hide();
}

void PanelPage::BuildPlayback() {
  Panel8 = MakePanel(Panel23, "Panel8", {72, 6, 308, 72});
  tbPanel = MakeTrackBar(Panel8, "tbPanel", {6, 6, 296, 28}, 1, 1, 1);
  abbPStop = MakeBitmapButton(Panel8, "abbPStop", {8, 38, 28, 28}, Glyph::kStop, {},
                              QStringLiteral("停止"));
  abbPPlay = MakeLatchingButton(Panel8, "abbPPlay", {40, 38, 28, 28}, Glyph::kPlay, {},
                                QStringLiteral("再生"));
  abbPPause = MakeLatchingButton(Panel8, "abbPPause", {72, 38, 28, 28}, Glyph::kPause, {},
                                 QStringLiteral("一時停止"));
  abbPRep = MakeLatchingButton(Panel8, "abbPRep", {104, 38, 28, 28}, Glyph::kRepeat, {},
                               QStringLiteral("繰り返し"));

  TimerP = MakeTimer(this, "TimerP");

  ActStart = MakeAction("ActStart", Qt::Key_W);
  ActStop = MakeAction("ActStop", Qt::Key_Q);
  ActPause = MakeAction("ActPause", Qt::Key_E);
  ActRepeat = MakeAction("ActRepeat", Qt::Key_R);
  ActNext = MakeAction("ActNext", Qt::Key_S);
  ActBack = MakeAction("ActBack", Qt::Key_A);
}

void PanelPage::BuildRegistration() {
  Panel31 = MakePanel(Panel23, "Panel31", {72, 82, 308, 72});
  Panel32 = MakeTitleBar(Panel31, "Panel32", {1, 1, 306, 20}, QStringLiteral("パネル画像取込"));
  abbSelPanel =
      MakeBitmapButton(Panel31, "abbSelPanel", {10, 30, 130, 30}, Glyph::kBrowse,
                       QStringLiteral("参照"), QStringLiteral("パネルイメージを登録します。"));
  abbGetPImage = MakeBitmapButton(Panel31, "abbGetPImage", {160, 30, 138, 30}, Glyph::kWebPage,
                                  QStringLiteral("インターネット"));
}

QAction* PanelPage::MakeAction(const char* name, Qt::Key key) {
  auto* action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(QKeySequence(Qt::CTRL | key));
  return action;
}

QList<QAction*> PanelPage::Actions() const {
  return {ActStart, ActStop, ActPause, ActRepeat, ActNext, ActBack};
}

}  // namespace dw

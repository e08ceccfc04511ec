/*
 * Shows the panel picture with an info view and a frame view over it, plays the output's frames
 * there and registers new panel definitions. The constructor makes the widgets; SetHost must
 * follow before anything that reads host_ runs, and it also connects the signals. BuildPanelScene
 * lays out the picture and both views, and after that each change of the slider's value redraws
 * the views through tbPanelChange. Playback handlers get a PlayerStep from the player's state, and
 * Apply carries it out by moving the slider or redrawing.
 */
#include "preview/ui/PanelPage.h"

#include <QImage>
#include <QPixmap>
#include <system_error>

#include "core/ApplyBackgroundColor.h"
#include "core/ControlStateCodes.h"
#include "core/ui/Artwork.h"
#include "core/ui/Controls.h"
#include "core/ui/LeadView.h"
#include "core/ui/RasterImage.h"
#include "core/ui/SliderValue.h"
#include "core/ui/WindowColors.h"
#include "preview/PanelDefinition.h"
#include "preview/PanelPicture.h"
#include "preview/PanelScene.h"

namespace dw {
namespace {

const QColor kDecorationColor(255, 170, 40);

// The list is cleared first, so an empty picture leaves the view without a bitmap.
void Show(LeadView& view, const Raster& picture) {
  TLead& lead = view.Lead();
  lead.ClearBitmapList();
  if (!picture.Empty()) lead.SetBitmap(picture);
  view.Refresh();
}

QRect ToQRect(const PixelRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

}  // namespace

PanelPage::PanelPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheet4"));
  BuildScene();
  Panel23 = MakePanel(this, "Panel23", {24, 292, 386, 160});
  Image6 = Place(new QLabel(Panel23), "Image6", {6, 6, 60, 148});
  Image6->setPixmap(DotBand(Image6->size(), kDecorationColor));
  BuildPlayback();
  BuildRegistration();
  // Comes last, since it takes the buttons and the timer that BuildPlayback makes.
  player_ = PlayerButtons(*abbPPlay, *abbPPause, *TimerP);
}

// Connecting here, not in the constructor, keeps these handlers from running while host_ is unset.
// A second call would connect every signal twice.
void PanelPage::SetHost(PanelPageHost& host) {
  host_ = &host;
  connect(tbPanel, &QSlider::valueChanged, this, &PanelPage::tbPanelChange);
  connect(abbPPlay, &QToolButton::clicked, this, &PanelPage::abbPPlayClick);
  connect(abbPPause, &QToolButton::clicked, this, &PanelPage::abbPPauseClick);
  connect(abbPStop, &QToolButton::clicked, this, &PanelPage::abbPStopClick);
  connect(TimerP, &QTimer::timeout, this, &PanelPage::PanelOnTimer);
  connect(abbSelPanel, &QToolButton::clicked, this, &PanelPage::abbSelPanelClick);
  connect(abbGetPImage, &QToolButton::clicked, this, &PanelPage::abbGetPImageClick);
}

void PanelPage::BuildPanelScene() {
  const PanelProfile& profile = host_->Panel();
  const std::filesystem::path file = host_->PanelFolder() / profile.PanelFile;
  // With an error code, a failed lookup counts as a missing file instead of throwing.
  std::error_code error;
  // A pipe or a device is no picture, and is not opened: reading it could
  // wait forever.
  if (!std::filesystem::is_regular_file(file, error)) {
    ShowNoPanel(host_->MissingPanelText());
    return;
  }
  // Removes the message an earlier ShowNoPanel may have left.
  Panel9->clear();
  const Raster picture = host_->DecodePanelPicture(file);
  // Checked before the form library decodes it a second time to show it.
  if (PanelPictureTooLarge(picture)) {
    ShowNoPanel(host_->LargePanelText());
    return;
  }
  // The picture itself is shown as the form library shows a Windows bitmap;
  // one that is not (or is damaged) counts as missing.
  const QImage image(QString::fromStdString(file.string()), "BMP");
  if (picture.Empty() || image.isNull()) {
    ShowNoPanel(host_->MissingPanelText());
    return;
  }
  // The dw:: is needed, as the member function of the same name hides the free one.
  const PanelScene scene = dw::BuildPanelScene(profile, picture, Panel9->width(), Panel9->height());
  // Must come before tbPanelChange, which tints the bitmap it finds in this view. With no output
  // frames it stays untinted.
  Show(*LeadInfo, scene.infoLevels);
  const QRect place = ToQRect(scene.picture);
  imgPanel->setPixmap(QPixmap::fromImage(
      place.size() == image.size()
          ? image
          : image.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  imgPanel->setGeometry(place);
  LeadInfo->setGeometry(ToQRect(scene.info));

  const QColor face = palette().color(QPalette::Button);
  // Stands in the view while there are no output frames; it has the view's size and the button
  // face colour.
  blank_ = Raster(scene.view.width, scene.view.height, 24);
  blank_.Fill({static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
               static_cast<std::uint8_t>(face.blue())});
  // The geometry is set before tbPanelChange runs, because the frame is enlarged to this widget's
  // width and height.
  LeadImage->setGeometry(ToQRect(scene.view));
  tbPanelChange();
  imgPanel->show();
  LeadInfo->show();
  LeadImage->show();
}

// Gives the text the place of the scene; a later successful BuildPanelScene shows the three
// widgets again.
void PanelPage::ShowNoPanel(const std::string& text) {
  Panel9->setText(QString::fromStdString(text));
  imgPanel->hide();
  LeadInfo->hide();
  LeadImage->hide();
}

void PanelPage::tbPanelChange() {
  const int count = host_->OutputFrameCount();
  if (count == 0) {
    Show(*LeadImage, blank_);
    return;
  }
  // The slider counts from 1 and the frames from 0, so position 1 selects frame 0.
  const Raster device = host_->SelectDeviceFrame(tbPanel->value() - 1);
  const ColorLevels& levels = host_->PanelLevels();
  const BackgroundColorCode code = host_->OutputColorCode();
  Show(*LeadImage, PanelViewPicture(device, levels, code, count, host_->Previewer(),
                                    LeadImage->width(), LeadImage->height()));
  // There is no bitmap when the info rectangle holds no pixel.
  if (LeadInfo->Lead().HasBitmap()) {
    Show(*LeadInfo, ApplyBackgroundColor(LeadInfo->Lead().Bitmap(), levels, code));
  }
}

void PanelPage::Apply(const PlayerStep& step) {
  player_.Apply(step);
  // A changed position raises valueChanged, which draws the frame through tbPanelChange, so
  // nothing more is needed here.
  if (step.moveTo) tbPanel->setValue(*step.moveTo);
  // A restart that finds the first frame shown draws it again: setting an
  // unchanged position raises no change.
  if (step.showAgain) tbPanelChange();
}

void PanelPage::abbPPlayClick() {
  Apply(Play(player_.State(), PlayStart::kRestartUnlessPaused, 0, tbPanel->minimum(),
             tbPanel->maximum()));
  host_->SetControlState(kStatePanelPlayback);
}

// Unlike play and stop, a pause leaves the control state as it is.
void PanelPage::abbPPauseClick() { Apply(Pause(player_.State())); }

void PanelPage::abbPStopClick() {
  Apply(Stop(player_.State()));
  host_->SetControlState(kStatePanelPlayback);
}

void PanelPage::PanelOnTimer() {
  // The repeat button is read at each tick, so toggling it during playback takes effect without a
  // restart.
  const PlayerStep step = Tick(player_.State(), tbPanel->value(), tbPanel->minimum(),
                               tbPanel->maximum(), abbPRep->isChecked());
  Apply(step);
  // Only a tick that ends the playback sets the control state.
  if (step.stopped) host_->SetControlState(kStatePanelPlayback);
}

bool PanelPage::Playing() const { return abbPPlay->isChecked(); }

void PanelPage::FollowFrameCount(int frames) { dw::FollowFrameCount(*tbPanel, frames); }

// Goes to player_ directly and not through Apply, so the slider keeps its position, nothing is
// redrawn and the control state is not set.
void PanelPage::StopPlayback() { player_.Apply(Stop(player_.State())); }

void PanelPage::exeActStart() {
  if (!host_->PanelPageActive()) return;
  // toggle() changes the button without raising clicked, so the handler is called by hand. It
  // comes after the toggle, as it does with a real click.
  abbPPlay->toggle();
  abbPPlayClick();
}

void PanelPage::exeActPause() {
  if (!host_->PanelPageActive()) return;
  abbPPause->toggle();
  abbPPauseClick();
}

void PanelPage::exeActRep() {
  if (host_->PanelPageActive()) abbPRep->toggle();
}

void PanelPage::exeActNext() {
  if (!host_->PanelPageActive()) return;
  // Stops at the last frame, even when repeat is on. The new position draws the frame through
  // valueChanged.
  if (tbPanel->value() < tbPanel->maximum()) tbPanel->setValue(tbPanel->value() + 1);
}

void PanelPage::exeActBack() {
  if (!host_->PanelPageActive()) return;
  if (tbPanel->value() > tbPanel->minimum()) tbPanel->setValue(tbPanel->value() - 1);
}

void PanelPage::abbSelPanelClick() {
  const std::optional<std::filesystem::path> file = host_->ChoosePanelDefinition();
  if (!file) return;
  // Before any check: a refused file still moves the folder.
  host_->SetPanelFolder(file->parent_path());
  // The definition is read into copies, so a refused file leaves the host's panel and levels
  // untouched.
  PanelProfile profile = host_->Panel();
  ColorLevels levels = host_->PanelLevels();
  if (const PanelDefinitionStatus status = ReadPanelDefinition(*file, profile, levels);
      status != kPanelDefinitionOk) {
    host_->ShowStatusError(status);
    return;
  }
  // The host must have the new profile first, since BuildPanelScene reads it back from there.
  host_->SetPanel(profile, levels);
  BuildPanelScene();
}

void PanelPage::abbGetPImageClick() { host_->OpenPanelWebPage(); }

// The picture and both views stay hidden until BuildPanelScene has placed them over a picture it
// could load.
void PanelPage::BuildScene() {
  Panel9 = MakePanel(this, "Panel9", {0, 23, 426, 238}, CaptionPanel::Bevel::kNone);
  Panel9->SetColor(kPanelPageColor);
  Panel9->SetTextColor(kPanelPageTextColor);
  Panel9->setWordWrap(true);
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
  // Made after the slider, which it is given.
  tbPanelPosition = MakeFramePosition(Panel8, "tbPanelPosition", {140, 41, 162, 22}, *tbPanel);
  abbPStop = MakeBitmapButton(Panel8, "abbPStop", {8, 38, 28, 28}, Glyph::kStop, {},
                              QStringLiteral("停止"));
  abbPPlay = MakeLatchingButton(Panel8, "abbPPlay", {40, 38, 28, 28}, Glyph::kPlay, {},
                                QStringLiteral("再生"));
  abbPPause = MakeLatchingButton(Panel8, "abbPPause", {72, 38, 28, 28}, Glyph::kPause, {},
                                 QStringLiteral("一時停止"));
  abbPRep = MakeLatchingButton(Panel8, "abbPRep", {104, 38, 28, 28}, Glyph::kRepeat, {},
                               QStringLiteral("繰り返し"));

  TimerP = MakeTimer(this, "TimerP");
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

// click() raises clicked, so the connected handler runs by itself, unlike with toggle() in the
// exeAct methods. It therefore needs SetHost to have been called.
void PanelPage::PlayOrPause() { (player_.State().playing ? abbPPause : abbPPlay)->click(); }

}  // namespace dw

/*
 * Creates the input page's controls at fixed pixel positions and reads their state back for
 * callers. The constructor runs the three builders first, because the player takes references to
 * buttons and a timer they create. The getters ask the widgets each time instead of keeping
 * copies. The zoom functions turn list items into percentages, parsing a step's text and working
 * out the fit item from the picture and panel sizes.
 */
#include "input/ui/InputPage.h"

#include "core/ui/Controls.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "core/ui/UpDown.h"
#include "core/ui/WindowColors.h"
#include "input/ZoomList.h"

namespace dw {
namespace {

constexpr int kStartFramesToMake = 30;
constexpr int kDefaultZoom = 100;
// The zoom list's item the page starts with: the catalog's third step.
constexpr int kStartScaleItem = kFitItem + 3;

}  // namespace

InputPage::InputPage(int maxFramesToMake, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheet1"));
  BuildView();
  BuildBrowsing();
  BuildCropBox(maxFramesToMake);
  player_ = PlayerButtons(*abbInFramePlay, *abbInFramePause, *TimerIn);
}

void InputPage::BuildView() {
  PanelIn = MakePanel(this, "PanelIn", {8, 4, 416, 294}, CaptionPanel::Bevel::kLowered);
  PanelIn->SetColor(kInputViewColor);
  // Inset by one pixel on each side of PanelIn: 416 x 294 leaves 414 x 292, the same two pixels
  // FitZoomOf takes off.
  Panel10 = Place(new QWidget(PanelIn), "Panel10", {1, 1, 414, 292});
  LeadIn = Place(new LeadView(Panel10), "LeadIn", {0, 0, 414, 292});
  LeadIn->SetBackColor(kInputViewColor);
  // The crop areas' outlines: a white pen of 2 pixels, combined with the
  // picture by exclusive or.
  LeadIn->SetPaintSizeMode(LeadView::PaintSize::kZoom);
  LeadIn->Lead().PaintZoomFactor = 100.0F;
  LeadIn->SetDrawPen(Qt::white, 2);
  // A click gives the view the keys that move the area being edited.
  LeadIn->setFocusPolicy(Qt::ClickFocus);
}

void InputPage::SelectStartItems() {
  SelectItem(*cbCutK, 0);
  SelectItem(*cbScale, kStartScaleItem);
}

// Read from the play button's latch, not from TimerIn or player_.
bool InputPage::Playing() const { return abbInFramePlay->isChecked(); }

// Takes the up-down's value, not MkFrm's text, so typed digits count only once they have reached
// the up-down.
int InputPage::FramesToMake() const { return udGetFrm->value(); }

// This is the button's state. While AreaButtonClick runs, the area's own editing flag can still
// differ from it.
bool InputPage::EndAreaDown() const { return abbCutE->isChecked(); }

Scaling InputPage::FrameScaling() const {
  return ckSmooth->isChecked() ? Scaling::kArea : Scaling::kNearest;
}

void InputPage::SetFrameScaling(Scaling scaling) { ckSmooth->setChecked(scaling == Scaling::kArea); }

int InputPage::ScaleValue() const { return ZoomOfItem(cbScale->currentIndex()); }

// The fit item depends on the picture shown, so its result changes with the frame. An index
// outside the list, such as the -1 of an empty combo box, gives empty text, which fails to parse
// and yields 100.
int InputPage::ZoomOfItem(int item) const {
  if (item == kFitItem) {
    const Raster& picture = LeadIn->Lead().Bitmap();
    return FitZoomOf(picture.Width(), picture.Height());
  }
  bool number = false;
  const int zoom = cbScale->itemText(item).toInt(&number);
  return number ? zoom : kDefaultZoom;
}

bool InputPage::FitSelected() const { return cbScale->currentIndex() == kFitItem; }

// List order is kept, so entry 0 is item kFitItem + 1. The texts are copied without checking that
// they are numbers.
std::vector<std::string> InputPage::ZoomSteps() const {
  std::vector<std::string> steps;
  for (int i = kFitItem + 1; i < cbScale->count(); ++i) {
    steps.push_back(cbScale->itemText(i).toStdString());
  }
  return steps;
}

// Measures PanelIn, whose size does not follow the picture, rather than the auto-sizing Panel10
// inside it. At the built size the room is 414 x 292.
int InputPage::FitZoomOf(int width, int height) const {
  return FitZoom(width, height, PanelIn->width() - 2, PanelIn->height() - 2,
                 LargestZoom(ZoomSteps()));
}

void InputPage::SelectScale(const TFrameData& source) {
  if (source.fit) {
    cbScale->setCurrentIndex(kFitItem);
    return;
  }
  // The fit item's text is no zoom, even where a catalog writes one.
  for (int i = kFitItem + 1; i < cbScale->count(); ++i) {
    // The match is on exact text: a zoom of 50 finds "50" but not "50%".
    if (cbScale->itemText(i) == QString::number(source.zoom)) {
      cbScale->setCurrentIndex(i);
      return;
    }
  }
}

void InputPage::BuildBrowsing() {
  tbInFrame = MakeTrackBar(this, "tbInFrame", {4, 300, 300, 26}, 1, 1, 1);
  Label2 = MakeLabel(this, "Label2", {308, 302, 68, 22}, QStringLiteral("フレームNo."));
  // The field is handed tbInFrame, so the slider has to be created before it.
  FrmNo = Place(new NumberField(kFrameNumberField, tbInFrame, this), "FrmNo", {376, 302, 48, 22});
  FrmNo->setText(QStringLiteral("1"));

  abbInFrameTop = MakeBitmapButton(this, "abbInFrameTop", {8, 328, 26, 26}, Glyph::kFirst, {},
                                   QStringLiteral("先頭へ移動"));
  abbInFrameBack = MakeBitmapButton(this, "abbInFrameBack", {36, 328, 26, 26}, Glyph::kBack, {},
                                    QStringLiteral("１コマ戻す"));
  abbInFrameNext = MakeBitmapButton(this, "abbInFrameNext", {64, 328, 26, 26}, Glyph::kNext, {},
                                    QStringLiteral("1コマ進める"));
  abbInFrameEnd = MakeBitmapButton(this, "abbInFrameEnd", {92, 328, 26, 26}, Glyph::kLast, {},
                                   QStringLiteral("最後へ移動"));
  abbInFramePlay = MakeLatchingButton(this, "abbInFramePlay", {132, 328, 26, 26}, Glyph::kPlay, {},
                                      QStringLiteral("再生"));
  abbInFramePause = MakeLatchingButton(this, "abbInFramePause", {160, 328, 26, 26}, Glyph::kPause,
                                       {}, QStringLiteral("一時停止"));
  abbInFrameStop = MakeBitmapButton(this, "abbInFrameStop", {188, 328, 26, 26}, Glyph::kStop, {},
                                    QStringLiteral("停止"));

  ckSmooth = MakeCheckBox(this, "ckSmooth", {220, 331, 78, 22}, QStringLiteral("平滑縮小"));
  Label3 = MakeLabel(this, "Label3", {300, 330, 40, 22}, QStringLiteral("サイズ"));
  cbScale = MakeComboBox(this, "cbScale", {342, 329, 82, 24});

  TimerIn = MakeTimer(this, "TimerIn");
  // A coarse timer may fire a frame's 33 ms a millisecond early or late,
  // and a clip then plays 3 % off its rate.
  TimerIn->setTimerType(Qt::PreciseTimer);
  // Starts equal to the timer's own interval, so frames without a delay have a value before any
  // video is added.
  timerInDelay_ = TimerIn->interval();
}

// Positions of the controls inside are relative to the box at (8, 358): abbExecute at (330, 24)
// lands at (338, 382) on the page.
void InputPage::BuildCropBox(int maxFramesToMake) {
  auto* box = MakePanel(this, nullptr, {8, 358, 416, 96});
  Panel6 = MakeTitleBar(box, "Panel6", {1, 1, 414, 20}, QStringLiteral("切取り位置"));

  abbCutS = MakeLatchingButton(box, "abbCutS", {8, 24, 84, 26}, Glyph::kStartArea,
                               QStringLiteral("スタート"));
  abbCutE = MakeLatchingButton(box, "abbCutE", {96, 24, 84, 26}, Glyph::kEndArea,
                               QStringLiteral("エンド"));
  abbAreaResize = MakeBitmapButton(box, "abbAreaResize", {184, 24, 120, 26}, Glyph::kRestoreArea,
                                   QStringLiteral("枠サイズ復元"));
  ckLink = MakeCheckBox(box, "ckLink", {8, 51, 170, 20}, QStringLiteral("開始枠と終了枠をリンク"));
  ckFix = MakeCheckBox(box, "ckFix", {184, 51, 140, 20}, QStringLiteral("枠の縦横比を固定"));

  Label4 = MakeLabel(box, "Label4", {8, 72, 52, 22}, QStringLiteral("作成方法"));
  cbCutK = MakeComboBox(box, "cbCutK", {60, 71, 170, 23});
  Label5 = MakeLabel(box, "Label5", {234, 72, 96, 22}, QStringLiteral("取込みフレーム数"));
  // Created before MkFrm, which takes it as an argument, though it stands to the right: the field
  // ends at 330 + 44 = 374.
  udGetFrm = Place(new UpDown(box), "udGetFrm", {374, 72, 16, 22});
  MkFrm = Place(new NumberField(kFrameNumberField, udGetFrm, box), "MkFrm", {330, 72, 44, 22});
  // The range goes in before the value, so the starting 30 meets the caller's limit and not the
  // range a new up-down has.
  udGetFrm->setRange(1, maxFramesToMake);
  udGetFrm->setValue(kStartFramesToMake);

  abbExecute = MakeBitmapButton(box, "abbExecute", {330, 24, 78, 46}, Glyph::kExecute,
                                QStringLiteral("実行"));
  abbExecute->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

}  // namespace dw

/*
 * Previews an image effect and a dithering method on the current output frame, and applies both to
 * all frames on request. The effect list and the strength slider lead to EffectChange, which runs
 * the effect on the colour frame, shows the result, then reduces and tints it for the second pane.
 * Picking a dithering redoes just that second pane, from what the colour pane holds. Frames,
 * colour code and panel levels belong to the host, so SetHost has to run before the handlers that
 * use them.
 */
#include "edit/ui/EffectsPage.h"

#include <QSignalBlocker>

#include "core/ApplyBackgroundColor.h"
#include "core/ControlStateCodes.h"
#include "core/DitherMethods.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/ui/Controls.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "core/ui/ShowInPane.h"
#include "core/ui/SliderValue.h"
#include "core/ui/WindowColors.h"

namespace dw {
namespace {

// The limit serves for both ends: the strength runs from -1000 to 1000 with 0 as its start, and a
// tick every 200 gives 11 marks.
constexpr int kStrengthLimit = 1000;
constexpr int kStrengthTick = 200;
constexpr int kEffectRowsShown = 12;

// Recolours the bitmap the pane already holds, so a colour change needs no new effect or dithering
// run. A pane without a bitmap is left as it is.
void Tint(LeadView& pane, const ColorLevels& levels, BackgroundColorCode code) {
  TLead& lead = pane.Lead();
  if (!lead.HasBitmap()) return;
  lead.SetBitmap(ApplyBackgroundColor(lead.Bitmap(), levels, code));
  pane.Refresh();
}

}  // namespace

// The widget pointers have no value until the Build methods set them, so the connection to abbUndo
// has to come after BuildEffectControls. UNDO is passed on as a signal and needs no host.
EffectsPage::EffectsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheet2"));
  BuildPreview();
  BuildEffectControls();
  BuildHiddenControls();
  connect(abbUndo, &QToolButton::clicked, this, &EffectsPage::UndoClicked);
}

void EffectsPage::BuildPreview() {
  Panel33 = MakeTitleBar(this, "Panel33", {8, 8, 280, 20}, QStringLiteral("効果プレビュー"));
  Panel25 = MakePanel(this, "Panel25", {8, 28, 280, 188});
  Panel25->SetColor(kPreviewAreaColor);
  Label8 = MakeLabel(Panel25, "Label8", {34, 8, 212, 20}, QStringLiteral("ソース"));
  Panel26 = MakePanel(Panel25, "Panel26", {34, 30, 212, 56}, CaptionPanel::Bevel::kLowered);
  LeadEfColor = Place(new LeadView(Panel26), "LeadEfColor", {1, 1, 210, 54});
  Label9 = MakeLabel(Panel25, "Label9", {34, 98, 212, 20}, QStringLiteral("プレビュー"));
  Panel27 = MakePanel(Panel25, "Panel27", {34, 120, 212, 56}, CaptionPanel::Bevel::kLowered);
  LeadEfMono = Place(new LeadView(Panel27), "LeadEfMono", {1, 1, 210, 54});
}

void EffectsPage::BuildEffectControls() {
  Panel19 = MakeTitleBar(this, "Panel19", {296, 8, 132, 20}, QStringLiteral("効果"));
  cbEffect = MakeComboBox(this, "cbEffect", {300, 34, 124, 24});
  cbEffect->setMaxVisibleItems(kEffectRowsShown);
  tbEffect = MakeTrackBar(this, "tbEffect", {296, 64, 94, 30}, -kStrengthLimit, kStrengthLimit, 0,
                          kStrengthTick);
  tbEffectValue = MakeSliderValue(this, "tbEffectValue", {390, 66, 38, 22}, *tbEffect);
  Panel18 = MakeTitleBar(this, "Panel18", {296, 104, 132, 20}, QStringLiteral("ディザリング"));
  cbDither = MakeComboBox(this, "cbDither", {300, 130, 124, 24});

  abbUndo = MakeBitmapButton(this, "abbUndo", {300, 190, 124, 26}, Glyph::kUndo,
                             QStringLiteral("UNDO"), QStringLiteral("画像操作を戻す"));
  abbDesideEfA =
      MakeBitmapButton(this, "abbDesideEfA", {300, 226, 124, 26}, Glyph::kApply,
                       QStringLiteral("決定"), QStringLiteral("現在の効果を全てのフレームに反映"));
}

// The first three controls are children of the page and are hidden one by one; hiding Panel34
// takes everything built inside it along. tbPalette is made before PaletteNo because the number
// field is given the slider.
void EffectsPage::BuildHiddenControls() {
  DecColorPnl = MakeTitleBar(this, "DecColorPnl", {296, 264, 132, 20}, QStringLiteral("減色"));
  cbDecColor = MakeComboBox(this, "cbDecColor", {300, 290, 124, 24});
  sbDesideEf = MakeBitmapButton(this, "sbDesideEf", {300, 320, 124, 26}, Glyph::kApply);
  DecColorPnl->hide();
  cbDecColor->hide();
  sbDesideEf->hide();

  Panel34 = MakePanel(this, "Panel34", {8, 264, 280, 120});
  Panel35 = MakeTitleBar(Panel34, "Panel35", {1, 1, 278, 20}, QStringLiteral("パレット選択"));
  tbPalette = MakeTrackBar(Panel34, "tbPalette", {8, 28, 200, 26}, 1, 1, 1);
  PaletteNo =
      Place(new NumberField(kFrameNumberField, tbPalette, Panel34), "PaletteNo", {214, 30, 56, 22});
  PaletteNo->setText(QStringLiteral("1"));
  abbPaletteOk = MakeBitmapButton(Panel34, "abbPaletteOk", {8, 84, 120, 26}, Glyph::kApply,
                                  QStringLiteral("決定"));
  abbPaletteUndo = MakeBitmapButton(Panel34, "abbPaletteUndo", {150, 84, 120, 26}, Glyph::kUndo,
                                    QStringLiteral("UNDO"));
  Panel34->hide();
}

// Call this once: a second call would connect the handlers again and run them twice for each
// signal. The combo boxes use activated, which reports a user's choice and not setCurrentIndex, so
// selecting items from code starts no preview. The slider's valueChanged does fire for changes
// made by code.
void EffectsPage::SetHost(EffectsPageHost& host) {
  host_ = &host;
  connect(cbEffect, &QComboBox::activated, this, [this] { cbEffectChange(cbEffect); });
  connect(tbEffect, &QSlider::valueChanged, this, &EffectsPage::EffectChange);
  connect(cbDither, &QComboBox::activated, this, &EffectsPage::cbDitherOnChange);
  connect(abbDesideEfA, &QToolButton::clicked, this, &EffectsPage::abbDesideEfAClick);
}

int EffectsPage::EffectIndex() const { return cbEffect->currentIndex(); }

void EffectsPage::SelectFirstEffect() {
  if (cbEffect->count() > 0) cbEffect->setCurrentIndex(0);
}

void EffectsPage::SelectStartItems() {
  SelectItem(*cbEffect, 0);
  SelectItem(*cbDither, 0);
}

// Asks isHidden rather than isVisible, so the answer does not turn false merely because the page
// itself is not on screen.
bool EffectsPage::StrengthShown() const { return !tbEffect->isHidden(); }

void EffectsPage::ShowStrength(bool shown) { tbEffect->setVisible(shown); }

Effect EffectsPage::ChosenEffect() const { return EffectForItem(cbEffect->currentIndex()); }

Dither EffectsPage::ChosenDither() const { return DitherForItem(cbDither->currentIndex()); }

void EffectsPage::cbEffectChange(QObject* sender) {
  // Without a colour frame there is nothing to preview, so the list falls back to its first entry.
  if (!host_->Frames().Colour().HasBitmap()) {
    cbEffect->setCurrentIndex(0);
    return;
  }
  host_->SetControlState(kStateEffectSlider);
  if (TakesStrength(ChosenEffect())) {
    // The preview below runs once for the whole change.
    const QSignalBlocker quiet(tbEffect);
    tbEffect->setMaximum(kStrengthLimit);
    tbEffect->setMinimum(-kStrengthLimit);
    // A newly picked effect starts at strength 0. After abbDesideEfAClick the sender is the
    // button, so a strength of 400 just applied stays at 400.
    if (sender == cbEffect) tbEffect->setValue(0);
    tbEffect->setTickInterval(kStrengthTick);
  }
  EffectChange();
}

void EffectsPage::EffectChange() {
  const TLead& colour = host_->Frames().Colour();
  if (!colour.HasBitmap()) {
    // The two panes are filled together, so the colour pane tells whether there is an old preview
    // to replace with empty pictures.
    if (LeadEfColor->Lead().HasBitmap()) {
      ShowInPane(Raster(), *LeadEfColor);
      ShowInPane(Raster(), *LeadEfMono);
    }
    return;
  }
  Raster work = ApplyEffect(colour.Bitmap(), ChosenEffect(), tbEffect->value());
  ShowInPane(work, *LeadEfColor);
  // The order matters: dithering has to work on the effect's result, and the tint on the device
  // levels that the reduction leaves.
  work = ApplyBackgroundColor(ReduceToDeviceLevels(work, ChosenDither()), host_->PanelLevels(),
                              host_->ColorTrackBarCode());
  ShowInPane(work, *LeadEfMono);
}

// The dithering is previewed from the colour preview at pane size, so its
// pattern is finer than a device dot.
void EffectsPage::cbDitherOnChange() {
  const TLead& shown = LeadEfColor->Lead();
  if (!shown.HasBitmap()) return;
  // The colour pane's bitmap already contains the effect, so the effect is not run again here.
  LeadEfMono->Lead().SetBitmap(
      ApplyBackgroundColor(ReduceToDeviceLevels(shown.Bitmap(), ChosenDither()),
                           host_->PanelLevels(), host_->ColorTrackBarCode()));
  LeadEfMono->Refresh();
}

void EffectsPage::abbDesideEfAClick() {
  OutputFrames& output = host_->Frames();
  // The frames are made afresh from the colour frames, which dot edits never
  // reach.
  if (output.HasDotEdits() && !host_->ConfirmDotEditsGo()) return;
  output.ApplyToAll(ChosenEffect(), tbEffect->value(), ChosenDither());
  // The strip counts from 1 and Select from 0: position 3 selects index 2.
  output.Select(host_->StripPosition() - 1);
  host_->RefreshFrameStrip();
  // Passing the button instead of cbEffect redraws the preview without resetting the strength.
  cbEffectChange(abbDesideEfA);
  host_->OutputChanged();
}

void EffectsPage::tbColorOnChange() {
  // While the program moves the track bars, their changes are not the user's; without this return
  // they would be stored in the frames and reported as a change.
  if (host_->ColorTrackBarsGuarded()) return;
  const BackgroundColorCode code = host_->ColorTrackBarCode();
  const ColorLevels& levels = host_->PanelLevels();
  host_->Frames().ChangeColorCode(code, levels);
  // A compressed preview has no palette and keeps its colours until redrawn.
  Tint(host_->PreviewPane(), levels, code);
  Tint(host_->TextPane(), levels, code);
  Tint(*LeadEfMono, levels, code);
  host_->OutputChanged();
}

}  // namespace dw

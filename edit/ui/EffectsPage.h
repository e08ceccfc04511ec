#pragma once

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include "core/ui/CaptionPanel.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "edit/ApplyEffect.h"
#include "edit/ui/EffectsPageHost.h"

namespace dw {

// The effects page (TabSheet2): the effect preview of the current frame,
// the effect with its strength, the dithering, undo and apply.
class EffectsPage : public QWidget {
  Q_OBJECT

 public:
  explicit EffectsPage(QWidget* parent = nullptr);

  // Connects the handlers; the page works on the host's frames from then on.
  void SetHost(EffectsPageHost& host);
  // The dithering the list chooses, for every reduction to the device levels.
  Dither ChosenDither() const;

  // The effect preview: LeadEfColor in colour, LeadEfMono in device dots.
  CaptionPanel* Panel33;
  CaptionPanel* Panel25;
  QLabel* Label8;
  CaptionPanel* Panel26;
  LeadView* LeadEfColor;
  QLabel* Label9;
  CaptionPanel* Panel27;
  LeadView* LeadEfMono;

  CaptionPanel* Panel19;
  QComboBox* cbEffect;
  QSlider* tbEffect;
  CaptionPanel* Panel18;
  QComboBox* cbDither;
  QToolButton* abbUndo;
  QToolButton* abbDesideEfA;

  // Laid out but never shown: the colour-reduction list, the single-frame
  // apply button and the palette panel.
  CaptionPanel* DecColorPnl;
  QComboBox* cbDecColor;
  QToolButton* sbDesideEf;
  CaptionPanel* Panel34;
  CaptionPanel* Panel35;
  QSlider* tbPalette;
  NumberField* PaletteNo;
  QToolButton* abbPaletteOk;
  QToolButton* abbPaletteUndo;

 public slots:
  // `sender` is cbEffect when the user picked an entry; any other caller
  // keeps the strength where it is.
  void cbEffectChange(QObject* sender);
  // The effect preview of the current frame; it changes no frame.
  void EffectChange();
  void cbDitherOnChange();
  void abbDesideEfAClick();
  // Stores the colour track bars' code and tints the device previews with it.
  void tbColorOnChange();

 private:
  void BuildPreview();
  void BuildEffectControls();
  void BuildHiddenControls();
  // The effect the list chooses.
  Effect ChosenEffect() const;

  EffectsPageHost* host_ = nullptr;
};

}  // namespace dw

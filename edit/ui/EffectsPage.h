#pragma once

#include <QWidget>
#include <array>

#include "edit/ApplyEffect.h"
#include "edit/ui/EffectsPageHost.h"

class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

namespace dw {

class CaptionPanel;
class LeadView;
class NumberField;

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

  // The effect list's entry, and its first item selected.
  int EffectIndex() const;
  void SelectFirstEffect();
  // The lists' first items: no effect and the first dithering.
  void SelectStartItems();
  // Whether the strength track bar is shown; showing or hiding it.
  bool StrengthShown() const;
  void ShowStrength(bool shown);
  // The effect preview's panes: in colour and in device dots.
  std::array<LeadView*, 2> Previews() const { return {LeadEfColor, LeadEfMono}; }

 signals:
  // The UNDO button was clicked.
  void UndoClicked();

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
  QLabel* tbEffectValue;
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

  EffectsPageHost* host_ = nullptr;
};

}  // namespace dw

#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>
#include <QWidget>
#include <string>

#include "core/ui/CaptionPanel.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "core/ui/UpDown.h"

namespace dw {

// The text page (TabSheet3): the text preview over the current frame, the
// text, its font, size, style, colours and angle, and the insert buttons.
class TextPage : public QWidget {
  Q_OBJECT

 public:
  explicit TextPage(QWidget* parent = nullptr);

  // Lists the installed font families in the system's order and selects
  // `defaultFont` when it is one of them, else the first.
  void FillFontList(const std::string& defaultFont);

  CaptionPanel* Panel14;
  CaptionPanel* Panel24;
  LeadView* LeadFont;
  QToolButton* abbUndo2;
  QToolButton* abbInsFont;
  QToolButton* abbInsFontA;

  CaptionPanel* Panel16;
  QPlainTextEdit* Memo1;

  CaptionPanel* Panel15;
  QListWidget* FontList;
  QLabel* Label11;
  UpDown* udFont;
  NumberField* FontSize;

  CaptionPanel* Panel17;
  QLabel* Label19;
  QCheckBox* cboxBold;
  QCheckBox* cboxItalic;
  QCheckBox* cboxUnderL;
  QCheckBox* cboxStrikeOut;
  QLabel* Label16;
  QComboBox* cbFEffect;
  QLabel* Label17;
  // Two lists in one place: the swatch list cbFontColor is shown until the
  // catalog names the colours in cbFColor.
  QComboBox* cbFColor;
  QComboBox* cbFontColor;
  // The decoration colour, shown only for the decorations that use it.
  QLabel* Label18;
  QComboBox* cbFontB;
  QLabel* Label12;
  QSlider* tbFontAngle;

 private:
  void BuildPreview();
  void BuildTextAndFont();
  void BuildStyle();
};

}  // namespace dw

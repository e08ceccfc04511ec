#pragma once

#include <QWidget>
#include <string>

#include "edit/TextPictures.h"
#include "edit/TextPlacement.h"
#include "edit/ui/TextPageHost.h"
#include "edit/ui/TextRender.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSlider;
class QToolButton;

namespace dw {

class CaptionPanel;
class LeadView;
class NumberField;
class UpDown;

// The text page (TabSheet3): the text preview over the current frame, the
// text, its font, size, style, colours and angle, and the insert buttons.
class TextPage : public QWidget {
  Q_OBJECT

 public:
  explicit TextPage(QWidget* parent = nullptr);

  // Connects the handlers; the page works on the host's frames from then on.
  void SetHost(TextPageHost& host);
  // Lists the installed font families in the system's order, each drawn in
  // its own face, and selects `defaultFont` when it is one of them, else the
  // first.
  void FillFontList(const std::string& defaultFont);

  // What the page's controls ask to render now.
  TextSettings ChosenText() const;
  // The text picture and mask of the last rendering (LeadWk1, LeadWk2).
  const TextPictures& RenderedText() const { return rendered_; }

  // The lists' first items: the first text colour and decoration, the
  // start decoration colour.
  void SelectStartItems();
  // The text preview's pane.
  LeadView& Preview() const { return *LeadFont; }

 signals:
  // The UNDO button was clicked.
  void UndoClicked();

 public slots:
  // The text preview over the current device frame; it changes no frame.
  void DrawFont();
  void FontSizeChange();
  void cbFEffectChange();
  void LFontMDown(Qt::MouseButton button, int x, int y);
  void LFontMUp(Qt::MouseButton button, int x, int y);
  void LFontMMove(Qt::MouseButtons buttons, int x, int y);
  void abbInsFClick();
  void abbInsFAClick();
  // Burns the text into device frames first..last (1-based).
  void InsertTextRange(int first, int last);

 private:
  void BuildPreview();
  void BuildTextAndFont();
  void BuildStyle();
  void ConnectPreview();
  // Renders the controls' text into rendered_.
  void RenderText();
  TextViewScale Scale() const;
  // The colour list shown: the named one once the catalog filled it.
  const QComboBox& TextColorList() const;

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
  QLabel* tbFontAngleValue;

  TextPageHost* host_ = nullptr;
  FontGlyphs glyphs_;
  TextPictures rendered_;
  // The drag of the text on LeadFont.
  struct Mouse {
    bool down = false;
    int x = 0;
    int y = 0;
    bool moveCursor = false;
  };
  Mouse mouse_;
};

}  // namespace dw

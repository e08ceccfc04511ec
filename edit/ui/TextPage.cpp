/*
 * Lays out the text page and turns the state of its controls into the TextSettings that the
 * renderer takes. The constructor creates the controls and wires just the UNDO button. The other
 * handlers wait for SetHost, because they work on the host's frames. From then on a change of
 * text, font, style, colour or angle runs DrawFont, which reads the controls again through
 * ChosenText. The control values are therefore the single source of the settings, and no copy has
 * to be kept in step.
 */
#include "edit/ui/TextPage.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "core/ui/Controls.h"
#include "core/ui/LeadView.h"
#include "core/ui/NumberField.h"
#include "core/ui/SliderValue.h"
#include "core/ui/UpDown.h"
#include "edit/ui/FontListItem.h"

namespace dw {
namespace {

constexpr int kFullTurn = 360;
// Degrees moved by one page step of the angle bar: 360 / 15 gives 24 steps for a full turn.
constexpr int kAngleStep = 15;
constexpr QSize kSwatchSize(96, 12);
constexpr int kFontListPointSize = 12;
// The decoration colour the page starts with.
constexpr int kStartDecorationColor = 3;

// The swatches of the four device levels a text can take.
void AddLevelSwatches(QComboBox* box) {
  box->setIconSize(kSwatchSize);
  // Evenly spaced greys, 255 / 3 = 85 apart, darkest first. The order matters: ChosenText passes
  // the item's index on as the text level, so picking the 170 swatch yields level 2.
  for (const int grey : {0, 85, 170, 255}) {
    QPixmap swatch(kSwatchSize);
    swatch.fill(QColor(grey, grey, grey));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height. Shrinking the
    // 96 x 12 rectangle to 95 x 11 keeps those edges inside the swatch.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    // Painting must be finished before the pixmap is copied into the icon.
    painter.end();
    box->addItem(QIcon(swatch), QString());
  }
}

}  // namespace

TextPage::TextPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheet3"));
  BuildPreview();
  BuildTextAndFont();
  BuildStyle();
  // This one merely passes the click on as a signal and needs no host, so it can be connected at
  // once.
  connect(abbUndo2, &QToolButton::clicked, this, &TextPage::UndoClicked);
}

void TextPage::BuildPreview() {
  Panel14 = MakeTitleBar(this, "Panel14", {8, 6, 416, 20}, QStringLiteral("文字イメージ"));
  Panel24 = MakePanel(this, "Panel24", {8, 26, 416, 116}, CaptionPanel::Bevel::kLowered);
  // The pane is a child of Panel24 and one pixel smaller on each side, which leaves the panel's
  // edge uncovered. Its size also sets the scale between text pane and device frame.
  LeadFont = Place(new LeadView(Panel24), "LeadFont", {1, 1, 414, 114});
  // The pointer over the text is shown before any button goes down.
  LeadFont->setMouseTracking(true);

  abbUndo2 =
      MakeBitmapButton(this, "abbUndo2", {8, 148, 90, 26}, Glyph::kUndo, QStringLiteral("UNDO"));
  abbInsFont =
      MakeBitmapButton(this, "abbInsFont", {214, 148, 100, 26}, Glyph::kInsertOne,
                       QStringLiteral("１フレーム"), QStringLiteral("現在のフレームに挿入"));
  abbInsFontA =
      MakeBitmapButton(this, "abbInsFontA", {318, 148, 106, 26}, Glyph::kInsertRange,
                       QStringLiteral("フレーム指定"), QStringLiteral("指定のフレームに挿入"));
}

void TextPage::BuildTextAndFont() {
  Panel16 = MakeTitleBar(this, "Panel16", {8, 182, 202, 20}, QStringLiteral("表示文字"));
  Memo1 = Place(new QPlainTextEdit(this), "Memo1", {8, 202, 202, 64});
  Memo1->setToolTip(QStringLiteral("挿入したい文字を記述"));

  Panel15 = MakeTitleBar(this, "Panel15", {8, 274, 202, 20}, QStringLiteral("文字選択"));
  FontList = Place(new QListWidget(this), "FontList", {8, 294, 202, 128});
  Label11 = MakeLabel(this, "Label11", {8, 428, 40, 22}, QStringLiteral("サイズ"));
  // Created before the number field, which takes it as its partner. ChosenText reads the size from
  // here and not from the field's text.
  udFont = Place(new UpDown(this), "udFont", {94, 428, 16, 22});
  FontSize = Place(new NumberField(kFontSizeField, udFont, this), "FontSize", {50, 428, 44, 22});
  udFont->setRange(kMinTextPoints, kMaxTextPoints);
  udFont->setValue(kDefaultTextPoints);
}

void TextPage::BuildStyle() {
  Panel17 = MakeTitleBar(this, "Panel17", {218, 182, 206, 20}, QStringLiteral("文字スタイル"));
  Label19 = MakeLabel(this, "Label19", {224, 206, 196, 20}, QStringLiteral("スタイル"));
  cboxBold = MakeCheckBox(this, "cboxBold", {224, 226, 92, 20}, QStringLiteral("太字"));
  cboxItalic = MakeCheckBox(this, "cboxItalic", {320, 226, 100, 20}, QStringLiteral("斜体"));
  cboxUnderL = MakeCheckBox(this, "cboxUnderL", {224, 248, 92, 20}, QStringLiteral("下線"));
  cboxStrikeOut =
      MakeCheckBox(this, "cboxStrikeOut", {320, 248, 100, 20}, QStringLiteral("取り消し線"));

  Label16 = MakeLabel(this, "Label16", {224, 278, 62, 22}, QStringLiteral("装飾"));
  cbFEffect = MakeComboBox(this, "cbFEffect", {286, 277, 134, 24});
  Label17 = MakeLabel(this, "Label17", {224, 306, 62, 22}, QStringLiteral("文字"));
  cbFColor = MakeComboBox(this, "cbFColor", {286, 305, 134, 24});
  // Hiding it explicitly is what makes TextColorList choose the swatch list in the same place.
  cbFColor->hide();
  cbFontColor = MakeComboBox(this, "cbFontColor", {286, 305, 134, 24});
  AddLevelSwatches(cbFontColor);
  Label18 = MakeLabel(this, "Label18", {224, 334, 62, 22}, QStringLiteral("背景色"));
  cbFontB = MakeComboBox(this, "cbFontB", {286, 333, 134, 24});
  // Hidden until cbFEffectChange finds a decoration that uses this colour. Its index is still read
  // by ChosenText while it is hidden.
  Label18->hide();
  cbFontB->hide();

  Label12 = MakeLabel(this, "Label12", {224, 364, 150, 20}, QStringLiteral("文字回転角"));
  tbFontAngle = MakeTrackBar(this, "tbFontAngle", {220, 384, 204, 30}, 0, kFullTurn, 0, kAngleStep);
  tbFontAngleValue = MakeSliderValue(this, "tbFontAngleValue", {376, 364, 44, 20}, *tbFontAngle,
                                     QStringLiteral("°"));
  tbFontAngle->setPageStep(kAngleStep);
}

void TextPage::SelectStartItems() {
  SelectItem(*cbFColor, 0);
  SelectItem(*cbFEffect, 0);
  SelectItem(*cbFontB, kStartDecorationColor);
  // The colour lists are connected through activated, which Qt emits for a user's pick and not for
  // a change from code, so this draws no preview.
  if (cbFontColor->count() > 0) cbFontColor->setCurrentIndex(0);
}

// Call this once: addItems appends, so a second call would list each family twice.
void TextPage::FillFontList(const std::string& defaultFont) {
  QFont drawing = font();
  drawing.setPointSize(kFontListPointSize);
  FontList->setFont(drawing);
  // A view does not own its delegate; giving it the list as parent gets it deleted with the list.
  FontList->setItemDelegate(new FontListItem(FontList));
  QStringList families;
  for (const std::string& family : glyphs_.Families()) {
    families.push_back(QString::fromStdString(family));
  }
  // Filling the list is no choice of the user's: the preview waits for one.
  const QSignalBlocker quiet(FontList);
  FontList->addItems(families);
  // The name has to match exactly, case included. A missing one gives -1 and falls back to row 0;
  // an empty list is left without a current row.
  const int wanted = families.indexOf(QString::fromStdString(defaultFont));
  if (!families.isEmpty()) FontList->setCurrentRow(wanted >= 0 ? wanted : 0);
}

// The host is kept by pointer and must outlive the page's use of it. Call this once, since a
// second call would connect the handlers again and run each of them twice per event. Nothing is
// drawn here; the preview appears at the next DrawFont.
void TextPage::SetHost(TextPageHost& host) {
  host_ = &host;
  ConnectPreview();
  connect(FontSize, &NumberField::accepted, this, &TextPage::FontSizeChange);
  // Kept out of ConnectPreview because its handler first shows or hides the decoration colour and
  // then draws.
  connect(cbFEffect, &QComboBox::activated, this, &TextPage::cbFEffectChange);
  connect(LeadFont, &LeadView::MouseDown, this, &TextPage::LFontMDown);
  connect(LeadFont, &LeadView::MouseMove, this, &TextPage::LFontMMove);
  connect(LeadFont, &LeadView::MouseUp, this, &TextPage::LFontMUp);
  connect(abbInsFont, &QToolButton::clicked, this, &TextPage::abbInsFClick);
  connect(abbInsFontA, &QToolButton::clicked, this, &TextPage::abbInsFAClick);
}

void TextPage::ConnectPreview() {
  // Qt lets a slot take fewer arguments than its signal, so DrawFont can serve all of these and
  // look the values up itself.
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TextPage::DrawFont);
  connect(FontList, &QListWidget::currentRowChanged, this, &TextPage::DrawFont);
  for (QCheckBox* style : {cboxBold, cboxItalic, cboxUnderL, cboxStrikeOut}) {
    connect(style, &QCheckBox::toggled, this, &TextPage::DrawFont);
  }
  for (QComboBox* colour : {cbFColor, cbFontColor, cbFontB}) {
    connect(colour, &QComboBox::activated, this, &TextPage::DrawFont);
  }
  connect(tbFontAngle, &QSlider::valueChanged, this, &TextPage::DrawFont);
}

const QComboBox& TextPage::TextColorList() const {
  // isHidden reports an explicit hide of the list itself. isVisible would also be false whenever
  // the page is not showing, and would then pick the wrong list.
  return cbFColor->isHidden() ? *cbFontColor : *cbFColor;
}

TextSettings TextPage::ChosenText() const {
  TextSettings settings;
  settings.lines = TextLines(Memo1->toPlainText().toStdString());
  // With no fonts listed there is no current item, and the family keeps its default.
  if (const QListWidgetItem* family = FontList->currentItem()) {
    settings.font.family = family->text().toStdString();
  }
  settings.font.points = udFont->value();
  settings.font.bold = cboxBold->isChecked();
  settings.font.italic = cboxItalic->isChecked();
  settings.font.underline = cboxUnderL->isChecked();
  settings.font.strikeOut = cboxStrikeOut->isChecked();
  // The levels and the decoration are list positions, so the order of items in those lists is part
  // of their meaning. A list without a selection gives -1.
  settings.textLevel = TextColorList().currentIndex();
  settings.decorationLevel = cbFontB->currentIndex();
  settings.decoration = cbFEffect->currentIndex();
  settings.angle = tbFontAngle->value();
  return settings;
}

}  // namespace dw

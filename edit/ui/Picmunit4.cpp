/*
 * Asks which frames an insertion covers and keeps the answer for the caller to read after the
 * dialog closes. Each showing clears the earlier answer and proposes the range again. The buttons
 * then record a result in choice_ and close the dialog. All three close it with accept(), so the
 * dialog code cannot tell cancel from insert and the caller must read Choice().
 */
#include "edit/ui/Picmunit4.h"

#include "core/ui/Artwork.h"
#include "core/ui/Controls.h"

namespace dw {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QToolButton* MakeButton(QWidget* parent, const char* name, const QRect& place,
                        const std::string& caption, const std::string& hint) {
  QToolButton* button = Place(new QToolButton(parent), name, place);
  button->setText(Text(caption));
  button->setToolTip(Text(hint));
  return button;
}

}  // namespace

TFormF::TFormF(QWidget* parent, const FrameRangeTexts& texts, int first, int last)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      first_(first),
      last_(last) {
  setObjectName(QStringLiteral("FormF"));
  setWindowTitle(Text(texts.title));
  setWindowIcon(ApplicationIcon());
  setFixedSize(320, 112);

  lblStFrame = MakeLabel(this, "lblStFrame", {12, 12, 100, 22}, Text(texts.startLabel));
  EditStartF = Place(new QLineEdit(this), "EditStartF", {116, 12, 60, 22});
  lblEdFrame = MakeLabel(this, "lblEdFrame", {12, 40, 100, 22}, Text(texts.endLabel));
  EditEndF = Place(new QLineEdit(this), "EditEndF", {116, 40, 60, 22});

  abbInsFontALL =
      MakeButton(this, "abbInsFontALL", {196, 12, 112, 26}, texts.allCaption, texts.allHint);
  abbInsFontS =
      MakeButton(this, "abbInsFontS", {12, 76, 140, 26}, texts.rangeCaption, texts.rangeHint);
  abbInsFontC =
      MakeButton(this, "abbInsFontC", {196, 76, 112, 26}, texts.cancelCaption, texts.cancelHint);
  connect(abbInsFontALL, &QToolButton::clicked, this, &TFormF::abbInsFontALLClick);
  connect(abbInsFontS, &QToolButton::clicked, this, &TFormF::abbInsFontSClick);
  connect(abbInsFontC, &QToolButton::clicked, this, &TFormF::abbInsFontCClick);
}

// Resetting here, not in the constructor, lets one dialog be shown repeatedly. Closing by the
// title bar runs no button handler, so choice_ then keeps this default and not the answer of an
// earlier showing.
void TFormF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  choice_ = {};
  EditStartF->setText(QString::number(first_));
  EditEndF->setText(QString::number(last_));
}

void TFormF::abbInsFontALLClick() {
  choice_.result = kFrameRangeAll;
  accept();
}

// The entries are trimmed and checked against last_. A refused pair leaves choice_ as it was and
// the dialog open, with the focus back in the start field for another try.
void TFormF::abbInsFontSClick() {
  const std::optional<FrameRange> range = AcceptFrameRange(
      EditStartF->text().trimmed().toStdString(), EditEndF->text().trimmed().toStdString(), last_);
  if (!range) {
    EditStartF->setFocus();
    return;
  }
  choice_ = {kFrameRangeChosen, *range};
  accept();
}

// Cancel also goes through accept(); the result code is what sets it apart.
void TFormF::abbInsFontCClick() {
  choice_.result = kFrameRangeCancelled;
  accept();
}

}  // namespace dw

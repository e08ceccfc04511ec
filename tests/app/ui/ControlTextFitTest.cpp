#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <string>
#include <vector>

#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

// A text that does not fit its control: where, what, and the room it had.
struct Clipped {
  std::string control;
  std::string text;
  QSize needs;
  QSize room;
};

std::ostream& operator<<(std::ostream& out, const Clipped& c) {
  return out << c.control << " \"" << c.text << "\" needs " << c.needs.width() << "x"
             << c.needs.height() << " in " << c.room.width() << "x" << c.room.height();
}

// What a one-line or multi-line text takes in the control's font: a
// mnemonic's ampersand takes no room.
QSize TextSize(const QWidget& control, const QString& text) {
  const QFontMetrics metrics(control.font());
  const QStringList lines =
      QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)"))).split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  return {width, static_cast<int>(lines.size()) * metrics.height()};
}

// The room a label gives its text: its contents less margin, and less the
// indent on the sides it is aligned to (half an x beside a frame unless
// set); a wrapping label lays the text out at that width.
void CheckLabel(const QLabel& label, std::vector<Clipped>& clipped) {
  if (label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
  const QFontMetrics metrics(label.font());
  QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                             -label.margin());
  const int indent = label.indent() >= 0      ? label.indent()
                     : label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                              : 0;
  const Qt::Alignment align = label.alignment();
  room.adjust(align & Qt::AlignLeft ? indent : 0, align & Qt::AlignTop ? indent : 0,
              align & Qt::AlignRight ? -indent : 0, align & Qt::AlignBottom ? -indent : 0);
  const QSize needs =
      label.wordWrap()
          ? metrics.boundingRect(room, Qt::TextWordWrap | static_cast<int>(align), label.text())
                .size()
          : TextSize(label, label.text());
  if (needs.width() > room.width() || needs.height() > room.height()) {
    clipped.push_back(
        {label.objectName().toStdString(), label.text().toStdString(), needs, room.size()});
  }
}

void CheckButton(const QAbstractButton& button, std::vector<Clipped>& clipped) {
  if (button.text().isEmpty()) return;
  QRect room;
  QSize needs = TextSize(button, button.text());
  if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
    // A tool button's size hint is what its icon and text take inside the
    // style's margins.
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
    needs = tool->sizeHint();
    room = tool->rect();
  } else {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button) != nullptr) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
      contents = QStyle::SE_RadioButtonContents;
    }
    room = button.style()->subElementRect(contents, &option, &button);
  }
  if (needs.width() > room.width() || needs.height() > room.height()) {
    clipped.push_back(
        {button.objectName().toStdString(), button.text().toStdString(), needs, room.size()});
  }
}

// A closed combo box shows the chosen item in its edit field: every item
// must fit there, as any may be chosen.
void CheckComboBox(const QComboBox& box, std::vector<Clipped>& clipped) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  option.frame = box.hasFrame();
  option.iconSize = box.iconSize();
  const QRect field =
      box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  for (int i = 0; i < box.count(); ++i) {
    const QString text = box.itemText(i);
    if (text.isEmpty()) continue;
    QSize needs = TextSize(box, text);
    if (!box.itemIcon(i).isNull()) needs.rwidth() += box.iconSize().width() + 4;
    if (needs.width() > field.width() || needs.height() > field.height()) {
      clipped.push_back({box.objectName().toStdString() + "[" + std::to_string(i) + "]",
                         text.toStdString(), needs, field.size()});
    }
  }
}

std::vector<Clipped> ClippedTexts(const QWidget& window) {
  std::vector<Clipped> clipped;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (control->size().isEmpty()) continue;
    if (const auto* label = qobject_cast<const QLabel*>(control)) CheckLabel(*label, clipped);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      CheckButton(*button, clipped);
    }
    if (const auto* box = qobject_cast<const QComboBox*>(control)) CheckComboBox(*box, clipped);
  }
  return clipped;
}

class ControlTextFit : public WindowTest, public testing::WithParamInterface<const char*> {};

// Every control on every page shows its whole text, in either catalog.
TEST_P(ControlTextFit, EveryControlShowsItsWholeText) {
  std::filesystem::copy_file(std::filesystem::path(DOTWRIGHT_BUILD_DATA_DIR) / GetParam(),
                             CatalogFile());
  Open();
  const std::vector<Clipped> clipped = ClippedTexts(*window);
  for (const Clipped& c : clipped) ADD_FAILURE() << c;
  EXPECT_TRUE(Close(Answer::Ok));
}

INSTANTIATE_TEST_SUITE_P(BothCatalogs, ControlTextFit,
                         testing::Values("dotwright.MSG", "dotwright-en.MSG"));

}  // namespace
}  // namespace dw

/*
 * Builds the program's message boxes through one helper, Box, which fixes the text format, the
 * line breaks and the Return and Escape buttons. The named builders choose icon, title and
 * buttons, and two of them then recaption the buttons. The caller owns the returned box, runs it,
 * and for a question passes it to AskWithBox or AskSaveWithBox, which turn the button pressed into
 * an answer.
 */
#include "shell/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>

#include "shell/ErrorText.h"

namespace dw {
namespace {

// The caller owns the box although `window` is its Qt parent, so the box has to be released before
// `window` is destroyed. A null `window` gives a box without a parent.
std::unique_ptr<QMessageBox> Box(QWidget* window, QMessageBox::Icon icon, const QString& title,
                                 const std::string& text, QMessageBox::StandardButtons buttons) {
  auto box = std::make_unique<QMessageBox>(window);
  box->setIcon(icon);
  box->setWindowTitle(title);
  // Catalog texts are never markup.
  box->setTextFormat(Qt::PlainText);
  // "a\r\nb" becomes "a\nb"; a CR or LF standing alone is left as it is.
  box->setText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box->setStandardButtons(buttons);
  // The default button is looked up among the buttons already present, so this has to follow
  // setStandardButtons. In a box without OK it has no effect.
  box->setDefaultButton(QMessageBox::Ok);
  // Names Cancel as the button for Escape and the close box. A box with OK alone needs no such
  // line, since Qt takes a sole button as the escape button.
  if (buttons.testFlag(QMessageBox::Cancel)) box->setEscapeButton(QMessageBox::Cancel);
  return box;
}

}  // namespace

std::unique_ptr<QMessageBox> StatusErrorBox(QWidget* window, const ErrorTextTable& errorTexts,
                                            int status) {
  return Box(window, QMessageBox::Warning, QStringLiteral("Error"),
             StatusErrorText(errorTexts, status), QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> InputErrorBox(QWidget* window, const InputErrorTexts& texts,
                                           const std::filesystem::path& file, int status) {
  return Box(window, QMessageBox::Warning, QStringLiteral("Error"),
             InputErrorText(texts, file, status), QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> UnexpectedErrorBox(QWidget* window, const ErrorTextTable& errorTexts) {
  return Box(window, QMessageBox::Critical, QStringLiteral("エラー"),
             UnexpectedErrorText(errorTexts), QMessageBox::Ok | QMessageBox::Cancel);
}

std::unique_ptr<QMessageBox> ShellErrorBox(QWidget* window, const std::string& text) {
  return Box(window, QMessageBox::NoIcon, QStringLiteral("Error"), text, QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> NoteBox(QWidget* window, const std::string& text) {
  return Box(window, QMessageBox::Information, QApplication::applicationDisplayName(), text,
             QMessageBox::Ok);
}

// There is no window to own this box, so it can be shown before one exists.
std::unique_ptr<QMessageBox> StartUpErrorBox(const std::string& text) {
  return Box(nullptr, QMessageBox::Critical, QApplication::applicationDisplayName(), text,
             QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> EndConfirmBox(QWidget* window, const std::string& caption,
                                           const std::string& text) {
  return Box(window, QMessageBox::NoIcon, QString::fromStdString(caption), text,
             QMessageBox::Ok | QMessageBox::Cancel);
}

std::unique_ptr<QMessageBox> SaveBeforeEndBox(QWidget* window, const std::string& caption,
                                              const SaveBeforeEndTexts& texts) {
  auto box = Box(window, QMessageBox::NoIcon, QString::fromStdString(caption), texts.Text,
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  // button() gives null for a button the box lacks; these three were all passed to Box above, so
  // the pointers are valid.
  box->button(QMessageBox::Save)->setText(QString::fromStdString(texts.Save));
  box->button(QMessageBox::Discard)->setText(QString::fromStdString(texts.Discard));
  box->button(QMessageBox::Cancel)->setText(QString::fromStdString(texts.Cancel));
  // Box asked for OK as the default, which this box does not have, so the default is set here.
  box->setDefaultButton(QMessageBox::Save);
  return box;
}

std::unique_ptr<QMessageBox> DotEditsBox(QWidget* window, const ConfirmTexts& captions,
                                         const DotEditsTexts& texts) {
  auto box = Box(window, QMessageBox::Warning, QString::fromStdString(captions.Caption),
                 texts.Question, QMessageBox::Ok | QMessageBox::Cancel);
  box->button(QMessageBox::Ok)->setText(QString::fromStdString(captions.Ok));
  box->button(QMessageBox::Cancel)->setText(QString::fromStdString(captions.Cancel));
  // The message box takes ownership of the check box and deletes it with itself. Read the tick
  // through checkBox() while the box still exists.
  box->setCheckBox(new QCheckBox(QString::fromStdString(texts.DontAskAgain)));
  return box;
}

// Whatever exec returns other than OK counts as Cancel, so an unforeseen way of closing the box
// never confirms.
Answer AskWithBox(QMessageBox& box) {
  return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

EndAnswer AskSaveWithBox(QMessageBox& box) {
  switch (box.exec()) {
    case QMessageBox::Save:
      return EndAnswer::Save;
    case QMessageBox::Discard:
      return EndAnswer::Discard;
    // Cancel and any other result keep the program running with its frames, so neither saving nor
    // discarding happens without its button.
    default:
      return EndAnswer::Cancel;
  }
}

}  // namespace dw

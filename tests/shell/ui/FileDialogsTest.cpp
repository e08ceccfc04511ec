/*
 * Checks how filter texts and requests become Qt file dialogs, and what path the user's choice
 * gives back. NameFilters is tested on plain strings and FileDialog on a dialog that is built but
 * never shown. The FileQuestions tests then run QtPrompter's blocking calls on real files in a
 * temporary folder, with a ModalDriver choosing the file and pressing the button.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileSystemModel>
#include <QMessageBox>
#include <fstream>

#include "shell/ui/FileDialogs.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/ModalDriver.h"

namespace dw {
namespace {

const char kDeviceFilter[] =
    "Device files(*.qml,*.qma)|*.qml;*.qma|Pictures(*.qml)|*.qml|Animations(*.qma)|*.qma";

TEST(NameFilters, GiveQtTheEntryPatternsAfterEachWholeLabel) {
  struct Case {
    const char* filter;
    QStringList expected;
  };
  // Qt takes an entry's patterns from its last parentheses, so the patterns are added once more
  // behind the whole label, with spaces for the semicolons. That keeps a label such as "Panel
  // (JPEG)(*.pnl)" intact. In "A(*.a)|*.a|B" the label B has no patterns after it and gives no
  // entry.
  const Case cases[] = {
      {kDeviceFilter,
       {"Device files(*.qml,*.qma) (*.qml *.qma)", "Pictures(*.qml) (*.qml)",
        "Animations(*.qma) (*.qma)"}},
      {"静止画(*.jpg,*.png,*.bmp)|*.jpg;*.png;*.bmp",
       {"静止画(*.jpg,*.png,*.bmp) (*.jpg *.png *.bmp)"}},
      {"Panel (JPEG)(*.pnl)|*.pnl", {"Panel (JPEG)(*.pnl) (*.pnl)"}},
      {"Panels|*.pnl", {"Panels (*.pnl)"}},
      // The catalog's label missing: the patterns it gave are left.
      {"(*.pnl)|*.pnl", {"(*.pnl) (*.pnl)"}},
      {"A(*.a)|*.a|B", {"A(*.a) (*.a)"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(NameFilters(c.filter), c.expected);
  }
}

TEST(FileDialog, IsSetUpFromTheRequest) {
  test::TempDir folder;
  const FileDialogRequest request{kDeviceFilter, "qma", folder.Path()};

  const auto open = FileDialog(nullptr, request, QFileDialog::AcceptOpen);
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(open->defaultSuffix(), QStringLiteral("qma"));
  EXPECT_EQ(open->directory().absolutePath(), ToQString(folder.Path()));
  EXPECT_EQ(open->nameFilters().size(), 3);
  // Qt reads the patterns of the chosen entry from our filter text.
  const auto* model = open->findChild<QFileSystemModel*>();
  // The lines below dereference the model, so the test must stop here if the dialog has none.
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->nameFilters(), QStringList({"*.qml", "*.qma"}));
  open->selectNameFilter(open->nameFilters()[2]);
  EXPECT_EQ(model->nameFilters(), QStringList({"*.qma"}));

  const auto save = FileDialog(nullptr, request, QFileDialog::AcceptSave);
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save->fileMode(), QFileDialog::AnyFile);
  // The question before replacing a file, tested further down, is Qt's own and depends on this
  // option staying off.
  EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
}

// Presses the dialog's Open or Save button (QFileDialog hides its override).
void Accept(QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); }

class FileQuestions : public testing::Test {
 protected:
  void Touch(const char* name) { std::ofstream(folder / name) << "x"; }
  FileDialogRequest Request(const char* extension) {
    return {kDeviceFilter, extension, folder.Path()};
  }

  test::TempDir folder;
  QtPrompter prompter;
};

TEST_F(FileQuestions, OpenGivesTheChosenFileOrNothing) {
  Touch("clip.qma");
  {
    // The inner block ends this driver before the second one is created, so that each answers just
    // its own dialog.
    ModalDriver driver([&](QWidget& modal) {
      if (auto* dialog = As<QFileDialog>(modal)) {
        dialog->selectFile(ToQString(folder / "clip.qma"));
        Accept(*dialog);
      }
    });
    // The request's extension is qml, yet the chosen clip.qma keeps its name: a default suffix
    // goes only to names without one.
    EXPECT_EQ(prompter.ChooseFileToOpen(nullptr, Request("qml")), folder / "clip.qma");
  }
  ModalDriver driver([](QWidget& modal) {
    if (auto* dialog = As<QFileDialog>(modal)) dialog->reject();
  });
  EXPECT_EQ(prompter.ChooseFileToOpen(nullptr, Request("qml")), std::nullopt);
}

TEST_F(FileQuestions, SaveAddsTheDefaultExtensionToABareName) {
  ModalDriver driver([](QWidget& modal) {
    if (auto* dialog = As<QFileDialog>(modal)) {
      // The bare name "clip" with the extension "qma" must come back as clip.qma.
      dialog->selectFile(QStringLiteral("clip"));
      Accept(*dialog);
    }
  });
  EXPECT_EQ(prompter.ChooseFileToSave(nullptr, Request("qma")), folder / "clip.qma");
}

TEST_F(FileQuestions, SaveAsksBeforeReplacingAFile) {
  Touch("clip.qma");
  for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
    SCOPED_TRACE(button == QMessageBox::Yes ? "replace" : "keep");
    bool asked = false;
    ModalDriver driver([&](QWidget& modal) {
      auto* dialog = As<QFileDialog>(modal);
      if (dialog == nullptr) return;
      dialog->selectFile(ToQString(folder / "clip.qma"));
      {
        // Accept blocks while the replace question is open, so a second driver has to be waiting
        // for that box before the button is pressed. It lives just as long as this one press.
        ModalDriver question([&](QWidget& box) {
          asked = true;
          if (auto* replace = As<QMessageBox>(box)) replace->button(button)->click();
        });
        Accept(*dialog);
      }
      // After No the file dialog stays open. Without this reject, ChooseFileToSave would go on
      // waiting and the test would hang.
      if (dialog->isVisible()) dialog->reject();
    });
    const auto chosen = prompter.ChooseFileToSave(nullptr, Request("qma"));
    EXPECT_TRUE(asked);
    if (button == QMessageBox::Yes) {
      EXPECT_EQ(chosen, folder / "clip.qma");
    } else {
      EXPECT_EQ(chosen, std::nullopt);
    }
  }
}

}  // namespace
}  // namespace dw

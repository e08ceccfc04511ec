/*
 * Checks that ApplyMessageCatalog puts the texts of a catalog on the controls of a window. The
 * fixture builds a small window whose controls are found by object name, and each test applies one
 * catalog to it and reads the controls back. Texts that belong to no control, such as error
 * messages and the default font name, come back in the returned CatalogTexts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "app/ui/ApplyMessageCatalog.h"

namespace dw {
namespace {

// A few controls of each kind, named as the main window names them.
class CatalogWindow : public testing::Test {
 protected:
  // The controls are children of window_, which deletes them and lets findChild reach them. Some
  // start with a text or an item, so a test can tell replaced, cleared and kept content apart.
  CatalogWindow() {
    tabs_ = new QTabWidget(&window_);
    for (const char* name : {"TabSheet1", "TabSheet2"}) {
      auto* page = new QWidget;
      page->setObjectName(QString::fromLatin1(name));
      tabs_->addTab(page, QStringLiteral("built in"));
    }
    Make<QLabel>("Label2")->setText(QStringLiteral("フレームNo."));
    Make<QCheckBox>("ckLink");
    Make<QToolButton>("abbOutPreDel");
    Make<QToolButton>("abbInPic");
    Make<QComboBox>("cbEffect")->addItem(QStringLiteral("kept"));
    Make<QComboBox>("cbScale");
    // Starts hidden, so the later check proves that applying the catalog shows it. The tests ask
    // isHidden because the window itself is never shown and isVisible would be false regardless.
    Make<QComboBox>("cbFColor")->setVisible(false);
    Make<QComboBox>("cbFontColor");
    auto* help = new QAction(&window_);
    help->setObjectName(QStringLiteral("Help1"));
  }

  template <typename T>
  T* Make(const char* name) {
    auto* control = new T(&window_);
    control->setObjectName(QString::fromLatin1(name));
    return control;
  }

  // Gives null when no child has both this name and this type; the tests use the result unchecked.
  template <typename T>
  T* Find(const char* name) {
    return window_.findChild<T*>(QString::fromLatin1(name));
  }

  QWidget window_;
  QTabWidget* tabs_;
};

TEST_F(CatalogWindow, PutsEveryKindOfTextOnItsControl) {
  // The text opens with a UTF-8 byte order mark, which must not hide the first section. Some keys
  // differ from the object names: HelpBtn1 is for the action Help1, Delete for abbOutPreDel, and
  // the cbFColor hint also reaches cbFontColor.
  const MessageCatalog catalog(
      "\xEF\xBB\xBF[Caption]\nTabSheet2=効果\nLabel2=Frame\nckLink=Link\nHelpBtn1=Hilfe\n"
      "cbScaleFit=Fit\n"
      "[Hint]\nabbInPic=Add pictures\ncbFColor=Text colour\n"
      "[Buttons]\nDelete=Del\n"
      "[Effect]\nItems=2\n0=none\n1=brightness\n"
      "[Scale]\nItems=3\n0=50\n1=75\n2=100\n"
      "[Errors]\nItems=1\n0=oops\n");
  const CatalogTexts texts = ApplyMessageCatalog(window_, catalog);

  EXPECT_EQ(tabs_->tabText(1).toStdString(), "効果");
  EXPECT_EQ(Find<QLabel>("Label2")->text().toStdString(), "Frame");
  EXPECT_EQ(Find<QCheckBox>("ckLink")->text().toStdString(), "Link");
  EXPECT_EQ(Find<QToolButton>("abbOutPreDel")->text().toStdString(), "Del");
  // A control with a key names it.
  EXPECT_EQ(Find<QToolButton>("abbInPic")->toolTip().toStdString(), "Add pictures (Ctrl+I)");
  EXPECT_EQ(Find<QComboBox>("cbFontColor")->toolTip().toStdString(), "Text colour");
  EXPECT_EQ(Find<QAction>("Help1")->text().toStdString(), "Hilfe");
  EXPECT_EQ(texts.ErrorTexts[0], "oops");

  // Lists are appended to, never cleared.
  const QComboBox* effects = Find<QComboBox>("cbEffect");
  ASSERT_EQ(effects->count(), 3);
  EXPECT_EQ(effects->itemText(0).toStdString(), "kept");
  EXPECT_EQ(effects->itemText(2).toStdString(), "brightness");
  // The zoom list's steps follow its fit item.
  const QComboBox* scale = Find<QComboBox>("cbScale");
  ASSERT_EQ(scale->count(), 4);
  EXPECT_EQ(scale->itemText(0).toStdString(), "Fit");
  EXPECT_EQ(scale->itemText(3).toStdString(), "100");

  // Text colours are chosen by name: the swatch list goes away.
  EXPECT_FALSE(Find<QComboBox>("cbFColor")->isHidden());
  EXPECT_TRUE(Find<QComboBox>("cbFontColor")->isHidden());
}

TEST_F(CatalogWindow, MissingCatalogLeavesCaptionsEmptyAndDefaults) {
  const CatalogTexts texts = ApplyMessageCatalog(window_, MessageCatalog());
  // A caption without a catalog entry is cleared, so the built-in tab title does not survive.
  EXPECT_TRUE(tabs_->tabText(0).isEmpty());
  EXPECT_TRUE(Find<QLabel>("Label2")->text().isEmpty());
  EXPECT_TRUE(Find<QToolButton>("abbInPic")->toolTip().isEmpty());
  EXPECT_EQ(Find<QComboBox>("cbEffect")->count(), 1);
  EXPECT_EQ(texts.DefaultFontName, "FixedSys");
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "shell/ui/FileDialogs.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/QtPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/support/ui/ModalDriver.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A help of two pages: the first links to a place on the second and to a web
// page, and shows a red picture from a folder beside it.
class HelpViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder / "pictures");
    WriteFile(index, R"(<html><head><title>Contents</title></head><body>
<p><a href="second.html#part">Second</a> <a href="https://web.example/page">Web</a></p>
<p><img src="pictures/dot.png"></p></body></html>)");
    WriteFile(folder / "second.html", R"(<html><head><title>Second</title></head><body>
<h1 id="part">Part</h1><p><a href="index.html">Contents</a></p></body></html>)");
    // The size and the pure red are what the drawing test counts on: 40 by 30 pixels of a colour
    // that the page's text and background don't use.
    QImage dot(40, 30, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(ToQString(folder / "pictures" / "dot.png"), "PNG"));
  }

  // Activates the `n`th link of the page (from 1) from the keyboard.
  static void ActivateLink(HelpViewer& viewer, int n) {
    // Key presses reach the links only when the browser has the focus. Each Tab then moves to the
    // next link and Return follows the one reached, so n = 2 on the first page is the web link.
    // This counts from the first link, so it needs a page on which no link has been selected yet.
    viewer.Browser->setFocus();
    for (int i = 0; i < n; ++i) QTest::keyClick(viewer.Browser, Qt::Key_Tab);
    QTest::keyClick(viewer.Browser, Qt::Key_Return);
  }

  test::TempDir folder;
  const fs::path index = folder / "index.html";
};

TEST_F(HelpViewerTest, FollowsLinksBetweenItsPagesAndRetracesThem) {
  HelpViewer viewer(nullptr, index);
  viewer.show();
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Contents"));
  EXPECT_FALSE(viewer.Back->isEnabled());

  ActivateLink(viewer, 1);
  // The source keeps the "#part" of the link, but toLocalFile() leaves it out, so the file and the
  // fragment are compared separately.
  EXPECT_EQ(ToPath(viewer.Browser->source().toLocalFile()), folder / "second.html");
  EXPECT_EQ(viewer.Browser->source().fragment(), QStringLiteral("part"));
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Second"));
  EXPECT_TRUE(viewer.Back->isEnabled());
  EXPECT_FALSE(viewer.Forward->isEnabled());

  viewer.Back->click();
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Contents"));
  // Going back must keep the page that was left, or there would be nothing for Forward to return
  // to.
  EXPECT_TRUE(viewer.Forward->isEnabled());
  viewer.Forward->click();
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Second"));
}

TEST_F(HelpViewerTest, HandsWebLinksOnAndStaysOnItsPage) {
  HelpViewer viewer(nullptr, index);
  viewer.show();
  // The spy records signals from its creation on, so it has to be attached before the link is
  // followed.
  QSignalSpy handed(&viewer, &HelpViewer::webLinkActivated);
  ActivateLink(viewer, 2);
  ASSERT_EQ(handed.count(), 1);
  EXPECT_EQ(handed[0][0].toUrl(), QUrl(QStringLiteral("https://web.example/page")));
  // The signal alone is not enough: the viewer must also not try to load the web address as a page
  // of its own.
  EXPECT_EQ(ToPath(viewer.Browser->source().toLocalFile()), index);
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Contents"));
}

// Moves the cursor to the first picture of its document.
bool FindImage(QTextCursor& cursor) {
  // A picture is a fragment of text with an image format, so the search goes through the fragments
  // of each block. When there is none the cursor stays where it was and the result is false.
  for (QTextBlock block = cursor.document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (!fragment.fragment().charFormat().isImageFormat()) continue;
      cursor.setPosition(fragment.fragment().position());
      return true;
    }
  }
  return false;
}

// The alpha byte is forced to FF before comparing, since qRgb() gives opaque colours while the top
// byte of a pixel depends on the image's format.
int PixelsOf(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) | 0xFF000000) == colour;
  }
  return count;
}

TEST_F(HelpViewerTest, DrawsThePicturesOfAPage) {
  HelpViewer viewer(nullptr, index);
  viewer.show();
  const QImage shown = viewer.Browser->viewport()->grab().toImage();
  // The exact count of 1200 fails if the picture is missing, scaled or cut off.
  EXPECT_EQ(PixelsOf(shown, qRgb(255, 0, 0)), 40 * 30);
}

// Every link and picture of the shipped help leads to a file that ships.
TEST(ShippedHelpPages, LinkAndShowOnlyFilesThatShip) {
  const fs::path help = fs::path(DOTWRIGHT_BUILD_DATA_DIR) / "help";
  int pages = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(help)) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    SCOPED_TRACE(entry.path().filename().string());
    HelpViewer viewer(nullptr, entry.path());
    EXPECT_FALSE(viewer.windowTitle().isEmpty());
    const QUrl page = viewer.Browser->source();
    for (QTextBlock block = viewer.Browser->document()->begin(); block.isValid();
         block = block.next()) {
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextCharFormat format = fragment.fragment().charFormat();
        QString target;
        // Pictures name their file and links their target; a fragment with neither is plain text
        // and is skipped.
        if (format.isImageFormat()) target = format.toImageFormat().name();
        if (format.isAnchor()) target = format.anchorHref();
        if (target.isEmpty()) continue;
        // Targets are written relative to the page, so they are resolved against its address
        // first. What then isn't a local file, such as a web address, can't be looked up on the
        // disk and is passed over.
        const QUrl resolved = page.resolved(QUrl(target));
        if (!resolved.isLocalFile()) continue;
        EXPECT_TRUE(fs::is_regular_file(ToPath(resolved.toLocalFile()))) << target.toStdString();
      }
    }
  }
  // The count keeps the test from passing on an empty folder, and it has to change when a page is
  // added or removed.
  EXPECT_EQ(pages, 3);
}

// The pages take their style sheet: the viewer reads only one linked as
// text/css, and knows no <nav>.
TEST(ShippedHelpPages, TakeTheirStyleSheet) {
  for (const char* name : {"index.html", "animations.html", "panels.html"}) {
    SCOPED_TRACE(name);
    HelpViewer viewer(nullptr, fs::path(DOTWRIGHT_BUILD_DATA_DIR) / "help" / name);
    int headings = 0;
    for (QTextBlock block = viewer.Browser->document()->begin(); block.isValid();
         block = block.next()) {
      // The second-level headings are the sample: their background colour comes from the style
      // sheet, so it shows whether the sheet was read.
      if (block.blockFormat().headingLevel() != 2) continue;
      ++headings;
      EXPECT_EQ(block.blockFormat().background().color(), QColor(0x5c, 0x79, 0xa5));
    }
    // Without this, a page with no such heading would pass with nothing checked.
    EXPECT_GT(headings, 0);
  }
}

// The panel pictures' page shows the sample panel picture as it is.
TEST(ShippedHelpPages, ThePanelPageShowsTheSamplePanelPicture) {
  const fs::path data = DOTWRIGHT_BUILD_DATA_DIR;
  // Images of different formats never compare equal, so both the file and the grabbed picture are
  // brought to RGB32.
  const QImage panel = QImage(ToQString(data / "Panel.bmp")).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(panel.isNull());

  HelpViewer viewer(nullptr, data / "help" / "panels.html");
  // Only the visible part of the page is grabbed, so the viewer must be large enough to show the
  // whole panel picture.
  viewer.resize(900, 700);
  viewer.show();
  QTextCursor cursor(viewer.Browser->document());
  ASSERT_TRUE(FindImage(cursor));
  // Placing the cursor at the picture lets the browser scroll to it and tell the rectangle of its
  // line.
  viewer.Browser->setTextCursor(cursor);
  viewer.Browser->ensureCursorVisible();
  // The picture stands on its line's baseline, somewhere below the line's top.
  const QRect line = viewer.Browser->cursorRect(cursor);
  const QImage shown =
      viewer.Browser->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  bool found = false;
  // The left edge is known but the height is not, so a cut-out of the panel's size is moved down
  // one pixel at a time until it matches exactly or the line ends.
  for (int top = line.top(); !found && top <= line.bottom(); ++top) {
    found = shown.copy(line.left(), top, panel.width(), panel.height()) == panel;
  }
  EXPECT_TRUE(found);
}

// The running program's viewer is modal over the window, and its web links
// reach the desktop's handler for web addresses, here one standing in for
// the browser.
TEST_F(HelpViewerTest, QtPrompterShowsTheViewerModallyAndHandsWebLinksToTheDesktop) {
  QWidget window;
  QTextBrowser browser;
  // From here on, https addresses opened through QDesktopServices go to the setSource slot of this
  // browser, and no real one is started.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "setSource");
  QtPrompter prompter;
  QString title;
  bool modal = false;
  ModalDriver driver([&](QWidget& shown) {
    if (auto* viewer = As<HelpViewer>(shown)) {
      // Everything is read while the viewer is open. The link must be followed before close(),
      // which ends the blocking ShowHelp call below.
      title = viewer->windowTitle();
      modal = viewer->isModal() && viewer->parentWidget() == &window;
      ActivateLink(*viewer, 2);
      viewer->close();
    }
  });
  prompter.ShowHelp(&window, index, {"missing %f", "no browser %f"});
  // The handler is registered for the whole process and points to a local object, so it is removed
  // before that object goes away.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  EXPECT_EQ(title, QStringLiteral("Contents"));
  EXPECT_TRUE(modal);
  EXPECT_EQ(browser.source(), QUrl(QStringLiteral("https://web.example/page")));
}

}  // namespace
}  // namespace dw

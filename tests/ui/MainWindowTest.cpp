/*
 * Checks the main window's title and size once shown.
 */
#include <gtest/gtest.h>

#include "app/ui/Picmunit1.h"

namespace dw {
namespace {

TEST(MainWindow, OpensWithTitleAndFixedClientSize) {
  TForm1 window;
  window.show();
  EXPECT_EQ(window.windowTitle().toStdString(), "Dotwright");
  EXPECT_EQ(window.size(), QSize(720, 571));
  // Equal limits mean the user cannot resize it.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include "app/ui/Application.h"
#include "app/ui/WindowFont.h"

// UI tests share one application object, the program's own, on the
// offscreen platform, with the program's font.
int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  dw::Application app(argc, argv);
  dw::UseJapaneseFont();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

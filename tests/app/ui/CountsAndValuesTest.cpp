#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include "tests/support/ui/Child.h"
#include "tests/support/ui/OutputFixtures.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {
namespace {

class CountsAndValues : public WindowTest {
 protected:
  void SetUp() override {
    PlaceShippedCatalog();
    Open();
  }
  void TearDown() override { EXPECT_TRUE(Close(Answer::Ok)); }

  QString Text(const char* label) { return Child<QLabel>(*window, label)->text(); }
};

// Each slider's value stands beside it, from the start and after every move,
// whether the user or the program moved it.
TEST_F(CountsAndValues, SlidersShowTheirValue) {
  struct Case {
    const char* slider;
    const char* label;
    const char* atStart;
    int moveTo;
    const char* moved;
  };
  for (const Case c : {Case{"tbEffect", "tbEffectValue", "0", -350, "-350"},
                       Case{"tbFontAngle", "tbFontAngleValue", "0°", 90, "90°"},
                       Case{"tbRed", "tbRedValue", "3", 1, "1"},
                       Case{"tbGreen", "tbGreenValue", "3", 0, "0"},
                       Case{"tbBlue", "tbBlueValue", "3", 2, "2"}}) {
    SCOPED_TRACE(c.slider);
    EXPECT_EQ(Text(c.label), QString::fromUtf8(c.atStart));
    Child<QSlider>(*window, c.slider)->setValue(c.moveTo);
    EXPECT_EQ(Text(c.label), QString::fromUtf8(c.moved));
  }
}

// The strip counts the real output frames: none is 0 though the track bar
// keeps a range of one.
TEST_F(CountsAndValues, FrameStripShowsTheTotalAfterTheNumber) {
  EXPECT_EQ(Text("OutPreTotal"), QStringLiteral("/ 0"));
  AddOutputFrames(*window, 4);
  EXPECT_EQ(Text("OutPreTotal"), QStringLiteral("/ 4"));
  Child<QToolButton>(*window, "abbOutPreDel")->click();
  EXPECT_EQ(Text("OutPreTotal"), QStringLiteral("/ 3"));
  Child<QToolButton>(*window, "abbOutPreClr")->click();
  EXPECT_EQ(Text("OutPreTotal"), QStringLiteral("/ 0"));
}

TEST_F(CountsAndValues, PanelPageShowsTheFrameNumber) {
  AddOutputFrames(*window, 5);
  auto* bar = Child<QSlider>(*window, "tbPanel");
  bar->setValue(2);
  EXPECT_EQ(Text("tbPanelPosition"), QStringLiteral("2 / 5"));
  Child<QToolButton>(*window, "abbOutPreDel")->click();
  EXPECT_EQ(Text("tbPanelPosition"), QStringLiteral("%1 / 4").arg(bar->value()));
}

}  // namespace
}  // namespace dw

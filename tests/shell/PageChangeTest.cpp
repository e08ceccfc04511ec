/*
 * Checks the plan made for a change of page, for each listed page with panel playback running and
 * stopped. Stopping playback follows from the playing flag alone, and what is refreshed follows
 * from the page alone.
 */
#include <gtest/gtest.h>

#include "shell/PageChange.h"

namespace dw {
namespace {

TEST(PageChange, StopsPanelPlaybackAndRefreshesThePageShown) {
  struct Case {
    MainPage page;
    bool effects;
    bool text;
    bool panel;
    bool dots;
  };
  // The input page refreshes nothing; each other page sets just its own flag.
  const Case cases[] = {
      {MainPage::kInput, false, false, false, false},
      {MainPage::kEffects, true, false, false, false},
      {MainPage::kText, false, true, false, false},
      {MainPage::kPanel, false, false, true, false},
      {MainPage::kDots, false, false, false, true},
  };
  for (const Case& c : cases) {
    for (const bool playing : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.page) << " " << playing);
      const PageChangePlan plan = PlanPageChange(c.page, playing);
      EXPECT_EQ(plan.stopPanelPlayback, playing);
      EXPECT_EQ(plan.refreshEffectPreview, c.effects);
      EXPECT_EQ(plan.refreshTextPreview, c.text);
      EXPECT_EQ(plan.showPanelFrame, c.panel);
      EXPECT_EQ(plan.showDotFrame, c.dots);
    }
  }
}

}  // namespace
}  // namespace dw

#pragma once

namespace dw {

// The pages of the main window's page control, in tab order.
enum class MainPage { kInput = 0, kEffects = 1, kText = 2, kPanel = 3, kDots = 4 };

// What turning to another page does, in this order: stop panel playback
// (timer off, abbPPlay and abbPPause released) and apply control state 32;
// apply control state 64 (always); refresh the effect preview; make the
// output frame the strip shows (tbOutPre - 1) current and redraw the text
// preview; draw the panel page's current frame, which frames changed on
// other pages may have left stale; show the frame the strip shows on the
// dot page.
struct PageChangePlan {
  bool stopPanelPlayback = false;
  bool refreshEffectPreview = false;
  bool refreshTextPreview = false;
  bool showPanelFrame = false;
  bool showDotFrame = false;
};

// `page`: the page just chosen; `panelPlaying`: abbPPlay is down.
PageChangePlan PlanPageChange(MainPage page, bool panelPlaying);

}  // namespace dw

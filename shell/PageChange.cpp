/*
 * Turns the chosen page into flags; the braces fill PageChangePlan by position, so their order
 * must match its members.
 */
#include "shell/PageChange.h"

namespace dw {

PageChangePlan PlanPageChange(MainPage page, bool panelPlaying) {
  return {panelPlaying, page == MainPage::kEffects, page == MainPage::kText,
          page == MainPage::kPanel, page == MainPage::kDots};
}

}  // namespace dw

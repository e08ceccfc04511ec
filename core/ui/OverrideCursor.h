#pragma once

#include <Qt>

namespace dw {

// Shows `shape` over the whole program while it lives, and what was shown
// before once it ends, however the scope is left.
class OverrideCursor {
 public:
  explicit OverrideCursor(Qt::CursorShape shape);
  ~OverrideCursor();
  OverrideCursor(const OverrideCursor&) = delete;
  OverrideCursor& operator=(const OverrideCursor&) = delete;
};

}  // namespace dw

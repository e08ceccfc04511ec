#pragma once

namespace dw {

// A dot of a device frame.
struct DotPosition {
  int x = 0;
  int y = 0;

  friend bool operator==(const DotPosition&, const DotPosition&) = default;
};

}  // namespace dw

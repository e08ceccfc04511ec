#pragma once

#include <cstdint>

namespace dw {

// A rectangle marked on the input view, in view pixels at `zoom` and
// relative to the displayed picture's top-left corner.
struct CropArea {
  static constexpr std::int32_t kStart = 0;
  static constexpr std::int32_t kEnd = 1;
  static constexpr std::int32_t kText = 2;

  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  // 1-based input frame the area belongs to.
  std::int32_t frameNumber = 1;
  bool editing = false;
  // kStart, kEnd or kText.
  std::int32_t kind = kStart;
  // Percent at which the coordinates hold.
  std::int32_t zoom = 100;
  // Input picture size when the area was last committed; 0 until then.
  std::int32_t pictureWidth = 0;
  std::int32_t pictureHeight = 0;

  friend bool operator==(const CropArea&, const CropArea&) = default;
};

}  // namespace dw

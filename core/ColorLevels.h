#pragma once

#include <array>
#include <cstdint>

namespace dw {

// The levels one colour channel can show: how many the panel offers and
// their brightness values.
struct ChannelLevels {
  static constexpr int kMaxCount = 4;
  static constexpr std::array<std::int32_t, kMaxCount> kDefaultLevels{0, 85, 170, 255};

  int count = kMaxCount;
  // Stored as read; only the low 8 bits count where a level is used.
  std::array<std::int32_t, kMaxCount> levels = kDefaultLevels;

  // Holds a count read from a file: more than four is taken as four. Zero
  // and below are kept, meaning no level is read or written.
  void SetCount(int value);
  // Zeroes the levels from the count up, as at start-up, where levels beyond
  // the count are never read.
  void ClearBeyondCount();
  // Level `index` (0..3) as used for colour: its low 8 bits.
  std::uint8_t Level(int index) const;
};

// The three channel tables of the panel.
struct ColorLevels {
  ChannelLevels red;
  ChannelLevels green;
  ChannelLevels blue;
};

}  // namespace dw

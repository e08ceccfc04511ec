/*
 * Packs three 2-bit level numbers into a byte and resolves them to a colour.
 */
#include "core/BackgroundColorCode.h"

namespace dw {

BackgroundColorCode MakeBackgroundColorCode(int red, int green, int blue) {
  return static_cast<BackgroundColorCode>((red & 3) << 4 | (green & 3) << 2 | (blue & 3));
}

BackgroundColorFields FieldsOf(BackgroundColorCode code) {
  // Masking red too drops bits 7-6: 219 yields 1, 2, 3, just as 27 does.
  return {(code >> 4) & 3, (code >> 2) & 3, code & 3};
}

Rgb BackgroundColor(const ColorLevels& levels, BackgroundColorCode code) {
  const BackgroundColorFields f = FieldsOf(code);
  return {levels.red.Level(f.red), levels.green.Level(f.green), levels.blue.Level(f.blue)};
}

}  // namespace dw

#include "edit/TextPictures.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/engine/ColorRes.h"
#include "core/engine/Rotate.h"

namespace dw {
namespace {

constexpr int kMargin = 2;
constexpr int kDeviceLevels = 4;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

struct Offset {
  int dx;
  int dy;
};

// One drawing of the text: where, and in what colour.
struct Stroke {
  Offset offset;
  Rgb colour;
};

constexpr Offset kAroundCentre[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
constexpr Offset kNine[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
constexpr Offset kShadowMask[] = {{0, 0}, {1, 1}};
// Raised and sunken: the upper-left light (or dark) half, the lower-right
// one and the centre.
constexpr Offset kUpperLeft[] = {{0, 0}, {0, 1}, {1, 0}};
constexpr Offset kLowerRight[] = {{1, 2}, {2, 1}, {2, 2}};
constexpr Offset kBevelMask[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};

// Sets every dot of `picture` that the ink covers when shifted by `offset`.
void Stamp(const TextInk& ink, Offset offset, Rgb colour, Raster& picture) {
  for (int y = 0; y < ink.Height(); ++y) {
    const int to = y + offset.dy;
    if (to >= picture.Height()) break;
    for (int x = 0; x < ink.Width(); ++x) {
      const int toX = x + offset.dx;
      if (toX < picture.Width() && ink.At(x, y)) picture.Set(toX, to, colour);
    }
  }
}

void StampAll(const TextInk& ink, std::span<const Offset> offsets, Rgb colour, Raster& picture) {
  for (const Offset offset : offsets) Stamp(ink, offset, colour, picture);
}

Raster Snap(const Raster& picture) {
  if (picture.Empty()) return picture;
  return ToRgb24(ColorRes(picture, 2, GreyPalette(2), Dither::None));
}

}  // namespace

TextCanvas MeasureCanvas(const std::vector<LineExtent>& lines) {
  int rowHeight = 0;
  int widest = 0;
  for (const LineExtent& line : lines) {
    rowHeight = std::max(rowHeight, line.height);
    widest = std::max(widest, line.width + line.lastCharacterWidth / 2);
  }
  const auto rows = static_cast<std::int64_t>(lines.size()) * rowHeight;
  const auto height = static_cast<int>(std::min<std::int64_t>(rows + kMargin, INT32_MAX));
  return {kMargin + widest, height, rowHeight};
}

Rgb LevelGrey(int level) {
  if (level < 0 || level >= kDeviceLevels) return kBlack;
  const auto grey = static_cast<std::uint8_t>(level * 0x55);
  return {grey, grey, grey};
}

TextPictures DecorateText(const TextInk& ink, int decoration, int textLevel, int decorationLevel) {
  TextPictures pictures{Raster(ink.Width(), ink.Height(), 24),
                        Raster(ink.Width(), ink.Height(), 24)};
  if (pictures.text.Empty()) return {};
  pictures.mask.Fill(kWhite);
  const Rgb text = LevelGrey(textLevel);
  const Rgb rim = LevelGrey(decorationLevel);
  switch (decoration) {
    case kTextPlain:
      Stamp(ink, {0, 0}, kBlack, pictures.mask);
      Stamp(ink, {0, 0}, text, pictures.text);
      break;
    case kTextOutline:
      StampAll(ink, kNine, kBlack, pictures.mask);
      StampAll(ink, kAroundCentre, rim, pictures.text);
      Stamp(ink, {1, 1}, text, pictures.text);
      break;
    case kTextShadow:
      StampAll(ink, kShadowMask, kBlack, pictures.mask);
      Stamp(ink, {1, 1}, rim, pictures.text);
      Stamp(ink, {0, 0}, text, pictures.text);
      break;
    case kTextRaised:
    case kTextSunken: {
      // Raised and sunken use fixed white and black, not the decoration's
      // colour.
      const bool raised = decoration == kTextRaised;
      StampAll(ink, kBevelMask, kBlack, pictures.mask);
      StampAll(ink, kUpperLeft, raised ? kWhite : kBlack, pictures.text);
      StampAll(ink, kLowerRight, raised ? kBlack : kWhite, pictures.text);
      Stamp(ink, {1, 1}, text, pictures.text);
      break;
    }
    default:
      break;
  }
  return pictures;
}

TextPictures TurnText(const TextPictures& pictures, int angle) {
  const int hundredths = angle * 100;
  return {Snap(Rotate(pictures.text, hundredths, true, kBlack)),
          Snap(Rotate(pictures.mask, hundredths, true, kWhite))};
}

TextPictures RenderText(const TextSettings& settings, GlyphSource& glyphs) {
  const TextCanvas canvas = MeasureCanvas(glyphs.Measure(settings.lines, settings.font));
  const TextInk ink =
      glyphs.Draw(settings.lines, settings.font, canvas.width, canvas.height, canvas.rowHeight);
  return TurnText(
      DecorateText(ink, settings.decoration, settings.textLevel, settings.decorationLevel),
      settings.angle);
}

}  // namespace dw

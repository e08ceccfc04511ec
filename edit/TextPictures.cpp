#include "edit/TextPictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/engine/Rotate.h"

namespace dw {
namespace {

constexpr int kMargin = 2;
constexpr int kDeviceLevels = 4;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// A shift of the text, or a dot of its ink.
struct Offset {
  int dx;
  int dy;
};

constexpr Offset kAroundCentre[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
constexpr Offset kNine[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
constexpr Offset kShadowMask[] = {{0, 0}, {1, 1}};
// Raised and sunken: the upper-left light (or dark) half, the lower-right
// one and the centre.
constexpr Offset kUpperLeft[] = {{0, 0}, {0, 1}, {1, 0}};
constexpr Offset kLowerRight[] = {{1, 2}, {2, 1}, {2, 2}};
constexpr Offset kBevelMask[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}};

// The inked dots, found once: a text covers a small part of its canvas, and
// every decoration stamps the same dots several times.
std::vector<Offset> InkedDots(const TextInk& ink) {
  std::vector<Offset> dots;
  for (int y = 0; y < ink.Height(); ++y) {
    for (int x = 0; x < ink.Width(); ++x) {
      if (ink.At(x, y)) dots.push_back({x, y});
    }
  }
  return dots;
}

// Sets every dot of `picture` that the ink covers when shifted by `offset`.
void Stamp(std::span<const Offset> dots, Offset offset, Rgb colour, Raster& picture) {
  for (const Offset dot : dots) {
    const int x = dot.dx + offset.dx;
    const int y = dot.dy + offset.dy;
    if (x >= picture.Width() || y >= picture.Height()) continue;
    std::uint8_t* p = picture.Row(y) + 3 * static_cast<std::size_t>(x);
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
  }
}

void StampAll(std::span<const Offset> dots, std::span<const Offset> offsets, Rgb colour,
              Raster& picture) {
  for (const Offset offset : offsets) Stamp(dots, offset, colour, picture);
}

// The nearest device grey of each grey value.
std::array<std::uint8_t, 256> NearestLevels() {
  std::array<std::uint8_t, 256> levels{};
  for (int v = 0; v < 256; ++v) {
    levels[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>((v + 0x55 / 2) / 0x55 * 0x55);
  }
  return levels;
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
  const std::vector<Offset> dots = InkedDots(ink);
  const Rgb text = LevelGrey(textLevel);
  const Rgb rim = LevelGrey(decorationLevel);
  switch (decoration) {
    case kTextPlain:
      Stamp(dots, {0, 0}, kBlack, pictures.mask);
      Stamp(dots, {0, 0}, text, pictures.text);
      break;
    case kTextOutline:
      StampAll(dots, kNine, kBlack, pictures.mask);
      StampAll(dots, kAroundCentre, rim, pictures.text);
      Stamp(dots, {1, 1}, text, pictures.text);
      break;
    case kTextShadow:
      StampAll(dots, kShadowMask, kBlack, pictures.mask);
      Stamp(dots, {1, 1}, rim, pictures.text);
      Stamp(dots, {0, 0}, text, pictures.text);
      break;
    case kTextRaised:
    case kTextSunken: {
      // Raised and sunken use fixed white and black, not the decoration's
      // colour.
      const bool raised = decoration == kTextRaised;
      StampAll(dots, kBevelMask, kBlack, pictures.mask);
      StampAll(dots, kUpperLeft, raised ? kWhite : kBlack, pictures.text);
      StampAll(dots, kLowerRight, raised ? kBlack : kWhite, pictures.text);
      Stamp(dots, {1, 1}, text, pictures.text);
      break;
    }
    default:
      break;
  }
  return pictures;
}

TextPictures TurnText(const TextPictures& pictures, int angle) {
  const Raster& text = pictures.text;
  const Raster& mask = pictures.mask;
  if (text.Empty() || mask.Width() != text.Width() || mask.Height() != text.Height()) return {};
  // Both take one turn, the text in the red of one picture and the mask in
  // its green, so that they land on the same dots at half the work.
  Raster both(text.Width(), text.Height(), 24);
  for (int y = 0; y < both.Height(); ++y) {
    const std::uint8_t* t = text.Row(y);
    const std::uint8_t* m = mask.Row(y);
    std::uint8_t* b = both.Row(y);
    for (int x = 0; x < 3 * both.Width(); x += 3) {
      b[x] = t[x];
      b[x + 1] = m[x];
    }
  }
  const Raster turned = Rotate(both, angle * 100, true, {kBlack.r, kWhite.g, 0});
  static const std::array<std::uint8_t, 256> kNearest = NearestLevels();
  TextPictures result{Raster(turned.Width(), turned.Height(), 24),
                      Raster(turned.Width(), turned.Height(), 24)};
  for (int y = 0; y < turned.Height(); ++y) {
    const std::uint8_t* b = turned.Row(y);
    std::uint8_t* t = result.text.Row(y);
    std::uint8_t* m = result.mask.Row(y);
    for (int x = 0; x < 3 * turned.Width(); x += 3) {
      std::fill_n(t + x, 3, kNearest[b[x]]);
      std::fill_n(m + x, 3, kNearest[b[x + 1]]);
    }
  }
  return result;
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

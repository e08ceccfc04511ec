/*
 * Paints a magnified device frame into a caller's buffer of 32-bit pixels. MakeDotViewColours
 * prepares the colours a scene carries, and FittingDotZoom finds a zoom for a given view.
 * PaintDots clips the region to the frame, builds the pixel rows for one row of dots and copies
 * them down the height of a cell. It writes only the pixels of the region's dots, so a small
 * change can be repainted alone, and nothing when the frame is absent or the buffer too small.
 */
#include "edit/DotView.h"

#include <algorithm>
#include <vector>

#include "edit/DotLevels.h"

namespace dw {
namespace {

// The colour tables hold plain 0xRRGGBB; the alpha byte is added when painting.
constexpr std::uint32_t kOpaque = 0xFF000000U;
constexpr std::uint32_t kGridColour = 0x505050;
constexpr int kOnionPercent = 45;

// Works channel by channel so that no product spills into its neighbour. A channel of 200 at 45 /
// 100 becomes 90; fractions are dropped.
std::uint32_t Scaled(std::uint32_t colour, int numerator, int denominator) {
  std::uint32_t result = 0;
  for (const int shift : {16, 8, 0}) {
    const auto channel = static_cast<int>((colour >> shift) & 0xFFU);
    result |= static_cast<std::uint32_t>(channel * numerator / denominator) << shift;
  }
  return result;
}

// A neighbour of another size is left out, because it is read at the frame's own coordinates.
bool Shows(const Raster* onion, const Raster& frame) {
  return onion != nullptr && onion->Width() == frame.Width() && onion->Height() == frame.Height();
}

}  // namespace

bool Empty(const PixelRect& dots) { return dots.width <= 0 || dots.height <= 0; }

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle must not take part, or its corner would stretch the result.
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

DotViewColours MakeDotViewColours(std::span<const Rgb> palette) {
  DotViewColours colours;
  for (std::size_t index = 0; index < colours.level.size(); ++index) {
    const Rgb c = index < palette.size() ? palette[index] : Rgb{};
    colours.level[index] =
        static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    colours.onion[index] = Scaled(colours.level[index], kOnionPercent, 100);
  }
  colours.grid = kGridColour;
  return colours;
}

int FittingDotZoom(int width, int height, int viewWidth, int viewHeight) {
  if (width <= 0 || height <= 0) return kMinDotZoom;
  // Whole division gives the largest zoom that fits both ways: 128 x 64 dots in 700 x 300 give
  // min(5, 4) = 4 before the limits. The lower limit can make the picture larger than the view.
  return std::clamp(std::min(viewWidth / width, viewHeight / height), kMinDotZoom, kMaxDotZoom);
}

void PaintDots(const DotScene& scene, PixelRect region, std::span<std::uint32_t> pixels,
               int stride) {
  if (scene.frame == nullptr || scene.frame->Empty()) return;
  const Raster& frame = *scene.frame;
  const int zoom = std::clamp(scene.zoom, 1, kMaxDotZoom);
  region = ClipToFrame(frame, region);
  if (Empty(region)) return;
  // Sized for the whole frame even when the region is small, as pixels are addressed from the
  // frame's origin. The last row needs only its own pixels: 10 x 4 dots at zoom 2 with a stride of
  // 32 need 7 * 32 + 20 = 244.
  const std::size_t needed =
      static_cast<std::size_t>(frame.Height() * zoom - 1) * static_cast<std::size_t>(stride) +
      static_cast<std::size_t>(frame.Width() * zoom);
  if (stride < frame.Width() * zoom || pixels.size() < needed) return;

  const DotViewColours& colours = scene.colours;
  const Raster* before = Shows(scene.before, frame) ? scene.before : nullptr;
  const Raster* after = Shows(scene.after, frame) ? scene.after : nullptr;
  // The grid takes the last pixel column and row of each cell. At zoom 8 with the grid, the cell
  // is 7, the onion mark 3 wide and its start 2, so it sits centred on pixels 2 to 4.
  const int cell = scene.grid ? zoom - 1 : zoom;
  const int inset = std::max(1, cell / 2);
  const int insetFrom = (cell - inset) / 2;
  const std::uint32_t grid = kOpaque | colours.grid;

  const int span = region.width * zoom;
  // One dot row is drawn as three pixel rows, each copied down its cell:
  // the plain one, the one through the onion dots, and the grid.
  std::vector<std::uint32_t> plain(static_cast<std::size_t>(span));
  std::vector<std::uint32_t> marked(static_cast<std::size_t>(span));
  const std::vector<std::uint32_t> gridRow(static_cast<std::size_t>(span), grid);
  for (int y = region.top; y < region.top + region.height; ++y) {
    for (int x = region.left; x < region.left + region.width; ++x) {
      // The mask keeps the index within the colour tables whatever the frame holds.
      const int v = frame.IndexAt(x, y) & kMaxDotLevel;
      int under = 0;
      // Neighbours show only through level 0 dots; where both have one, the higher level wins.
      if (v == 0 && before != nullptr) under = before->IndexAt(x, y) & kMaxDotLevel;
      if (v == 0 && after != nullptr) under = std::max(under, after->IndexAt(x, y) & kMaxDotLevel);
      const std::uint32_t colour = kOpaque | colours.level[static_cast<std::size_t>(v)];
      const auto at = static_cast<std::size_t>((x - region.left) * zoom);
      std::fill_n(plain.begin() + at, cell, colour);
      std::fill_n(marked.begin() + at, cell, colour);
      if (scene.grid) plain[at + cell] = marked[at + cell] = grid;
      if (under != 0) {
        std::fill_n(marked.begin() + at + insetFrom, inset,
                    kOpaque | colours.onion[static_cast<std::size_t>(under)]);
      }
    }
    for (int row = 0; row < zoom; ++row) {
      const bool insetRow = row >= insetFrom && row < insetFrom + inset;
      // Without a grid, cell equals zoom, so the row never reaches it and the grid row is not
      // used.
      const std::vector<std::uint32_t>& source =
          row == cell ? gridRow : (insetRow ? marked : plain);
      const std::size_t offset =
          static_cast<std::size_t>(y * zoom + row) * static_cast<std::size_t>(stride) +
          static_cast<std::size_t>(region.left * zoom);
      std::copy(source.begin(), source.end(), pixels.begin() + static_cast<std::ptrdiff_t>(offset));
    }
  }
}

}  // namespace dw

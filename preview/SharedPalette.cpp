#include "preview/SharedPalette.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "core/engine/ColorRes.h"

namespace dw {
namespace {

constexpr std::size_t kMaxColours = 256;
constexpr int kCellBits = 5;
constexpr int kCellSide = 1 << kCellBits;
constexpr int kCells = kCellSide * kCellSide * kCellSide;

std::uint32_t Packed(const Rgb& c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

int CellOf(const Rgb& c) {
  return (c.r >> 3) << (2 * kCellBits) | (c.g >> 3) << kCellBits | (c.b >> 3);
}

int CellAt(const std::array<int, 3>& at) {
  return at[0] << (2 * kCellBits) | at[1] << kCellBits | at[2];
}

// Indexed frames whose palettes hold few colours together: each index
// mapped to its colour's place in the shared palette.
bool ExactPalette(const std::vector<Raster>& frames, SharedPaletteFrames& out) {
  std::map<std::uint32_t, std::uint8_t> places;
  for (const Raster& frame : frames) {
    if (!frame.Indexed()) return false;
    for (const Rgb& c : frame.Palette()) {
      if (places.contains(Packed(c))) continue;
      if (places.size() == kMaxColours) return false;
      places.emplace(Packed(c), static_cast<std::uint8_t>(places.size()));
      out.palette.push_back(c);
    }
  }
  for (const Raster& frame : frames) {
    std::vector<std::uint8_t> map(256, 0);
    for (std::size_t i = 0; i < frame.Palette().size(); ++i)
      map[i] = places[Packed(frame.Palette()[i])];
    std::vector<std::uint8_t>& indexes = out.indexes.emplace_back();
    indexes.reserve(frame.DataSize());
    for (std::size_t i = 0; i < frame.DataSize(); ++i) indexes.push_back(map[frame.Data()[i]]);
  }
  return true;
}

struct Box {
  std::array<int, 3> lo;
  std::array<int, 3> hi;  // inclusive
  std::uint64_t count = 0;
};

class Histogram {
 public:
  void Add(const Rgb& c) {
    const int cell = CellOf(c);
    ++counts_[cell];
    sums_[cell][0] += c.r;
    sums_[cell][1] += c.g;
    sums_[cell][2] += c.b;
  }

  // Calls f(cell, coordinates) for every cell of the box.
  template <typename F>
  void ForEach(const Box& box, F&& f) const {
    std::array<int, 3> at;
    for (at[0] = box.lo[0]; at[0] <= box.hi[0]; ++at[0]) {
      for (at[1] = box.lo[1]; at[1] <= box.hi[1]; ++at[1]) {
        for (at[2] = box.lo[2]; at[2] <= box.hi[2]; ++at[2]) f(CellAt(at), at);
      }
    }
  }

  // The box shrunk to its occupied cells, with their count.
  Box Shrink(const Box& box) const {
    Box tight{{kCellSide, kCellSide, kCellSide}, {-1, -1, -1}, 0};
    ForEach(box, [&](int cell, const std::array<int, 3>& at) {
      if (counts_[cell] == 0) return;
      tight.count += counts_[cell];
      for (int a = 0; a < 3; ++a) {
        tight.lo[a] = std::min(tight.lo[a], at[a]);
        tight.hi[a] = std::max(tight.hi[a], at[a]);
      }
    });
    return tight;
  }

  // Splits along the box's longest side where half its pixels lie below.
  std::pair<Box, Box> Split(const Box& box) const {
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
      if (box.hi[a] - box.lo[a] > box.hi[axis] - box.lo[axis]) axis = a;
    }
    std::array<std::uint64_t, kCellSide> along{};
    ForEach(box, [&](int cell, const std::array<int, 3>& at) { along[at[axis]] += counts_[cell]; });
    std::uint64_t below = 0;
    int cut = box.lo[axis];
    for (; cut < box.hi[axis] - 1; ++cut) {
      below += along[cut];
      if (2 * below >= box.count) break;
    }
    Box low = box;
    Box high = box;
    low.hi[axis] = cut;
    high.lo[axis] = cut + 1;
    return {Shrink(low), Shrink(high)};
  }

  Rgb Mean(const Box& box) const {
    std::array<std::uint64_t, 3> sum{};
    ForEach(box, [&](int cell, const std::array<int, 3>&) {
      for (int a = 0; a < 3; ++a) sum[a] += sums_[cell][a];
    });
    const auto mean = [&](int a) {
      return static_cast<std::uint8_t>((sum[a] + box.count / 2) / box.count);
    };
    return {mean(0), mean(1), mean(2)};
  }

 private:
  std::vector<std::uint64_t> counts_ = std::vector<std::uint64_t>(kCells, 0);
  std::vector<std::array<std::uint64_t, 3>> sums_ =
      std::vector<std::array<std::uint64_t, 3>>(kCells, {0, 0, 0});
};

// Calls f(colour) for every pixel of the frame, row by row.
template <typename F>
void ForEachPixel(const Raster& frame, F&& f) {
  const Raster rgb = frame.Indexed() ? ToRgb24(frame) : Raster();
  const Raster& picture = frame.Indexed() ? rgb : frame;
  const std::uint8_t* p = picture.Data();
  for (std::size_t i = 0; i + 2 < picture.DataSize(); i += 3) f(Rgb{p[i], p[i + 1], p[i + 2]});
}

void MedianCut(const std::vector<Raster>& frames, SharedPaletteFrames& out) {
  auto histogram = std::make_unique<Histogram>();
  for (const Raster& frame : frames) ForEachPixel(frame, [&](const Rgb& c) { histogram->Add(c); });
  std::vector<Box> boxes{
      histogram->Shrink({{0, 0, 0}, {kCellSide - 1, kCellSide - 1, kCellSide - 1}})};
  while (boxes.size() < kMaxColours) {
    // The most populous box that still spans more than one cell.
    auto widest = boxes.end();
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
      if (it->lo == it->hi) continue;
      if (widest == boxes.end() || it->count > widest->count) widest = it;
    }
    if (widest == boxes.end()) break;
    const auto [low, high] = histogram->Split(*widest);
    *widest = low;
    boxes.push_back(high);
  }
  std::vector<std::uint8_t> cellIndex(kCells, 0);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    out.palette.push_back(histogram->Mean(boxes[i]));
    histogram->ForEach(boxes[i], [&](int cell, const std::array<int, 3>&) {
      cellIndex[cell] = static_cast<std::uint8_t>(i);
    });
  }
  for (const Raster& frame : frames) {
    std::vector<std::uint8_t>& indexes = out.indexes.emplace_back();
    indexes.reserve(static_cast<std::size_t>(frame.Width()) * frame.Height());
    ForEachPixel(frame, [&](const Rgb& c) { indexes.push_back(cellIndex[CellOf(c)]); });
  }
}

}  // namespace

SharedPaletteFrames ToSharedPalette(const std::vector<Raster>& frames) {
  SharedPaletteFrames out;
  if (frames.empty() || frames.front().Empty()) return out;
  const int width = frames.front().Width();
  const int height = frames.front().Height();
  for (const Raster& frame : frames) {
    if (frame.Width() != width || frame.Height() != height) return out;
  }
  if (!ExactPalette(frames, out)) {
    out.palette.clear();
    out.indexes.clear();
    MedianCut(frames, out);
  }
  out.width = width;
  out.height = height;
  return out;
}

}  // namespace dw

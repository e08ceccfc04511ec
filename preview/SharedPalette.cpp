/*
 * Chooses one palette of at most 256 colours for a run of equally sized frames and turns each
 * frame into indexes into it. The calls go in order: Add for each frame, Choose, then Map for each
 * frame. While exact_ holds, places_ and colours_ gather the frames' own palette colours and Map
 * looks them up there. Once it falls, Choose fills colours_ and cellIndex_ by splitting boxes of
 * the histogram, which Add feeds in either case.
 */
#include "preview/SharedPalette.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "core/engine/PaletteTable.h"

namespace dw {
namespace {

constexpr std::size_t kMaxColours = 256;
constexpr int kCellBits = 5;
constexpr int kCellSide = 1 << kCellBits;
constexpr int kCells = kCellSide * kCellSide * kCellSide;

// The key of places_: colour (1, 2, 3) gives 0x010203.
std::uint32_t Packed(const Rgb& c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// Keeps the top 5 bits of each channel: (255, 128, 7) falls in cell 31 << 10 | 16 << 5 | 0 =
// 32256.
int CellOf(const Rgb& c) {
  return (c.r >> 3) << (2 * kCellBits) | (c.g >> 3) << kCellBits | (c.b >> 3);
}

int CellAt(const std::array<int, 3>& at) {
  return at[0] << (2 * kCellBits) | at[1] << kCellBits | at[2];
}

// A block of histogram cells. Split and Mean rely on count being the pixels inside, which Shrink
// sets.
struct Box {
  std::array<int, 3> lo;
  std::array<int, 3> hi;  // inclusive
  std::uint64_t count = 0;
};

}  // namespace

class SharedPalette::Histogram {
 public:
  void Add(const Rgb& c, std::uint64_t count) {
    const int cell = CellOf(c);
    counts_[cell] += count;
    // The sums take the full 8-bit values, so a mean is finer than the 5 bits that pick the cell.
    sums_[cell][0] += c.r * count;
    sums_[cell][1] += c.g * count;
    sums_[cell][2] += c.b * count;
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
    // Starts inside out, so that the first occupied cell sets both corners.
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
    // Stops before the last slice, so the high half has at least one. As the box is shrunk, both
    // its end slices hold pixels and neither half comes out empty. Slices of 5, 1, 1 and 3 pixels
    // are cut after the first, since 2 * 5 >= 10.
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
      // Half the count is added to round to nearest: a sum of 7 over 2 pixels gives 4. The box
      // must hold pixels, as count is the divisor.
      return static_cast<std::uint8_t>((sum[a] + box.count / 2) / box.count);
    };
    return {mean(0), mean(1), mean(2)};
  }

 private:
  std::vector<std::uint64_t> counts_ = std::vector<std::uint64_t>(kCells, 0);
  std::vector<std::array<std::uint64_t, 3>> sums_ =
      std::vector<std::array<std::uint64_t, 3>>(kCells, {0, 0, 0});
};

namespace {

// How often each index byte occurs in an indexed frame.
std::array<std::uint64_t, 256> IndexCounts(const Raster& frame) {
  std::array<std::uint64_t, 256> counts{};
  const std::uint8_t* p = frame.Data();
  for (std::size_t i = 0; i < frame.DataSize(); ++i) ++counts[p[i]];
  return counts;
}

}  // namespace

SharedPalette::SharedPalette() : histogram_(std::make_unique<Histogram>()) {}
SharedPalette::~SharedPalette() = default;

bool SharedPalette::Add(const Raster& frame) {
  if (frame.Empty()) return false;
  if (frames_ == 0) {
    width_ = frame.Width();
    height_ = frame.Height();
  } else if (frame.Width() != width_ || frame.Height() != height_) {
    return false;
  }
  ++frames_;
  if (!frame.Indexed()) {
    // One frame without a palette ends the exact way for all frames.
    exact_ = false;
    const std::uint8_t* p = frame.Data();
    for (std::size_t i = 0; i + 2 < frame.DataSize(); i += 3) {
      histogram_->Add(Rgb{p[i], p[i + 1], p[i + 2]}, 1);
    }
    return true;
  }
  // An indexed frame's pixels are counted by index: each colour is added
  // once, with its count.
  const PaletteTable table = MakePaletteTable(frame);
  const std::array<std::uint64_t, 256> counts = IndexCounts(frame);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] != 0) histogram_->Add(table[i], counts[i]);
  }
  // Every palette entry is gathered, whether a pixel uses it or not, so unused ones count towards
  // the 256 too.
  for (const Rgb& c : frame.Palette()) {
    if (!exact_ || places_.contains(Packed(c))) continue;
    // A 257th distinct colour ends the exact way; Choose then drops what was gathered and works
    // from the histogram.
    if (places_.size() == kMaxColours) {
      exact_ = false;
      break;
    }
    // The size before the insertion is also the position the colour takes in colours_ on the next
    // line.
    places_.emplace(Packed(c), static_cast<std::uint8_t>(places_.size()));
    colours_.push_back(c);
  }
  return true;
}

bool SharedPalette::Choose() {
  if (frames_ == 0) return false;
  if (exact_) return true;
  colours_.clear();
  places_.clear();
  std::vector<Box> boxes{
      histogram_->Shrink({{0, 0, 0}, {kCellSide - 1, kCellSide - 1, kCellSide - 1}})};
  // Each round turns one box into two, until there are 256 or no box spans more than one cell.
  while (boxes.size() < kMaxColours) {
    // The most populous box that still spans more than one cell.
    auto widest = boxes.end();
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
      if (it->lo == it->hi) continue;
      if (widest == boxes.end() || it->count > widest->count) widest = it;
    }
    if (widest == boxes.end()) break;
    // The low half overwrites the split box before the high one is appended, since push_back may
    // move the vector and invalidate the iterator.
    const auto [low, high] = histogram_->Split(*widest);
    *widest = low;
    boxes.push_back(high);
  }
  // Cells outside every box keep index 0; no added pixel falls in them, as shrinking drops only
  // unoccupied cells.
  cellIndex_.assign(kCells, 0);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    colours_.push_back(histogram_->Mean(boxes[i]));
    histogram_->ForEach(boxes[i], [&](int cell, const std::array<int, 3>&) {
      cellIndex_[cell] = static_cast<std::uint8_t>(i);
    });
  }
  return true;
}

void SharedPalette::Map(const Raster& frame, std::uint8_t* indexes,
                        std::ptrdiff_t rowStride) const {
  const int width = std::min(frame.Width(), width_);
  const int height = std::min(frame.Height(), height_);
  // Such a frame cleared exact_ when it was added, so Choose has filled cellIndex_.
  if (!frame.Indexed()) {
    for (int y = 0; y < height; ++y, indexes += rowStride) {
      const std::uint8_t* p = frame.Row(y);
      for (int x = 0; x < width; ++x, p += 3) indexes[x] = cellIndex_[CellOf({p[0], p[1], p[2]})];
    }
    return;
  }
  // Every index byte's place in the shared palette.
  std::array<std::uint8_t, 256> map{};
  // Index bytes beyond the frame's palette, and colours not found, stay mapped to 0.
  if (exact_) {
    const std::vector<Rgb>& palette = frame.Palette();
    for (std::size_t i = 0; i < palette.size() && i < map.size(); ++i) {
      const auto place = places_.find(Packed(palette[i]));
      if (place != places_.end()) map[i] = place->second;
    }
  } else {
    const PaletteTable table = MakePaletteTable(frame);
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = cellIndex_[CellOf(table[i])];
  }
  for (int y = 0; y < height; ++y, indexes += rowStride) {
    const std::uint8_t* p = frame.Row(y);
    for (int x = 0; x < width; ++x) indexes[x] = map[p[x]];
  }
}

SharedPaletteFrames ToSharedPalette(const std::vector<Raster>& frames) {
  SharedPaletteFrames out;
  SharedPalette palette;
  for (const Raster& frame : frames) {
    // Nothing has been written to the result yet, so a refused frame leaves it empty rather than
    // partly filled.
    if (!palette.Add(frame)) return out;
  }
  if (!palette.Choose()) return out;
  out.width = palette.Width();
  out.height = palette.Height();
  out.palette = palette.Colours();
  for (const Raster& frame : frames) {
    std::vector<std::uint8_t>& indexes = out.indexes.emplace_back(
        static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    palette.Map(frame, indexes.data(), out.width);
  }
  return out;
}

}  // namespace dw

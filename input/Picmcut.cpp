#include "input/Picmcut.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/engine/ColorRes.h"
#include "core/engine/Combine.h"

namespace dw {

namespace {

// A uniform draw from 0..bound - 1 (bound >= 1). The standard distributions
// differ between libraries; rejecting the uneven top of the generator's range
// keeps one seed giving the same dissolve everywhere.
std::uint32_t Below(std::mt19937& generator, std::uint32_t bound) {
  constexpr std::uint64_t kRange = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
  const std::uint64_t limit = kRange - kRange % bound;
  std::uint64_t r = generator();
  while (r >= limit) r = generator();
  return static_cast<std::uint32_t>(r % bound);
}

Raster OrBlack(Raster picture, int width, int height) {
  return picture.Empty() ? Raster(width, height, 24) : std::move(picture);
}

// Wipe frames: frame i is the start picture with its first WipeRows(i)
// rows (or columns) taken from the end picture.
std::vector<Raster> Wipe(const Raster& start, const Raster& end, int k, bool down) {
  if (start.Empty() || start.Width() != end.Width() || start.Height() != end.Height()) return {};
  std::vector<Raster> frames;
  frames.reserve(static_cast<std::size_t>(std::max(k, 0)));
  const Raster from = ToRgb24(start);
  const int extent = down ? start.Height() : start.Width();
  for (int i = 0; i < k; ++i) {
    const int rows = WipeRows(i, k, extent);
    const PixelRect band =
        down ? PixelRect{0, 0, start.Width(), rows} : PixelRect{0, 0, rows, start.Height()};
    frames.push_back(Combine(from, band, end, 0, 0, CombineOp::Copy));
  }
  return frames;
}

// The start or end frame: its area cut from its own input frame; black where the cut gives nothing.
Raster CutEnd(const CropArea& area, InputFrames& input, int width, int height) {
  return OrBlack(CutEndArea(area, input.Frame(area.frameNumber), width, height), width, height);
}

// An area without a picture size takes that of input frame 1; the request
// keeps it, so that the window keeps the sizes in its areas.
void SizeAreasByFirstFrame(MakeRequest& request, InputFrames& input) {
  for (CropArea* area : {&request.start, &request.end}) {
    if (area->pictureWidth == 0 || area->pictureHeight == 0) {
      const Raster& sized = input.Frame(1);
      area->pictureWidth = sized.Width();
      area->pictureHeight = sized.Height();
    }
  }
}

// The movement's k intermediate frames, each cut from its own input frame.
std::vector<Raster> MovementFrames(const MakeRequest& request, int k, InputFrames& input) {
  const CropArea& start = request.start;
  const CropArea& end = request.end;
  std::vector<Raster> between;
  for (const int number : MovementFrameNumbers(start.frameNumber, end.frameNumber, k)) {
    const int step = static_cast<int>(between.size()) + 1;
    between.push_back(OrBlack(CutBetweenAreas(start, end, step, k + 1, input.Frame(number),
                                              request.width, request.height),
                              request.width, request.height));
  }
  return between;
}

// The k intermediate frames of a method that works from the start and end pictures.
std::vector<Raster> PictureFrames(MakeMethod method, const Raster& first, const Raster& last, int k,
                                  std::uint32_t seed) {
  switch (method) {
    case MakeMethod::kDissolve:
      return MakeDissolveFrames(first, last, k, seed);
    case MakeMethod::kWipeDown:
      return MakeWipeDownFrames(first, last, k);
    case MakeMethod::kWipeRight:
      return MakeWipeRightFrames(first, last, k);
    case MakeMethod::kMovement:
    case MakeMethod::kNone:
      break;
  }
  return {};
}

// The frames in the order of the course. Only the dissolve's overlay is ever
// other than black, and it comes with its frames; the start and end frames
// have a black overlay, which adds nothing, so they go in as cut.
std::vector<MadeFrame> RunCourse(const Course& course, const Raster& first,
                                 std::vector<Raster> between, const Raster& last) {
  std::vector<MadeFrame> made;
  made.reserve(course.frames.size());
  for (const CourseFrame& frame : course.frames) {
    switch (frame.kind) {
      case CourseFrame::kStart:
        made.push_back({first});
        break;
      case CourseFrame::kIntermediate:
        made.push_back({std::move(between[static_cast<std::size_t>(frame.value - 1)])});
        break;
      case CourseFrame::kEnd:
        made.push_back({last});
        break;
      case CourseFrame::kCopy:
        made.push_back({{}, frame.value});
        break;
    }
  }
  return made;
}

}  // namespace

Course CourseOf(int frames, bool thereAndBack, bool makesIntermediate) {
  Course course;
  if (frames < 1) return course;
  std::vector<CourseFrame>& order = course.frames;
  order.push_back({CourseFrame::kStart});
  if (frames == 1) return course;
  if (frames >= 3 && !thereAndBack) {
    course.intermediate = makesIntermediate ? frames - 2 : 0;
  } else if (frames >= 5) {
    course.intermediate = makesIntermediate ? (frames - 1) / 2 - 1 : 0;
  }
  const int k = course.intermediate;
  for (int i = 1; i <= k; ++i) order.push_back({CourseFrame::kIntermediate, i});
  order.push_back({CourseFrame::kEnd});
  if (!thereAndBack || frames == 2) return course;
  // The way back: copies of the end frame (once more when N is even), the
  // intermediate frames backwards and the start frame. Frame j of the way
  // out (0 the start, k + 1 the end) lies at index j.
  const int endIndex = k + 1;
  const auto copyOf = [&order](int index) {
    order.push_back({CourseFrame::kCopy, static_cast<int>(order.size()) - index});
  };
  if (frames % 2 == 0) copyOf(endIndex);
  for (int j = k; j >= 0; --j) copyOf(j);
  return course;
}

std::vector<int> MovementFrameNumbers(int startFrame, int endFrame, int k) {
  std::vector<int> numbers;
  if (k < 1) return numbers;
  numbers.reserve(static_cast<std::size_t>(k));
  const float step = static_cast<float>(endFrame - startFrame) / static_cast<float>(k + 1);
  for (int i = 1; i <= k; ++i) {
    const float at = static_cast<float>(i) * step + static_cast<float>(startFrame);
    // Both areas' frames are at least 1, so every position is positive and
    // truncating after adding a half rounds half up.
    numbers.push_back(static_cast<int>(static_cast<double>(at) + 0.5));
  }
  return numbers;
}

std::optional<Region> AreaFractions(const CropArea& area) {
  if (area.zoom <= 0 || area.pictureWidth <= 0 || area.pictureHeight <= 0) return std::nullopt;
  const double scale = 100.0 / area.zoom;
  const auto fraction = [scale](std::int32_t corner, std::int32_t size) {
    return std::min(1.0, corner * scale / size);
  };
  return Region{fraction(area.Left, area.pictureWidth), fraction(area.Top, area.pictureHeight),
                fraction(area.Right, area.pictureWidth), fraction(area.Bottom, area.pictureHeight)};
}

Raster CutEndArea(const CropArea& area, const Raster& source, int width, int height) {
  if (area.zoom <= 0) return {};
  const double scale = 100.0 / area.zoom;
  return CutRegion(source,
                   {area.Left * scale, area.Top * scale, area.Right * scale, area.Bottom * scale},
                   width, height);
}

Raster CutBetweenAreas(const CropArea& start, const CropArea& end, int i, int n,
                       const Raster& source, int width, int height) {
  const std::optional<Region> s = AreaFractions(start);
  const std::optional<Region> e = AreaFractions(end);
  if (!s || !e || n <= 0) return {};
  const double t = static_cast<double>(i) / n;
  const auto corner = [t](double from, double to, int size) {
    return (from + (to - from) * t) * size;
  };
  const Region region{
      corner(s->left, e->left, source.Width()), corner(s->top, e->top, source.Height()),
      corner(s->right, e->right, source.Width()), corner(s->bottom, e->bottom, source.Height())};
  return CutRegion(source, region, width, height);
}

Raster AddOverlay(const Raster& frame, const Raster& overlay) {
  return Combine(frame, {0, 0, frame.Width(), frame.Height()}, overlay, 0, 0, CombineOp::Add);
}

std::vector<Raster> MakeDissolveFrames(const Raster& start, const Raster& end, int k,
                                       std::uint32_t seed) {
  if (k < 1 || start.Empty() || start.Width() != end.Width() || start.Height() != end.Height()) {
    return {};
  }
  Raster holed = ToRgb24(start);
  const Raster target = ToRgb24(end);
  Raster overlay(start.Width(), start.Height(), 24);
  const std::size_t pixels = static_cast<std::size_t>(start.Width()) * start.Height();
  const std::size_t per =
      (static_cast<std::size_t>(k) + pixels) / (static_cast<std::size_t>(k) + 1);
  // order[0 .. moved) are the pixels moved so far; the rest are those still
  // to move, from which each pick swaps one to the front.
  std::vector<std::uint32_t> order(pixels);
  for (std::size_t p = 0; p < pixels; ++p) order[p] = static_cast<std::uint32_t>(p);
  std::mt19937 generator(seed);
  std::size_t moved = 0;
  std::vector<Raster> frames;
  frames.reserve(static_cast<std::size_t>(k));
  for (int f = 0; f < k; ++f) {
    for (std::size_t pick = 0; pick < per && moved < pixels; ++pick, ++moved) {
      const std::size_t chosen =
          moved + Below(generator, static_cast<std::uint32_t>(pixels - moved));
      std::swap(order[moved], order[chosen]);
      const std::size_t at = 3 * static_cast<std::size_t>(order[moved]);
      std::copy_n(target.Data() + at, 3, overlay.Data() + at);
      std::fill_n(holed.Data() + at, 3, std::uint8_t{0});
    }
    frames.push_back(AddOverlay(holed, overlay));
  }
  return frames;
}

int WipeRows(int i, int k, int height) {
  constexpr float kRoundingError = 1e-3F;
  if (k < 1 || height <= 0) return 0;
  const float band = static_cast<float>(height) / static_cast<float>(k + 1);
  const float edge = static_cast<float>(i + 1) * band;
  const int rows = static_cast<int>(std::ceil(edge - kRoundingError));
  return std::clamp(rows, 0, height);
}

std::vector<Raster> MakeWipeDownFrames(const Raster& start, const Raster& end, int k) {
  return Wipe(start, end, k, true);
}

std::vector<Raster> MakeWipeRightFrames(const Raster& start, const Raster& end, int k) {
  return Wipe(start, end, k, false);
}

std::vector<MadeFrame> MakeFrames(MakeRequest& request, InputFrames& input) {
  const int width = request.width;
  const int height = request.height;
  if (request.frames < 1 || request.frames > kMaxMadeFrames ||
      !Raster::SizeAllowed(width, height)) {
    return {};
  }
  const MakeMethod method = request.choice.method;
  const Course course =
      CourseOf(request.frames, request.choice.thereAndBack, method != MakeMethod::kNone);
  const int k = course.intermediate;
  // Each picture is cut before the next is asked for: asking may replace it.
  const Raster first = CutEnd(request.start, input, width, height);
  if (method != MakeMethod::kMovement) {
    const Raster last = CutEnd(request.end, input, width, height);
    return RunCourse(course, first, PictureFrames(method, first, last, k, request.seed), last);
  }
  // The movement reads its input frames in order and the end frame last, so
  // that no window of a video is decoded twice.
  if (k > 0) SizeAreasByFirstFrame(request, input);
  std::vector<Raster> between = MovementFrames(request, k, input);
  return RunCourse(course, first, std::move(between), CutEnd(request.end, input, width, height));
}

}  // namespace dw

#include "input/Picmcut.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/RegionMotion.h"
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
Raster CutEnd(const CropArea& area, InputFrames& input, int width, int height, Scaling scaling) {
  return OrBlack(CutEndArea(area, input.Frame(area.frameNumber), width, height, scaling), width,
                 height);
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

// How the picture moves from one frame of the movement to the next: by the
// crop path where the area moves; where it stands still over frames of
// their own (a video), by the shift estimated at the source's size in the
// part of the picture the area shows.
class MovementMotion {
 public:
  MovementMotion(const MakeRequest& request, int n) : request_(request), n_(n) {}

  // The motion to way-out frame j (0 the start, n the end), cut from input
  // frame `number`, whose picture is `source`, from frame j - 1.
  std::optional<Motion> Next(int j, int number, const Raster& source) {
    const std::optional<Region> region = RegionBetweenAreas(request_.start, request_.end, j, n_);
    std::optional<Motion> motion = Motion();
    if (j > 0) {
      if (!region || !region_) {
        motion = std::nullopt;
      } else {
        motion = MotionBetweenRegions(*region_, *region, request_.width, request_.height);
      }
    }
    const bool still = motion == Motion();
    GreyPlane values;
    if (region && still && (j == 0 || number != number_)) {
      values = ValuesOf(source, PartOf(*region, source));
      if (j > 0) motion = EstimateMotion(values_, values, request_.width, request_.height);
    } else if (still) {
      values = std::move(values_);
    }
    region_ = region;
    number_ = number;
    values_ = std::move(values);
    return motion;
  }

 private:
  static PixelRect PartOf(const Region& fractions, const Raster& source) {
    const auto at = [](double fraction, int size) {
      return static_cast<int>(std::lround(fraction * size));
    };
    const int left = at(fractions.left, source.Width());
    const int top = at(fractions.top, source.Height());
    return {left, top, at(fractions.right, source.Width()) - left,
            at(fractions.bottom, source.Height()) - top};
  }

  const MakeRequest& request_;
  int n_;
  std::optional<Region> region_;
  int number_ = 0;
  GreyPlane values_;
};

// The movement's frames S, g1 .. gK, E, each cut from its own input frame,
// with their motions.
struct MovementCut {
  std::vector<Raster> frames;
  std::vector<std::optional<Motion>> motions;
};

MovementCut MovementFrames(const MakeRequest& request, int k, InputFrames& input) {
  const CropArea& start = request.start;
  const CropArea& end = request.end;
  const int width = request.width;
  const int height = request.height;
  const Scaling scaling = request.scaling;
  MovementMotion follow(request, k + 1);
  MovementCut cut;
  // Each input frame is asked for once: asking may replace the one before.
  const auto add = [&](int j, int number, const auto& cutFrom) {
    const Raster& source = input.Frame(number);
    cut.motions.push_back(follow.Next(j, number, source));
    cut.frames.push_back(OrBlack(cutFrom(source), width, height));
  };
  add(0, start.frameNumber,
      [&](const Raster& source) { return CutEndArea(start, source, width, height, scaling); });
  for (const int number : MovementFrameNumbers(start.frameNumber, end.frameNumber, k)) {
    const int step = static_cast<int>(cut.frames.size());
    add(step, number, [&](const Raster& source) {
      return CutBetweenAreas(start, end, step, k + 1, source, width, height, scaling);
    });
  }
  add(k + 1, end.frameNumber,
      [&](const Raster& source) { return CutEndArea(end, source, width, height, scaling); });
  return cut;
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

// The frames in the order of the course from the way out's S, g1 .. gK, E
// and their motions (none given: the picture stands still). Only the
// dissolve's overlay is ever other than black, and it comes with its
// frames; the start and end frames have a black overlay, which adds
// nothing, so they go in as cut.
std::vector<MadeFrame> RunCourse(const Course& course, std::vector<Raster> wayOut,
                                 const std::vector<std::optional<Motion>>& motions = {}) {
  const auto motion = [&motions](std::size_t j) {
    return j < motions.size() ? motions[j] : std::optional<Motion>(Motion());
  };
  const std::size_t end = wayOut.size() - 1;
  std::vector<MadeFrame> made;
  made.reserve(course.frames.size());
  for (const CourseFrame& frame : course.frames) {
    switch (frame.kind) {
      case CourseFrame::kStart:
        made.push_back({wayOut.front(), -1, motion(0)});
        break;
      case CourseFrame::kIntermediate: {
        const auto j = static_cast<std::size_t>(frame.value);
        made.push_back({std::move(wayOut[j]), -1, motion(j)});
        break;
      }
      case CourseFrame::kEnd:
        made.push_back({wayOut[end], -1, motion(end)});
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

Raster CutEndArea(const CropArea& area, const Raster& source, int width, int height,
                  Scaling scaling) {
  if (area.zoom <= 0) return {};
  const double scale = 100.0 / area.zoom;
  return CutRegion(source,
                   {area.Left * scale, area.Top * scale, area.Right * scale, area.Bottom * scale},
                   width, height, scaling);
}

std::optional<Region> RegionBetweenAreas(const CropArea& start, const CropArea& end, int i, int n) {
  const std::optional<Region> s = AreaFractions(start);
  const std::optional<Region> e = AreaFractions(end);
  if (!s || !e || n <= 0) return std::nullopt;
  const double t = static_cast<double>(i) / n;
  const auto corner = [t](double from, double to) { return from + (to - from) * t; };
  return Region{corner(s->left, e->left), corner(s->top, e->top), corner(s->right, e->right),
                corner(s->bottom, e->bottom)};
}

Raster CutBetweenAreas(const CropArea& start, const CropArea& end, int i, int n,
                       const Raster& source, int width, int height, Scaling scaling) {
  const std::optional<Region> fractions = RegionBetweenAreas(start, end, i, n);
  if (!fractions) return {};
  return CutRegion(source,
                   {fractions->left * source.Width(), fractions->top * source.Height(),
                    fractions->right * source.Width(), fractions->bottom * source.Height()},
                   width, height, scaling);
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
  if (method != MakeMethod::kMovement) {
    // Each picture is cut before the next is asked for: asking may replace it.
    Raster first = CutEnd(request.start, input, width, height, request.scaling);
    Raster last = CutEnd(request.end, input, width, height, request.scaling);
    std::vector<Raster> wayOut = PictureFrames(method, first, last, k, request.seed);
    wayOut.insert(wayOut.begin(), std::move(first));
    wayOut.push_back(std::move(last));
    return RunCourse(course, std::move(wayOut));
  }
  // The movement reads its input frames in order and the end frame last, so
  // that no window of a video is decoded twice.
  if (k > 0) SizeAreasByFirstFrame(request, input);
  MovementCut cut = MovementFrames(request, k, input);
  return RunCourse(course, std::move(cut.frames), cut.motions);
}

}  // namespace dw

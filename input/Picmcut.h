#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "core/CropArea.h"
#include "core/CutRegion.h"
#include "core/engine/Motion.h"
#include "core/engine/Raster.h"
#include "input/MakeMethods.h"

namespace dw {

// Frame generation: the start and end areas turned into the frames of an
// animation that pans and zooms, dissolves or wipes from one to the other.

// The input frames a generation reads, by 1-based number across all sources, as the input store
// gives them (the window and the CLI wrap a TFrameControl: Select(number - 1), then the current
// source's picture). Frame() returns an empty picture for a frame that does not decode. The
// picture it returns may change with the next call.
class InputFrames {
 public:
  virtual ~InputFrames() = default;
  virtual const Raster& Frame(int number) = 0;
};

// The seed the window's dissolve starts from: the generator's own default.
inline constexpr std::uint32_t kDissolveSeed = std::mt19937::default_seed;
// Frames one generation makes at most: all the output frames there can be.
inline constexpr int kMaxMadeFrames = 90;

// One press of the execute button, once the window has committed the edited area.
struct MakeRequest {
  CropArea start;
  CropArea end;
  int frames = 30;  // N, 1..90
  MakeChoice choice;
  int width = 160;  // W x H: the panel's frame size in dots
  int height = 54;
  std::uint32_t seed = kDissolveSeed;
  Scaling scaling = Scaling::kNearest;
};

// One frame of a generation, in the order the frames go into the output frames: a new colour
// picture (W x H, 24 bits, the overlay already added), or a copy of the frame `copyOf` places
// earlier in the same generation (the mirrored half of a there-and-back course).
struct MadeFrame {
  Raster picture;
  int copyOf = -1;
  // How the picture moved from the new frame before it, which steady dithering moves that
  // frame's dots by; none where that is not known (an estimate that was unsure), and the frame is
  // reduced without the frame before.
  std::optional<Motion> motion = Motion();
};

// All frames of one generation, start frame first. The start and end frames are cut with
// CutEndArea at each area's own zoom; the intermediate frames by the method. Before the movement
// cuts its intermediate frames, an area whose picture width or height is 0 takes the size of input
// frame 1 (both values) - `request` is updated so that the window keeps the sizes in its areas. A
// cut that gives nothing (the frame does not decode, the area covers no pixel) is a black frame. A
// request of no frames, more than kMaxMadeFrames or a frame size Raster refuses makes nothing.
std::vector<MadeFrame> MakeFrames(MakeRequest& request, InputFrames& input);

// The order of a course. One way: S, g1 .. gK, E with K = N - 2. There and back: S, g1 .. gK, E,
// (E again when N is even), gK .. g1, S with K = (N - 1) / 2 - 1, the second half copies of
// frames already made; N = 3 and 4 make no intermediate frames (S, E, S and S, E, E, S). N = 1
// is S alone, N = 2 is S, E. A method that makes no intermediate frames runs the course as if K
// were 0: S, E one way; S, E, (E when N is even), S there and back.
struct CourseFrame {
  enum Kind { kStart, kIntermediate, kEnd, kCopy };
  Kind kind = kStart;
  // kIntermediate: the step, 1..K; kCopy: how many places earlier the copied frame lies.
  int value = 0;

  friend bool operator==(const CourseFrame&, const CourseFrame&) = default;
};
struct Course {
  // K, the intermediate frames the method makes.
  int intermediate = 0;
  std::vector<CourseFrame> frames;
};
Course CourseOf(int frames, bool thereAndBack, bool makesIntermediate);

// The input frames the movement's intermediate frames 1..k come from: step i of n = k + 1 lies
// at start + i x (end - start) / n, computed in single precision and rounded half up.
std::vector<int> MovementFrameNumbers(int startFrame, int endFrame, int k);

// An area's corners as fractions of its picture size, at its zoom, in double precision: capped
// at 1, never raised to 0. None for an area without a zoom or a picture size.
std::optional<Region> AreaFractions(const CropArea& area);

// The start or end frame: `area` cut from its own picture at its zoom, its corners x 100 / zoom
// kept fractional (CutRegion) as the intermediate frames keep theirs, so that at any zoom a pan
// runs on from the start frame and into the end frame without a jump. Parts of the area outside
// the picture stay black. A zoom of 0 or less gives an empty picture.
Raster CutEndArea(const CropArea& area, const Raster& source, int width, int height,
                  Scaling scaling = Scaling::kNearest);

// Intermediate frame i of n between the two areas, cut from `source`: each corner fraction runs
// from the start area's to the end area's in i / n of the way and is taken of the source's own
// size, so frames of another size are cut at the same relative place. The corners stay
// fractional (CutRegion), so the area pans and zooms by fractions of a pixel; CutArea truncates
// its corners to whole pixels instead, and the two agree where the corners are whole.
Raster CutBetweenAreas(const CropArea& start, const CropArea& end, int i, int n,
                       const Raster& source, int width, int height,
                       Scaling scaling = Scaling::kNearest);

// The corner fractions of intermediate frame i of n between the two areas (CutBetweenAreas); i = 0
// and i = n give the start and end areas' own. None where an area has no fractions or n is 0.
std::optional<Region> RegionBetweenAreas(const CropArea& start, const CropArea& end, int i, int n);

// The overlay added to a frame: per channel, saturating at 255 (combine flags 0x300). A black
// overlay leaves the frame as it is. The result is 24-bit.
Raster AddOverlay(const Raster& frame, const Raster& overlay);

// The k frames of a random dissolve from `start` to `end` (both the same size). Each frame moves
// per = (k + W x H) / (k + 1) more pixels (fewer once all have moved): a moved pixel is black in
// the start picture and holds the end picture's pixel in the overlay, and the frame is the two
// added. The pixels move in a random order without repeats - a Fisher-Yates shuffle driven by
// std::mt19937 seeded with `seed`, drawn lazily - so every pick is uniform over the pixels not
// yet moved, no pick is wasted on a pixel already moved, the dissolve cannot loop and it costs
// W x H in all. The end frame, which follows them, completes the change.
std::vector<Raster> MakeDissolveFrames(const Raster& start, const Raster& end, int k,
                                       std::uint32_t seed);

// The end picture's rows above the edge of wipe frame i (0-based) of k on a picture `height` rows
// high: the edge lies at (i + 1) x band with band = height / (k + 1), in single precision, and a
// row shows the end picture when its top lies above the edge. An edge a rounding error above a
// whole row (a thousandth of a row at most; real edges lie at least 1 / (k + 1) of a row from
// one) counts as that row.
int WipeRows(int i, int k, int height);

// The k frames of a wipe from `start` to `end` (both the same size): the end picture comes in
// from the top (down), or from the left (right), in bands of height / (k + 1) rows or
// width / (k + 1) columns.
std::vector<Raster> MakeWipeDownFrames(const Raster& start, const Raster& end, int k);
std::vector<Raster> MakeWipeRightFrames(const Raster& start, const Raster& end, int k);

}  // namespace dw

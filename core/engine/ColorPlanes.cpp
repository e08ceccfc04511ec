#include "core/engine/ColorPlanes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/engine/PaletteTable.h"

namespace dw {

namespace {

// Hue runs once round the colour circle in 256 steps, so it wraps cleanly:
// 0 red, about 85 green, about 171 blue.
constexpr int kHueSteps = 256;

// Division is most of the split's cost, so the quotients below are taken by
// one multiplication: for 0 <= n < 2^20 and 1 <= d < 2^12,
// (n * ceil(2^32 / d)) >> 32 is exactly floor(n / d).
constexpr int kReciprocalShift = 32;

template <int kScale>
constexpr std::array<std::uint64_t, 256> Reciprocals() {
  std::array<std::uint64_t, 256> table{};
  for (std::uint64_t i = 1; i < table.size(); ++i) {
    const std::uint64_t d = kScale * i;
    table[i] = ((std::uint64_t{1} << kReciprocalShift) + d - 1) / d;
  }
  return table;
}

// Reciprocals of 12c for the hue and of 2m for the saturations. The entry
// for 0 is 0, which gives a grey its hue and saturation of 0.
constexpr std::array<std::uint64_t, 256> kTwelfths = Reciprocals<12>();
constexpr std::array<std::uint64_t, 256> kHalves = Reciprocals<2>();

int Quotient(int n, std::uint64_t reciprocal) {
  return static_cast<int>((static_cast<std::uint64_t>(n) * reciprocal) >> kReciprocalShift);
}

// Hue of a colour with chroma c = max - min, rounded to the nearest step;
// a grey gets 0 through the zero entry of the reciprocals, not a test.
int Hue(int r, int g, int b, int max, int c) {
  // Position on the circle in units of c, 6c for the full turn.
  int position = max == r ? g - b : max == g ? 2 * c + b - r : 4 * c + r - g;
  position += position < 0 ? 6 * c : 0;
  // position / 6c of a turn, rounded: (2 position 256 + 6c) / 12c; a
  // position just short of the full turn rounds to 256, which is 0 again.
  return Quotient(2 * position * kHueSteps + 6 * c, kTwelfths[static_cast<std::size_t>(c)]) &
         (kHueSteps - 1);
}

struct Planes {
  std::uint8_t hue;
  std::uint8_t second;  // HSV: saturation; HLS: lightness
  std::uint8_t third;   // HSV: value; HLS: saturation
};

Planes Separate(Rgb colour, ColorModel model) {
  const int r = colour.r;
  const int g = colour.g;
  const int b = colour.b;
  const int max = std::max({r, g, b});
  const int min = std::min({r, g, b});
  const int c = max - min;
  const auto hue = static_cast<std::uint8_t>(Hue(r, g, b, max, c));
  if (model == ColorModel::Hsv) {
    const int saturation = Quotient(2 * 255 * c + max, kHalves[static_cast<std::size_t>(max)]);
    return {hue, static_cast<std::uint8_t>(saturation), static_cast<std::uint8_t>(max)};
  }
  const int sum = max + min;
  const int lightness = (sum + 1) / 2;
  // Saturation is the chroma relative to the largest chroma this lightness
  // allows.
  const int room = sum <= 255 ? sum : 510 - sum;
  const int saturation = Quotient(2 * 255 * c + room, kHalves[static_cast<std::size_t>(room)]);
  return {hue, static_cast<std::uint8_t>(lightness), static_cast<std::uint8_t>(saturation)};
}

// Merged channels are never negative, so adding a half and truncating
// rounds half up like lround, without its library call per channel.
std::uint8_t ToLevel(double v) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v + 0.5), 0, 255));
}

// Per hue step its sector of the colour circle and the share of the chroma
// that the middle channel takes there, worked once: the division and fmod
// per pixel were most of a merge's time.
struct HueShape {
  int sector;
  double share;
};

const std::array<HueShape, kHueSteps>& HueShapes() {
  static const std::array<HueShape, kHueSteps> shapes = [] {
    std::array<HueShape, kHueSteps> table{};
    for (int hue = 0; hue < kHueSteps; ++hue) {
      const double sector = hue * 6.0 / kHueSteps;
      table[static_cast<std::size_t>(hue)] = {static_cast<int>(sector),
                                              1.0 - std::abs(std::fmod(sector, 2.0) - 1.0)};
    }
    return table;
  }();
  return shapes;
}

// Writes the R, G, B levels of hue `hue` with chroma c whose smallest
// channel is m. Written straight to the picture's bytes: a colour returned
// by value went through the stack, and that store was most of a merge.
void FromHue(int hue, double c, double m, std::uint8_t* out) {
  const HueShape& shape = HueShapes()[static_cast<std::size_t>(hue & (kHueSteps - 1))];
  const double x = c * shape.share;
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  switch (shape.sector) {
    case 0:
      r = c;
      g = x;
      break;
    case 1:
      r = x;
      g = c;
      break;
    case 2:
      g = c;
      b = x;
      break;
    case 3:
      g = x;
      b = c;
      break;
    case 4:
      r = x;
      b = c;
      break;
    default:
      r = c;
      b = x;
      break;
  }
  out[0] = ToLevel(r + m);
  out[1] = ToLevel(g + m);
  out[2] = ToLevel(b + m);
}

void Merge(int hue, int second, int third, ColorModel model, std::uint8_t* out) {
  if (model == ColorModel::Hsv) {
    const double c = third * (second / 255.0);
    FromHue(hue, c, third - c, out);
    return;
  }
  const double room = 255.0 - std::abs(2.0 * second - 255.0);
  const double c = room * (third / 255.0);
  FromHue(hue, c, second - c / 2.0, out);
}

// The grey level of each possible pixel byte of a plane.
std::array<std::uint8_t, 256> PlaneLevels(const Raster& plane) {
  const PaletteTable palette = MakePaletteTable(plane);
  std::array<std::uint8_t, 256> levels{};
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = palette[i].r;
  return levels;
}

}  // namespace

Raster ValuePlane(const Raster& source) {
  if (source.Empty()) return {};
  Raster plane(source.Width(), source.Height(), 8);
  std::uint8_t* out = plane.Data();
  if (source.Indexed()) {
    const PaletteTable colours = MakePaletteTable(source);
    const std::uint8_t* in = source.Data();
    for (std::size_t i = 0; i < plane.DataSize(); ++i) {
      const Rgb c = colours[in[i]];
      out[i] = std::max({c.r, c.g, c.b});
    }
    return plane;
  }
  const std::uint8_t* in = source.Data();
  for (std::size_t i = 0; i < plane.DataSize(); ++i, in += 3)
    out[i] = std::max({in[0], in[1], in[2]});
  return plane;
}

ColorPlanes ColorSeparate(const Raster& source, ColorModel model) {
  ColorPlanes planes;
  if (source.Empty()) return planes;
  for (Raster& plane : planes) plane = Raster(source.Width(), source.Height(), 8);
  const PaletteTable palette = MakePaletteTable(source);
  const bool indexed = source.Indexed();
  const std::uint8_t* in = source.Data();
  std::uint8_t* hue = planes[0].Data();
  std::uint8_t* second = planes[1].Data();
  std::uint8_t* third = planes[2].Data();
  const std::size_t pixels = planes[0].DataSize();
  for (std::size_t i = 0; i < pixels; ++i) {
    const Rgb colour = indexed ? palette[in[i]] : Rgb{in[3 * i], in[3 * i + 1], in[3 * i + 2]};
    const Planes p = Separate(colour, model);
    hue[i] = p.hue;
    second[i] = p.second;
    third[i] = p.third;
  }
  return planes;
}

Raster ColorMerge(const ColorPlanes& planes, ColorModel model) {
  const int width = planes[0].Width();
  const int height = planes[0].Height();
  for (const Raster& plane : planes) {
    if (plane.Empty() || plane.Width() != width || plane.Height() != height) return {};
  }
  // Each plane read through a table of its grey levels: an indexed plane's
  // bytes through its palette, a 24-bit plane's red bytes as they are.
  std::array<std::array<std::uint8_t, 256>, 3> levels;
  std::array<const std::uint8_t*, 3> bytes;
  std::array<std::size_t, 3> strides;
  for (std::size_t p = 0; p < planes.size(); ++p) {
    const Raster& plane = planes[p];
    if (plane.Indexed()) {
      levels[p] = PlaneLevels(plane);
    } else {
      for (std::size_t i = 0; i < 256; ++i) levels[p][i] = static_cast<std::uint8_t>(i);
    }
    bytes[p] = plane.Data();
    strides[p] = static_cast<std::size_t>(plane.BytesPerPixel());
  }
  Raster out(width, height, 24);
  std::uint8_t* o = out.Data();
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < pixels; ++i) {
    int v[3];
    for (std::size_t p = 0; p < planes.size(); ++p) v[p] = levels[p][bytes[p][i * strides[p]]];
    Merge(v[0], v[1], v[2], model, o + 3 * i);
  }
  return out;
}

}  // namespace dw

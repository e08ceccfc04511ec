/*
 * Converts pictures between palette indexes and RGB bytes. ColorRes checks its arguments, creates
 * an output raster that carries the palette, reads the source through a ChannelPlane and hands
 * both to the chosen dither to fill in the indexes. ToRgb24 goes the other way, looking each index
 * up in the palette.
 */
#include "core/engine/ColorRes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/engine/ChannelPlane.h"
#include "core/engine/ErrorDiffusion.h"
#include "core/engine/OrderedDither.h"
#include "core/engine/PaletteTable.h"
#include "core/engine/Quantizer.h"

namespace dw {

namespace {

bool ValidDepth(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

bool AllGrey(const std::vector<Rgb>& palette) {
  return std::all_of(palette.begin(), palette.end(),
                     [](Rgb c) { return c.r == c.g && c.g == c.b; });
}

// An indexed picture is judged by its whole palette, so one coloured entry makes it count as
// colour even if no pixel uses it. A 24-bit picture is scanned up to its first pixel with unequal
// channels.
bool IsGrey(const Raster& source) {
  if (source.Indexed()) return AllGrey(source.Palette());
  const std::uint8_t* p = source.Data();
  for (std::size_t i = 0; i < source.DataSize(); i += 3) {
    if (p[i] != p[i + 1] || p[i + 1] != p[i + 2]) return false;
  }
  return true;
}

// N must equal the plane's channel count, because it sets the step from pixel to pixel within a
// row. With N = 3, pixel 2 is read from bytes 6 to 8.
template <int N>
void MapNearest(const ChannelPlane& plane, const std::vector<Rgb>& palette, Raster& out) {
  Quantizer<N> quantizer(palette);
  const std::size_t width = static_cast<std::size_t>(plane.Width());
  for (int y = 0; y < plane.Height(); ++y) {
    const std::uint8_t* in = plane.Row(y);
    std::uint8_t* o = out.Row(y);
    for (std::size_t x = 0; x < width; ++x) {
      int v[N];
      for (int c = 0; c < N; ++c) v[c] = in[x * N + c];
      // An index takes a whole byte at every depth, so x addresses the output directly even for 1,
      // 2 or 4 bits.
      o[x] = quantizer.Index(v);
    }
  }
}

}  // namespace

Raster ToRgb24(const Raster& source) {
  // A 24-bit source has no indexes to look up and is returned as it is.
  if (!source.Indexed()) return source;
  Raster out(source.Width(), source.Height(), 24);
  const PaletteTable palette = MakePaletteTable(source);
  const std::uint8_t* in = source.Data();
  std::uint8_t* o = out.Data();
  for (std::size_t i = 0; i < source.DataSize(); ++i) {
    const Rgb c = palette[in[i]];
    o[3 * i] = c.r;
    o[3 * i + 1] = c.g;
    o[3 * i + 2] = c.b;
  }
  return out;
}

Raster ColorRes(const Raster& source, int bits, const std::vector<Rgb>& palette, Dither dither,
                const Raster& reference) {
  // The palette limit keeps each index within the depth: 2 bits allow at most 4 entries, numbered
  // 0 to 3. The depth is tested before it is used as a shift count.
  if (source.Empty() || !ValidDepth(bits) || palette.empty() ||
      palette.size() > (std::size_t{1} << bits)) {
    return {};
  }
  Raster out(source.Width(), source.Height(), bits);
  out.Palette() = palette;
  // A grey picture against a grey palette keeps its three channels equal
  // throughout, so one channel gives the same result at a third of the work.
  const ChannelPlane plane(source, IsGrey(source) && AllGrey(palette) ? 1 : 3);
  switch (dither) {
    case Dither::Burkes:
    case Dither::Jjn:
    case Dither::FloydSteinberg:
    case Dither::Sierra:
      ErrorDiffuse(plane, palette, dither, out);
      break;
    case Dither::Steady:
      SteadyDiffuse(plane, palette, reference, SteadyLimits{}, out);
      break;
    case Dither::Ordered:
      OrderedDither(plane, palette, out);
      break;
    case Dither::None:
    default:
      // A value outside the enumeration reduces without dithering.
      if (plane.Channels() == 1) {
        // The channel count is known only at run time but is a template argument of the quantizer,
        // so each of the two possible counts gets its own call.
        MapNearest<1>(plane, palette, out);
      } else {
        MapNearest<3>(plane, palette, out);
      }
      break;
  }
  return out;
}

}  // namespace dw

/*
 * Equalizes each channel of a copy of the picture on its own: one pass counts its levels, a table
 * is built from the counts, and a second pass maps the same bytes in place through it.
 */
#include <array>
#include <cstdint>

#include "core/engine/EffectChannels.h"
#include "core/engine/Effects.h"

namespace dw {

namespace {

// The equalising table of one channel's histogram: the cumulative count,
// less that of the lowest level present, spread over 0..255.
ChannelTable EqualizingTable(const std::array<std::int64_t, 256>& histogram) {
  ChannelTable table;
  std::int64_t total = 0;
  for (std::int64_t count : histogram) total += count;
  int lowest = 0;
  while (lowest < 255 && histogram[lowest] == 0) ++lowest;
  const std::int64_t base = histogram[lowest];
  const std::int64_t range = total - base;
  std::int64_t cumulative = 0;
  for (int v = 0; v < 256; ++v) {
    cumulative += histogram[v];
    // A channel with a single level, or with no bytes, gets the identity table; this also keeps a
    // zero range out of the division below.
    if (range == 0) {
      table[v] = static_cast<std::uint8_t>(v);
    } else if (v < lowest) {
      table[v] = 0;
    } else {
      // Adding range before dividing by 2 * range rounds to nearest: counts 1, 2, 1 at levels 10,
      // 20, 30 give range 3 and entries 0, 170, 255.
      table[v] = static_cast<std::uint8_t>(((cumulative - base) * 510 + range) / (2 * range));
    }
  }
  return table;
}

}  // namespace

Raster HistoEqualize(const Raster& source) {
  Raster result = ChannelCopy(source);
  const int channels = result.BytesPerPixel();
  std::uint8_t* data = result.Data();
  const std::size_t size = result.DataSize();
  for (int c = 0; c < channels; ++c) {
    std::array<std::int64_t, 256> histogram{};
    for (std::size_t i = c; i < size; i += channels) ++histogram[data[i]];
    const ChannelTable table = EqualizingTable(histogram);
    for (std::size_t i = c; i < size; i += channels) data[i] = table[data[i]];
  }
  return result;
}

}  // namespace dw

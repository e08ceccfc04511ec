#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/engine/Raster.h"
#include "core/engine/TLead.h"

namespace dw::test {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// An indexed picture of `bits` whose dots run through the levels in a
// pattern that differs from row to row and from seed to seed.
Raster LevelPattern(int width, int height, int bits, unsigned seed = 0);
// An indexed picture whose every dot is at `level`.
Raster UniformFrame(int width, int height, int bits, int level);

TLead ListOf(std::initializer_list<Raster> pictures);

// What the writer stores for `list` under a name of `fileName`'s kind.
Bytes SavedBytes(const std::string& fileName, const TLead& list, int colorCode = 63);

struct Loaded {
  int status = -1;
  TLead list;
  int colorCode = 0;
};
// Reads `bytes` as the contents of a file named `fileName`.
Loaded LoadBytes(const Bytes& bytes, const std::string& fileName);

// Sets byte 3 of the record that starts at `offset` and is `size` bytes long
// so that its check holds again.
void FixCheckByte(Bytes& bytes, std::size_t offset, std::size_t size);

}  // namespace dw::test

/*
 * Makes the test frames and turns them into device file bytes and back. SavedBytes goes through a
 * real file in a temporary folder, while LoadBytes reads from memory and uses the name only for
 * its kind. Tests that edit a record in between call FixCheckByte last.
 */
#include "tests/core/DeviceFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/Cfilectl.h"
#include "core/MemoryByteSource.h"
#include "tests/support/TempDir.h"

namespace dw::test {

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Raster LevelPattern(int width, int height, int bits, unsigned seed) {
  Raster picture(width, height, bits);
  const unsigned max = (1U << bits) - 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned v = x * 7U + y * 13U + static_cast<unsigned>(x * y) + seed * 31U;
      // For x 1, y 0 and seed 1, v is 7 + 31 = 38, 38 ^ 4 is 34, and the mask 3 for 2 bits leaves
      // level 2.
      picture.SetIndex(x, y, static_cast<std::uint8_t>((v ^ (v >> 3)) & max));
    }
  }
  return picture;
}

Raster UniformFrame(int width, int height, int bits, int level) {
  Raster picture(width, height, bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.SetIndex(x, y, static_cast<std::uint8_t>(level));
  }
  return picture;
}

TLead ListOf(std::initializer_list<Raster> pictures) {
  TLead list;
  for (const Raster& picture : pictures) list.InsertBitmapListItem(-1, picture);
  // The current picture sets the size and depth of a saved file, so a new list starts at its
  // first.
  list.SetBitmapListIndex(0);
  return list;
}

Bytes SavedBytes(const std::string& fileName, const TLead& list, int colorCode) {
  TempDir dir;
  CustumFileControl control;
  control.SetFileName(dir / fileName);
  control.ColorCode = colorCode;
  EXPECT_EQ(control.SaveFrames(list), 0);
  // The control's own name is used because a long base name may have been cut.
  return ReadBytes(control.FileName());
}

Loaded LoadBytes(const Bytes& bytes, const std::string& fileName) {
  Loaded loaded;
  CustumFileControl control;
  control.SetFileName(fileName);
  MemoryByteSource source(bytes.data(), bytes.size());
  TLead scratch;
  loaded.status = control.LoadFrames(source, loaded.list, scratch);
  loaded.colorCode = control.ColorCode;
  return loaded;
}

void FixCheckByte(Bytes& bytes, std::size_t offset, std::size_t size) {
  std::uint8_t x = 0;
  for (std::size_t i = offset; i < offset + size; ++i) {
    // The check byte is left out of its own sum; stored inverted, it makes the whole record xor to
    // 0xFF.
    if (i != offset + 3) x ^= bytes[i];
  }
  bytes[offset + 3] = static_cast<std::uint8_t>(~x);
}

}  // namespace dw::test

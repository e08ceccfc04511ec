#include <gtest/gtest.h>

#include <filesystem>

#include "tests/core/DeviceFixtures.h"

namespace dw {
namespace {

// The fuzz target's seeds are files this writer made; each must still be
// exactly what it writes for the frames below, and must load.
struct Seed {
  const char* name;
  TLead frames;
};

TEST(DeviceFileSeeds, CommittedSeedsAreWhatTheWriterMakes) {
  const std::filesystem::path corpus =
      std::filesystem::path(DOTWRIGHT_SOURCE_DIR) / "fuzz" / "corpus" / "device_file";
  const Seed seeds[] = {
      {"animation_2bit_160x54.qma", test::ListOf({test::LevelPattern(160, 54, 2, 1)})},
      {"animation_4bit_13x3.qma",
       test::ListOf({test::LevelPattern(13, 3, 4, 2), test::LevelPattern(13, 3, 4, 3)})},
      {"picture_1bit_8x8.qml", test::ListOf({test::LevelPattern(8, 8, 1, 4)})},
      {"picture_8bit_16x4.qml", test::ListOf({test::LevelPattern(16, 4, 8, 5)})},
  };
  for (const Seed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    const test::Bytes committed = test::ReadBytes(corpus / seed.name);
    EXPECT_EQ(committed, test::SavedBytes(seed.name, seed.frames));
    const test::Loaded loaded = test::LoadBytes(committed, seed.name);
    EXPECT_EQ(loaded.status, 0);
    EXPECT_EQ(loaded.list.BitmapListCount(), seed.frames.BitmapListCount());
  }
}

}  // namespace
}  // namespace dw

/*
 * Writes a good and a damaged bitmap to a temporary folder, adds both in one AddInputFiles call,
 * and checks that the store ends up with the good picture alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "input/DefaultFrameSource.h"
#include "input/InputCommands.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

TEST(RealFilesTest, ABitmapIsAddedAndADamagedOneRefusedWithTheStoreKept) {
  test::TempDir dir;
  Write(
      dir / "good.bmp",
      test::MakeBmp({.width = 3, .height = 2, .pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0}}));
  std::vector<std::uint8_t> damaged =
      test::MakeBmp({.width = 3, .height = 2, .pixels = std::vector<std::uint32_t>(6)});
  // Twenty bytes end inside the bitmap's headers, as the file header alone takes 14, so no pixel
  // is left to decode.
  damaged.resize(20);
  Write(dir / "damaged.bmp", damaged);

  DefaultFrameSource decoder;
  TFrameControl store(decoder);
  TLead work;
  const auto steps = AddInputFiles(store, decoder, work, {dir / "good.bmp", dir / "damaged.bmp"},
                                   InsertPosition::kAfter, AddedZoom{});
  ASSERT_EQ(steps.size(), 2U);
  // The damaged file was given second yet is reported first, with the good file's step after it:
  // the steps do not follow the order of the arguments.
  EXPECT_NE(steps[0].status, 0);
  EXPECT_EQ(steps[0].file, dir / "damaged.bmp");
  EXPECT_EQ(steps[1].status, 0);
  EXPECT_EQ(steps[1].inputFolder, dir.Path());
  ASSERT_EQ(store.TotalFrames(), 1);
  const Raster& shown = store.Select(0)->Bitmap();
  EXPECT_EQ(shown.Width(), 3);
  EXPECT_EQ(shown.Height(), 2);
  EXPECT_EQ(shown.At(0, 0), (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "input/decode/PngReader.h"
#include "tests/support/PngSeeds.h"

namespace dw {
namespace {

// The fuzz target's seeds are files the fixture writer made; each must still
// be exactly what it writes, and must decode.
TEST(PngSeedCorpusTest, CommittedSeedsAreWhatTheWriterMakes) {
  const std::filesystem::path corpus =
      std::filesystem::path(DOTWRIGHT_SOURCE_DIR) / "fuzz" / "corpus" / "png_reader";
  for (const auto& [name, layout] : test::PngSeeds()) {
    SCOPED_TRACE(name);
    std::ifstream in(corpus / name, std::ios::binary);
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(committed, test::MakePng(layout));
    const DecodedPicture decoded = DecodePng(committed);
    EXPECT_EQ(decoded.status, kPictureOk);
    EXPECT_EQ(decoded.picture.Width(), layout.width);
    EXPECT_EQ(decoded.picture.Height(), layout.height);
  }
}

}  // namespace
}  // namespace dw

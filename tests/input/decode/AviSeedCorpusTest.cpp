#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/input/decode/OpenedAvi.h"
#include "tests/support/AviSeeds.h"

namespace dw {
namespace {

// The fuzz target's seeds are files the fixture writer made; each must still
// be exactly what it writes, and must open.
TEST(AviSeedCorpusTest, CommittedSeedsAreWhatTheWriterMakes) {
  const std::filesystem::path corpus =
      std::filesystem::path(DOTWRIGHT_SOURCE_DIR) / "fuzz" / "corpus" / "avi_file";
  for (const auto& [name, layout] : test::AviSeeds()) {
    SCOPED_TRACE(name);
    std::ifstream in(corpus / name, std::ios::binary);
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in), {}};
    const std::vector<std::uint8_t> made = test::MakeAvi(layout).bytes;
    EXPECT_EQ(committed, made);
    test::OpenedAvi opened(made);
    EXPECT_EQ(opened.Status(), kAviOk);
    EXPECT_EQ(opened.Avi().Streams().size(), layout.streams.size());
  }
}

}  // namespace
}  // namespace dw

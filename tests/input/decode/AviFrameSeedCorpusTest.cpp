#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviFrameCount.h"
#include "input/decode/ReadAviFrames.h"
#include "tests/support/AviFrameSeeds.h"
#include "tests/support/FfmpegDecode.h"

namespace dw {
namespace {

const std::filesystem::path kCorpus =
    std::filesystem::path(DOTWRIGHT_SOURCE_DIR) / "fuzz" / "corpus" / "avi_frames";

// The seeds the fixture writer makes must still be exactly what it writes.
TEST(AviFrameSeedCorpusTest, WrittenSeedsAreWhatTheWriterMakes) {
  for (const auto& [name, made] : test::AviFrameSeeds()) {
    SCOPED_TRACE(name);
    std::ifstream in(kCorpus / name, std::ios::binary);
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(committed, made);
  }
}

// Every seed reads all its frames, so the fuzzer starts from files that
// reach the decoders; those FFmpeg's encoders wrote read as FFmpeg decodes
// them (our own Motion JPEG decoder within a level or two).
TEST(AviFrameSeedCorpusTest, EverySeedReadsItsFrames) {
  std::set<std::string> written;
  for (const auto& seed : test::AviFrameSeeds()) written.insert(seed.first);
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++seeds;
    const int count = AviFrameCount(entry.path());
    TLead frames;
    ASSERT_GT(count, 0);
    ASSERT_EQ(ReadAviFrames(frames, entry.path(), 1, 100).frames, count);
    if (written.contains(name)) continue;
    const auto reference = test::FfmpegPictures(entry.path());
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->size(), static_cast<std::size_t>(count));
    const double least = name.starts_with("mjpeg") ? 40 : 99;
    for (int i = 0; i < count; ++i) {
      EXPECT_GE(test::Psnr(frames.BitmapListItem(i), (*reference)[static_cast<std::size_t>(i)]),
                least)
          << "frame " << i;
    }
  }
  EXPECT_GT(seeds, static_cast<int>(written.size())) << "no seed FFmpeg wrote";
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/PictureMemory.h"
#include "input/DefaultFrameSource.h"
#include "input/InputCommands.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// Resident memory of this process in bytes, from /proc/self/status.
long long ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string name;
  while (status >> name) {
    long long kb = 0;
    if (name == "VmRSS:" && status >> kb) return kb * 1024;
    status.ignore(4096, '\n');
  }
  return -1;
}

struct Removal {
  const char* name;
  void (*remove)(TFrameControl& store, WindowAreas& areas);
};

struct Resident {
  long long before = -1;
  long long held = -1;
  long long removed = -1;
};

// Adds the clip, browses across its windows and removes it, in a child
// process that starts as the program does, so that the heap is the
// program's and no other test's memory counts.
Resident MeasureInChild(const std::filesystem::path& clip, const Removal& removal) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    KeepPictureMemory();
    // What the test process freed before the fork is not the store's.
    malloc_trim(0);
    Resident resident;
    resident.before = ResidentBytes();
    {
      DefaultFrameSource decoder;
      TFrameControl store(decoder);
      TLead work;
      const auto steps =
          AddInputFiles(store, decoder, work, {clip}, InsertPosition::kAfter, AddedZoom{});
      work.ClearBitmapList();
      if (steps.size() == 1 && steps[0].status == 0) {
        for (int frame = 0; frame < store.TotalFrames(); ++frame) store.Select(frame);
        resident.held = ResidentBytes();
        WindowAreas areas;
        removal.remove(store, areas);
        resident.removed = ResidentBytes();
      }
    }
    const bool written = write(out[1], &resident, sizeof resident) == sizeof resident;
    _exit(written ? 0 : 1);
  }
  close(out[1]);
  Resident resident;
  const bool read = child > 0 && ::read(out[0], &resident, sizeof resident) == sizeof resident;
  close(out[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return read ? resident : Resident{};
}

// A 4K clip of three windows, H.264 as phones write it: in MP4, read by the
// FFmpeg's loader, and in AVI, whose reader and decoder are kept between
// windows.
std::filesystem::path Write4kClip(const test::TempDir& dir, const char* muxer) {
  const std::filesystem::path clip = dir / (std::string("4k.") + muxer);
  test::MediaRecipe recipe;
  recipe.muxer = muxer;
  recipe.encoder = "libx264";
  recipe.frames = 18;
  recipe.width = 3840;
  recipe.height = 2160;
  recipe.gop = 6;
  recipe.bFrames = 2;
  recipe.qscale = 0;
  recipe.yuv420 = true;
  recipe.options = {{"preset", "ultrafast"}};
  return test::WriteMedia(clip, recipe) ? clip : std::filesystem::path();
}

TEST(MemoryGivenBackTest, RemovingALargeClipGivesItsMemoryBack) {
  if (!test::EncoderAvailable("libx264")) GTEST_SKIP() << "no H.264 encoder";
  test::TempDir dir;
  constexpr long long kMB = 1000 * 1000;
  const Removal removals[] = {
      {"the clip deleted", [](TFrameControl& s, WindowAreas& a) { DeleteCurrentSource(s, a); }},
      {"every input cleared", DeleteAllSources},
  };
  for (const char* muxer : {"mp4", "avi"}) {
    const std::filesystem::path clip = Write4kClip(dir, muxer);
    ASSERT_FALSE(clip.empty()) << muxer;
    for (const Removal& removal : removals) {
      SCOPED_TRACE(std::string(muxer) + ", " + removal.name);
      const Resident resident = MeasureInChild(clip, removal);
      ASSERT_GT(resident.before, 0);
      ASSERT_GT(resident.removed, 0);
      // A window of 4K frames is held while the clip is shown...
      EXPECT_GT(resident.held - resident.before, 100 * kMB);
      // ...and given back when it is removed.
      EXPECT_LT(resident.removed - resident.before, 40 * kMB);
    }
  }
}

}  // namespace
}  // namespace dw

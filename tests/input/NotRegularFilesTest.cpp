#include <gtest/gtest.h>

#include <string>

#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/InputStatus.h"
#include "input/decode/FfmpegLoader.h"
#include "tests/support/FifoWatch.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// A named pipe under every name the input page takes: each decoder and
// counter refuses it without opening it, where opening would wait for a
// writer forever (the watch lets such an open go on, and sees it).
TEST(NotRegularFiles, APipeUnderAPictureOrVideoNameIsRefusedUnopened) {
  for (const char* name : {"pipe.jpg", "pipe.png", "pipe.bmp", "pipe.avi", "pipe.jpeg", "pipe.gif",
                           "pipe.mp4", "pipe"}) {
    SCOPED_TRACE(name);
    const test::TempDir dir;
    const test::FifoWatch pipe(dir / name);
    ASSERT_TRUE(pipe.Made());
    DefaultFrameSource decoders;
    TLead work;
    EXPECT_EQ(DecodeFirstFrame(decoders, work, dir / name), kInputUnreadable);
    EXPECT_EQ(decoders.CountInputFrames(dir / name), 0);
    EXPECT_EQ(FfmpegFrameCount(dir / name), 0);
    EXPECT_EQ(FfmpegFrameDelay(dir / name), 0);
    EXPECT_FALSE(pipe.Opened());
  }
}

}  // namespace
}  // namespace dw

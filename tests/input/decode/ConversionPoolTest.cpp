/*
 * Checks that frames converted through OrderedConversions come out equal to those one RgbConverter
 * makes, and in the order they were pushed. Each frame's bytes depend on its seed, so a swapped or
 * repeated picture fails the comparison. Push and Finish both take the `done` vector, which is
 * compared only after Finish. The second test checks where a failure shows up among the pictures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/decode/ConversionPool.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "input/decode/FfmpegStatus.h"
#include "input/decode/RgbConverter.h"

namespace dw {
namespace {

// A frame whose every plane holds a pattern that depends on `seed`, so
// pictures out of order or from the wrong frame differ.
FrameHandle PatternFrame(AVPixelFormat format, int width, int height, int seed) {
  FrameHandle frame(av_frame_alloc());
  frame->format = format;
  frame->width = width;
  frame->height = height;
  if (av_frame_get_buffer(frame.get(), 0) != 0) return nullptr;
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  for (int p = 0; p < 4 && frame->data[p] != nullptr; ++p) {
    // Only planes 1 and 2 are subsampled in height: 576 rows of 4:2:0 give 288 chroma rows, while
    // an alpha plane 3 keeps all its rows.
    const int rows = p == 1 || p == 2 ? AV_CEIL_RSHIFT(height, descriptor->log2_chroma_h) : height;
    for (int y = 0; y < rows; ++y) {
      std::uint8_t* row = frame->data[p] + static_cast<std::ptrdiff_t>(y) * frame->linesize[p];
      for (int x = 0; x < frame->linesize[p]; ++x) {
        // The sum wraps at 256: seed 11 adds 319, which leaves 63. The 12 seeds used still give 12
        // different offsets, so no two frames are alike.
        row[x] = static_cast<std::uint8_t>(x * 3 + y * 5 + seed * 29 + p * 61);
      }
    }
  }
  return frame;
}

TEST(ConversionPoolTest, PicturesComeOutInOrderAsOneConverterMakesThem) {
  const struct {
    const char* name;
    AVPixelFormat format;
    int width;
    int height;
    ShownAs shown;
  } cases[] = {
      {"PAL, converted where it is decoded", AV_PIX_FMT_YUV420P, 720, 576, {}},
      {"full HD, on every worker", AV_PIX_FMT_YUV420P, 1920, 1080, {}},
      {"10-bit, with alpha lost over black", AV_PIX_FMT_YUVA420P10LE, 1280, 720, {}},
      {"odd width", AV_PIX_FMT_YUV422P, 1283, 721, {}},
      {"a portrait phone video, turned on the workers",
       AV_PIX_FMT_YUV420P,
       1920,
       1080,
       {kOrientationNormal, {.transpose = true, .mirror = true}}},
      {"a mirrored PAL still, turned where it is decoded",
       AV_PIX_FMT_YUV420P,
       720,
       576,
       {kOrientationMirror, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr int kFrames = 12;
    std::vector<Raster> expected;
    RgbConverter one;
    OrderedConversions conversions(ConversionPool::WorkersFor(std::int64_t{c.width} * c.height));
    std::vector<Raster> done;
    for (int i = 0; i < kFrames; ++i) {
      FrameHandle frame = PatternFrame(c.format, c.width, c.height, i);
      ASSERT_NE(frame, nullptr);
      Raster picture;
      ASSERT_EQ(one.Convert(*frame, picture), kFfmpegOk);
      // The reference is converted first and turned afterwards, while the pool gets the same
      // `shown` with the frame.
      expected.push_back(LaidAsShown(std::move(picture), c.shown));
      ASSERT_EQ(conversions.Push(*frame, c.shown, done), kFfmpegOk);
      // The pool holds its own reference: the decoder may reuse the frame.
      av_frame_unref(frame.get());
    }
    ASSERT_EQ(conversions.Finish(done), kFfmpegOk);
    ASSERT_EQ(done.size(), expected.size());
    for (int i = 0; i < kFrames; ++i) EXPECT_TRUE(done[i] == expected[i]) << "frame " << i;
  }
}

TEST(ConversionPoolTest, AFailedConversionIsReportedInItsTurn) {
  OrderedConversions conversions(ConversionPool::WorkersFor(1920 * 1080));
  std::vector<Raster> done;
  FrameHandle good = PatternFrame(AV_PIX_FMT_YUV420P, 1920, 1080, 1);
  // One pixel wider than a Raster may be; a single gray plane of 16 rows keeps the frame small.
  FrameHandle tooLarge = PatternFrame(AV_PIX_FMT_GRAY8, Raster::kMaxSide + 1, 16, 2);
  ASSERT_NE(good, nullptr);
  ASSERT_NE(tooLarge, nullptr);
  // The failure may come back from the second Push or only from Finish, so the first status that
  // is not ok is kept and no later call is made.
  int status = conversions.Push(*good, {}, done);
  if (status == kFfmpegOk) status = conversions.Push(*tooLarge, {}, done);
  if (status == kFfmpegOk) status = conversions.Finish(done);
  EXPECT_EQ(status, kFfmpegTooLarge);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].Width(), 1920);
}

}  // namespace
}  // namespace dw

/*
 * Checks RgbConverter on frames built in memory, in two ways. The parameterised test converts a
 * frame of one flat colour and counts the pixels that stray from an RGB value worked out
 * beforehand, so a gap at the end of a row shows up. The deep test has no fixed answer: it sends a
 * 10-bit gradient through the converter and straight through the scaler, then compares the two
 * pictures byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "input/decode/FfmpegHandles.h"
#include "input/decode/FfmpegStatus.h"
#include "input/decode/RgbConverter.h"

namespace dw {
namespace {

struct FrameCase {
  const char* name;
  AVPixelFormat format;
  int width;
  int height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FrameCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// BT.601 limited range: Y 120, Cb 100, Cr 160 is (172, 106, 65) in RGB.
constexpr std::uint8_t kPlaneValues[4] = {120, 100, 160, 128};
// Luma gives 1.164 * (120 - 16) = 121, and red adds 1.596 * (160 - 128) = 51 to reach 172. At
// alpha 128 that becomes 172 * 128 / 255 = 86.
constexpr Rgb kOpaque{172, 106, 65};
// The same over black at alpha 128.
constexpr Rgb kHalfCovered{86, 53, 33};

FrameHandle FlatFrame(const FrameCase& c) {
  FrameHandle frame(av_frame_alloc());
  frame->format = c.format;
  frame->width = c.width;
  frame->height = c.height;
  if (av_frame_get_buffer(frame.get(), 0) != 0) return nullptr;
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(c.format);
  for (int p = 0; p < descriptor->nb_components; ++p) {
    const bool chroma = p == 1 || p == 2;
    // Subsampled rows round up: a 4:2:0 picture 35 high has 18 chroma rows, and a plain shift
    // would leave the last one unfilled.
    const int rows = chroma ? AV_CEIL_RSHIFT(c.height, descriptor->log2_chroma_h) : c.height;
    for (int y = 0; y < rows; ++y) {
      std::uint8_t* row = frame->data[p] + static_cast<std::ptrdiff_t>(y) * frame->linesize[p];
      // Fills the whole stride, padding included, so a scaler that reads past the picture's width
      // still meets the same colour.
      for (int x = 0; x < frame->linesize[p]; ++x) row[x] = kPlaneValues[p];
    }
  }
  return frame;
}

class RgbConverterTest : public testing::TestWithParam<FrameCase> {};

// The scaler's fast converters leave the ends of rows unwritten, or write
// past the picture, for widths that are not a multiple of their groups.
TEST_P(RgbConverterTest, EveryPixelOfAnyWidth) {
  const FrameCase& c = GetParam();
  const FrameHandle frame = FlatFrame(c);
  ASSERT_NE(frame, nullptr);
  RgbConverter converter;
  Raster picture;
  ASSERT_EQ(converter.Convert(*frame, picture), kFfmpegOk);
  ASSERT_EQ(picture.Width(), c.width);
  ASSERT_EQ(picture.Height(), c.height);
  EXPECT_EQ(picture.Bits(), 24);
  const Rgb wanted = c.format == AV_PIX_FMT_YUVA420P ? kHalfCovered : kOpaque;
  // Counted rather than expected pixel by pixel, so a bad 720 x 576 picture gives one failure
  // instead of up to 414720.
  int wrong = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const Rgb got = picture.At(x, y);
      if (std::abs(got.r - wanted.r) > 2 || std::abs(got.g - wanted.g) > 2 ||
          std::abs(got.b - wanted.b) > 2) {
        ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The widths fall differently on the scaler's groups: 1000 divides by 8 but not by 16, 720 by 16
// but not by 32, while 17 and 721 leave one pixel over. The names become test names, so they must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Widths, RgbConverterTest,
    testing::Values(FrameCase{"Yuv420Width720", AV_PIX_FMT_YUV420P, 720, 576},
                    FrameCase{"Yuv420Width1000", AV_PIX_FMT_YUV420P, 1000, 36},
                    FrameCase{"Yuv420Width721", AV_PIX_FMT_YUV420P, 721, 36},
                    FrameCase{"Yuv420Width17OddHeight", AV_PIX_FMT_YUV420P, 17, 35},
                    FrameCase{"Yuv420OnePixel", AV_PIX_FMT_YUV420P, 1, 1},
                    FrameCase{"Yuv420Width1920", AV_PIX_FMT_YUV420P, 1920, 36},
                    FrameCase{"Yuv420Width64OddHeight", AV_PIX_FMT_YUV420P, 64, 35},
                    FrameCase{"Yuv422Width1280", AV_PIX_FMT_YUV422P, 1280, 20},
                    FrameCase{"Yuv422Width1000", AV_PIX_FMT_YUV422P, 1000, 36},
                    FrameCase{"Yuva420Width1000", AV_PIX_FMT_YUVA420P, 1000, 36},
                    FrameCase{"Yuva420Width721", AV_PIX_FMT_YUVA420P, 721, 36}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dw

namespace dw {
namespace {

// A 10-bit frame of smooth gradients through the planes' range (at sharp
// colour edges the 8-bit converters place chroma differently, as they do
// for 8-bit video).
FrameHandle DeepFrame(AVPixelFormat format, int width, int height) {
  FrameHandle frame(av_frame_alloc());
  frame->format = format;
  frame->width = width;
  frame->height = height;
  if (av_frame_get_buffer(frame.get(), 0) != 0) return nullptr;
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  for (int p = 0; p < 3; ++p) {
    const int rows = p > 0 ? AV_CEIL_RSHIFT(height, descriptor->log2_chroma_h) : height;
    const int columns = p > 0 ? AV_CEIL_RSHIFT(width, descriptor->log2_chroma_w) : width;
    for (int y = 0; y < rows; ++y) {
      // linesize counts bytes, so the row is found on the byte pointer before the cast; stepping a
      // 16-bit pointer by it would go twice as far.
      auto* row = reinterpret_cast<std::uint16_t*>(frame->data[p] + static_cast<std::ptrdiff_t>(y) *
                                                                        frame->linesize[p]);
      for (int x = 0; x < columns; ++x) {
        // Starts at 64, black in 10-bit limited range. The highest value, at the last sample of
        // plane 2 in 4:4:4, is 64 + 255 + 126 + 200 = 645, well inside 10 bits.
        row[x] = static_cast<std::uint16_t>(64 + x + y * 2 + p * 100);
      }
    }
  }
  return frame;
}

// What the scaler's own generic path makes of the frame in full depth.
Raster DirectRgb(const AVFrame& frame) {
  // Source and target sizes are equal, so nothing is resized except the chroma planes, which are
  // brought up to full resolution.
  ScalerHandle scaler(sws_getContext(
      frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
      frame.height, AV_PIX_FMT_RGB24, SWS_BICUBIC | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
  Raster picture(frame.width, frame.height, 24);
  std::uint8_t* planes[4] = {picture.Data(), nullptr, nullptr, nullptr};
  int strides[4] = {frame.width * 3, 0, 0, 0};
  sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
  return picture;
}

// Deep video (10-bit HEVC from phones) is narrowed to 8 bits before it is
// turned into RGB: within a level or two of the full-depth conversion.
TEST(RgbConverterDeepTest, TenBitFramesComeOutAsInFullDepth) {
  for (const AVPixelFormat format :
       {AV_PIX_FMT_YUV420P10LE, AV_PIX_FMT_YUV422P10LE, AV_PIX_FMT_YUV444P10LE}) {
    SCOPED_TRACE(av_get_pix_fmt_name(format));
    const FrameHandle frame = DeepFrame(format, 256, 64);
    ASSERT_NE(frame, nullptr);
    RgbConverter converter;
    Raster picture;
    ASSERT_EQ(converter.Convert(*frame, picture), kFfmpegOk);
    const Raster direct = DirectRgb(*frame);
    // The loop below indexes both pictures with one counter, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(picture.DataSize(), direct.DataSize());
    double total = 0;
    int worst = 0;
    for (std::size_t i = 0; i < direct.DataSize(); ++i) {
      const int difference = std::abs(picture.Data()[i] - direct.Data()[i]);
      total += difference;
      worst = std::max(worst, difference);
    }
    // The mean catches a small shift spread over the picture, as one level off everywhere gives
    // exactly 1.0 and fails; the limit on the worst byte catches a local error the mean would
    // hide.
    EXPECT_LT(total / static_cast<double>(direct.DataSize()), 1.0);
    EXPECT_LE(worst, 6);
  }
}

}  // namespace
}  // namespace dw

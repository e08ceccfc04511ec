#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "input/decode/EngineStatus.h"
#include "input/decode/FfmpegHandles.h"
#include "input/decode/RgbConverter.h"

namespace dw {
namespace {

struct FrameCase {
  const char* name;
  AVPixelFormat format;
  int width;
  int height;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// BT.601 limited range: Y 120, Cb 100, Cr 160 is (172, 106, 65) in RGB.
constexpr std::uint8_t kPlaneValues[4] = {120, 100, 160, 128};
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
    const int rows = chroma ? AV_CEIL_RSHIFT(c.height, descriptor->log2_chroma_h) : c.height;
    for (int y = 0; y < rows; ++y) {
      std::uint8_t* row = frame->data[p] + static_cast<std::ptrdiff_t>(y) * frame->linesize[p];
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
  ASSERT_EQ(converter.Convert(*frame, picture), kEngineOk);
  ASSERT_EQ(picture.Width(), c.width);
  ASSERT_EQ(picture.Height(), c.height);
  EXPECT_EQ(picture.Bits(), 24);
  const Rgb wanted = c.format == AV_PIX_FMT_YUVA420P ? kHalfCovered : kOpaque;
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

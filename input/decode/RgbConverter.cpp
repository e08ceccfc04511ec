#include "input/decode/RgbConverter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "input/decode/EngineStatus.h"

namespace dw {

int RgbConverter::Convert(const AVFrame& frame, Raster& picture) {
  if (!Raster::SizeAllowed(frame.width, frame.height)) return kEngineTooLarge;
  const auto format = static_cast<AVPixelFormat>(frame.format);
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  if (descriptor == nullptr) return kEngineDamaged;
  const bool alpha = (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
  const int width = frame.width;
  const int height = frame.height;
  scaler_.reset(sws_getCachedContext(scaler_.release(), width, height, format, width, height,
                                     alpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24,
                                     SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                                     nullptr, nullptr));
  if (!scaler_) return kEngineDamaged;
  if ((descriptor->flags & AV_PIX_FMT_FLAG_RGB) == 0) {
    // The frame's own matrix and range; the scaler alone would take every
    // YUV frame for limited-range BT.601.
    const int* matrix = sws_getCoefficients(frame.colorspace);
    const int fullRange = frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    sws_setColorspaceDetails(scaler_.get(), matrix, fullRange, sws_getCoefficients(SWS_CS_DEFAULT),
                             1, 0, 1 << 16, 1 << 16);
  }

  Raster rgb(width, height, 24);
  if (rgb.Empty()) return kEngineTooLarge;
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  std::uint8_t* target = rgb.Data();
  int stride = width * 3;
  if (alpha) {
    rgba_.resize(pixels * 4);
    target = rgba_.data();
    stride = width * 4;
  }
  std::uint8_t* planes[4] = {target, nullptr, nullptr, nullptr};
  int strides[4] = {stride, 0, 0, 0};
  if (sws_scale(scaler_.get(), frame.data, frame.linesize, 0, height, planes, strides) != height) {
    return kEngineDamaged;
  }
  if (alpha) {
    std::uint8_t* out = rgb.Data();
    for (std::size_t i = 0; i < pixels; ++i) {
      const unsigned a = rgba_[i * 4 + 3];
      for (int c = 0; c < 3; ++c)
        out[i * 3 + c] = static_cast<std::uint8_t>((rgba_[i * 4 + c] * a + 127) / 255);
    }
  }
  picture = std::move(rgb);
  return kEngineOk;
}

}  // namespace dw

#include "input/decode/RgbConverter.h"

#include <algorithm>
#include <cstring>
#include <utility>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "input/decode/FfmpegStatus.h"

namespace dw {

namespace {

// The scaler's own converters for common formats (4:2:0 video among them)
// write rows in whole groups of pixels: a row with no room for its last
// group loses its last pixels, and the picture's last row then runs past
// its end. Rows padded to a multiple of this many pixels hold whole groups;
// for the widths the groups fill (every multiple of 16 in libswscale 6) a
// test frame shows the rows can be written in place.
constexpr int kRowPixels = 64;

// The 8-bit planar format of a deeper YUV format without alpha, or none.
// The scaler turns deep YUV into RGB only on its generic path, some ten
// times slower than narrowing to 8 bits first and taking its own
// converters, and the panel's four levels do not show the two bits.
AVPixelFormat NarrowFormat(const AVPixFmtDescriptor& descriptor) {
  const std::uint64_t kinds = AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL;
  if ((descriptor.flags & kinds) != 0 || descriptor.nb_components != 3 ||
      descriptor.comp[0].depth <= 8) {
    return AV_PIX_FMT_NONE;
  }
  const int w = descriptor.log2_chroma_w;
  const int h = descriptor.log2_chroma_h;
  if (w == 1 && h == 1) return AV_PIX_FMT_YUV420P;
  if (w == 1 && h == 0) return AV_PIX_FMT_YUV422P;
  if (w == 0 && h == 0) return AV_PIX_FMT_YUV444P;
  return AV_PIX_FMT_NONE;
}

// The matrix players take for a YUV frame: its own tag, else BT.709 for
// high-definition video (720 lines and more) and BT.601 below.
int FrameMatrix(const AVFrame& frame) {
  if (frame.colorspace != AVCOL_SPC_UNSPECIFIED) return frame.colorspace;
  constexpr int kHighDefinitionLines = 720;
  return frame.height >= kHighDefinitionLines ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

// Whether the frame's levels span the whole range: its own tag, else full
// for grey (16-bit PGM and TIFF, 12-bit JPEG), as FFmpeg's scaler takes an
// untagged grey frame, and limited for video.
bool FullRange(const AVFrame& frame, const AVPixFmtDescriptor& descriptor) {
  if (frame.color_range != AVCOL_RANGE_UNSPECIFIED) return frame.color_range == AVCOL_RANGE_JPEG;
  const int colours =
      descriptor.nb_components - ((descriptor.flags & AV_PIX_FMT_FLAG_ALPHA) ? 1 : 0);
  return colours == 1;
}

// The width the frame shows at: its stored width times its sample aspect
// ratio, rounded, as players scale anamorphic video (720 x 576 PAL of 16:15
// shows 768 wide, of 64:45 1024); the stored width where the ratio is not
// known. 0 where it passes what a picture may have.
int ShownWidth(const AVFrame& frame) {
  const AVRational aspect = frame.sample_aspect_ratio;
  if (aspect.num <= 0 || aspect.den <= 0 || aspect.num == aspect.den) return frame.width;
  const std::int64_t width = (std::int64_t{frame.width} * aspect.num + aspect.den / 2) / aspect.den;
  return width >= 1 && width <= Raster::kMaxSide ? static_cast<int>(width) : 0;
}

// Rows of a test frame that show how the scaler writes a row.
constexpr int kProbeRows = 4;

}  // namespace

bool RgbConverter::WritesExactRows(const AVFrame& frame) {
  if (probedFormat_ == frame.format && probedWidth_ == frame.width) return exactRows_;
  probedFormat_ = frame.format;
  probedWidth_ = frame.width;
  exactRows_ = false;
  const auto format = static_cast<AVPixelFormat>(frame.format);
  FrameHandle probe(av_frame_alloc());
  if (!probe) return false;
  probe->format = frame.format;
  probe->width = frame.width;
  probe->height = kProbeRows;
  if (av_frame_get_buffer(probe.get(), 0) != 0) return false;
  for (int p = 0; p < AV_NUM_DATA_POINTERS && probe->buf[p] != nullptr; ++p) {
    for (std::size_t i = 0; i < probe->buf[p]->size; ++i) {
      probe->buf[p]->data[i] = static_cast<std::uint8_t>(i * 131 + p * 17);
    }
  }
  ScalerHandle scaler(sws_getContext(frame.width, kProbeRows, format, frame.width, kProbeRows,
                                     AV_PIX_FMT_RGB24, SWS_BICUBIC | SWS_FULL_CHR_H_INT, nullptr,
                                     nullptr, nullptr));
  if (!scaler) return false;
  const int exact = frame.width * 3;
  const int padded = (frame.width + kRowPixels - 1) / kRowPixels * kRowPixels * 3;
  // A whole padded row of slack past the exact rows shows a write past them.
  constexpr std::uint8_t kUntouched = 0xA5;
  std::vector<std::uint8_t> exactRows(static_cast<std::size_t>(exact) * kProbeRows + padded,
                                      kUntouched);
  std::vector<std::uint8_t> paddedRows(static_cast<std::size_t>(padded) * kProbeRows);
  std::uint8_t* exactPlanes[4] = {exactRows.data(), nullptr, nullptr, nullptr};
  std::uint8_t* paddedPlanes[4] = {paddedRows.data(), nullptr, nullptr, nullptr};
  int exactStrides[4] = {exact, 0, 0, 0};
  int paddedStrides[4] = {padded, 0, 0, 0};
  if (sws_scale(scaler.get(), probe->data, probe->linesize, 0, kProbeRows, exactPlanes,
                exactStrides) != kProbeRows ||
      sws_scale(scaler.get(), probe->data, probe->linesize, 0, kProbeRows, paddedPlanes,
                paddedStrides) != kProbeRows) {
    return false;
  }
  for (int y = 0; y < kProbeRows; ++y) {
    if (std::memcmp(exactRows.data() + static_cast<std::size_t>(y) * exact,
                    paddedRows.data() + static_cast<std::size_t>(y) * padded, exact) != 0) {
      return false;
    }
  }
  const auto slack = exactRows.begin() + static_cast<std::ptrdiff_t>(exact) * kProbeRows;
  exactRows_ = std::all_of(slack, exactRows.end(), [](std::uint8_t b) { return b == kUntouched; });
  return exactRows_;
}

int RgbConverter::Narrow(const AVFrame& frame, AVPixelFormat narrow) {
  if (!narrow_) narrow_.reset(av_frame_alloc());
  if (!narrow_) return kFfmpegDamaged;
  if (narrow_->width != frame.width || narrow_->height != frame.height ||
      narrow_->format != narrow) {
    av_frame_unref(narrow_.get());
    narrow_->width = frame.width;
    narrow_->height = frame.height;
    narrow_->format = narrow;
    if (av_frame_get_buffer(narrow_.get(), 0) != 0) return kFfmpegDamaged;
  }
  narrower_.reset(sws_getCachedContext(narrower_.release(), frame.width, frame.height,
                                       static_cast<AVPixelFormat>(frame.format), frame.width,
                                       frame.height, narrow, SWS_POINT, nullptr, nullptr, nullptr));
  if (!narrower_) return kFfmpegDamaged;
  // The same matrix and range on both sides: only the depth changes.
  const int* matrix = sws_getCoefficients(frame.colorspace);
  const int fullRange = frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
  sws_setColorspaceDetails(narrower_.get(), matrix, fullRange, matrix, fullRange, 0, 1 << 16,
                           1 << 16);
  if (sws_scale(narrower_.get(), frame.data, frame.linesize, 0, frame.height, narrow_->data,
                narrow_->linesize) != frame.height) {
    return kFfmpegDamaged;
  }
  narrow_->colorspace = frame.colorspace;
  narrow_->color_range = frame.color_range;
  narrow_->sample_aspect_ratio = frame.sample_aspect_ratio;
  return kFfmpegOk;
}

int RgbConverter::Convert(const AVFrame& frame, Raster& picture) {
  if (!Raster::SizeAllowed(frame.width, frame.height)) return kFfmpegTooLarge;
  const auto format = static_cast<AVPixelFormat>(frame.format);
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  if (descriptor == nullptr) return kFfmpegDamaged;
  if (const AVPixelFormat narrow = NarrowFormat(*descriptor); narrow != AV_PIX_FMT_NONE) {
    if (const int status = Narrow(frame, narrow); status != kFfmpegOk) return status;
    return Convert(*narrow_, picture);
  }
  const bool alpha = (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
  const int width = ShownWidth(frame);
  const int height = frame.height;
  if (!Raster::SizeAllowed(width, height)) return kFfmpegTooLarge;
  // No SWS_ACCURATE_RND: it sends those formats through the scaler's
  // generic path, some twenty times slower, for pictures within a level or
  // two of what its own converters give.
  scaler_.reset(sws_getCachedContext(scaler_.release(), frame.width, height, format, width, height,
                                     alpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24,
                                     SWS_BICUBIC | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
  if (!scaler_) return kFfmpegDamaged;
  if ((descriptor->flags & AV_PIX_FMT_FLAG_RGB) == 0) {
    // The frame's own matrix and range; the scaler alone would take every
    // YUV frame for limited-range BT.601.
    const int* matrix = sws_getCoefficients(FrameMatrix(frame));
    const int fullRange = FullRange(frame, *descriptor) ? 1 : 0;
    sws_setColorspaceDetails(scaler_.get(), matrix, fullRange, sws_getCoefficients(SWS_CS_DEFAULT),
                             1, 0, 1 << 16, 1 << 16);
  }

  Raster rgb = Raster::Unset(width, height, 24);
  if (rgb.Empty()) return kFfmpegTooLarge;
  // Where the scaler writes whole rows and no more, it writes straight into
  // the picture.
  if (!alpha && width == frame.width && WritesExactRows(frame)) {
    std::uint8_t* planes[4] = {rgb.Data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 3, 0, 0, 0};
    if (sws_scale(scaler_.get(), frame.data, frame.linesize, 0, height, planes, strides) !=
        height) {
      return kFfmpegDamaged;
    }
    picture = std::move(rgb);
    return kFfmpegOk;
  }
  const int channels = alpha ? 4 : 3;
  const int stride = (width + kRowPixels - 1) / kRowPixels * kRowPixels * channels;
  rows_.resize(static_cast<std::size_t>(stride) * height);
  std::uint8_t* planes[4] = {rows_.data(), nullptr, nullptr, nullptr};
  int strides[4] = {stride, 0, 0, 0};
  if (sws_scale(scaler_.get(), frame.data, frame.linesize, 0, height, planes, strides) != height) {
    return kFfmpegDamaged;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = rows_.data() + static_cast<std::size_t>(y) * stride;
    std::uint8_t* out = rgb.Row(y);
    if (!alpha) {
      std::memcpy(out, in, static_cast<std::size_t>(width) * 3);
      continue;
    }
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
      const unsigned a = in[3];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((in[c] * a + 127) / 255);
    }
  }
  picture = std::move(rgb);
  return kFfmpegOk;
}

}  // namespace dw

/*
 * Ties each FFmpeg object to a unique_ptr whose deleter calls the matching FFmpeg release
 * function. Most of those functions take the address of a pointer and null it, so the deleters
 * pass the address of their own parameter.
 */
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace dw {

// Owners for the FFmpeg objects FFmpeg's loader creates, so that every
// path out of a function frees them.
struct FormatCloser {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct IoContextFreer {
  void operator()(AVIOContext* io) const {
    // avio_context_free leaves the buffer alone, so it is freed first, through the context, since
    // FFmpeg may have replaced the one it was given.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct CodecContextFreer {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

using FormatHandle = std::unique_ptr<AVFormatContext, FormatCloser>;
using IoContextHandle = std::unique_ptr<AVIOContext, IoContextFreer>;
using CodecContextHandle = std::unique_ptr<AVCodecContext, CodecContextFreer>;
using FrameHandle = std::unique_ptr<AVFrame, FrameFreer>;
using PacketHandle = std::unique_ptr<AVPacket, PacketFreer>;
using ScalerHandle = std::unique_ptr<SwsContext, ScalerFreer>;

}  // namespace dw

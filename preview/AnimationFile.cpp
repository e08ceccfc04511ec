/*
 * Encodes a sequence of frames as a GIF through FFmpeg and puts the resulting statuses into words.
 * The writer first feeds the sequence into one shared palette, then describes the output in a
 * recipe and hands over a callback that makes the pictures again one by one. The encoding loop
 * pulls each picture through that callback into a single reused frame, and moves the packets on to
 * the muxer after every frame sent. The bytes go to a temporary file, which is committed only
 * after the encoder is flushed, the trailer written and the stream closed.
 */
#include "preview/AnimationFile.h"

#include <functional>
#include <memory>

#include "core/AtomicFile.h"
#include "preview/SharedPalette.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace dw {
namespace {

// Freeing the format context does not close its output stream, so that is done first. A stream
// already closed has left a null pb and is skipped.
struct OutputCloser {
  void operator()(AVFormatContext* format) const {
    if (format->pb != nullptr) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};
struct CodecFreer {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Fills frame i of the picture into the encoder's frame; false when the
// frame cannot be made.
using FillFrame = std::function<bool(int, AVFrame&)>;

// framesPerSecond becomes the denominator of the encoder's time base, so it must be above zero.
struct Recipe {
  const char* muxer;
  AVCodecID codec;
  AVPixelFormat format;
  int width;
  int height;
  int frames;
  int framesPerSecond;
};

// Sends every packet the encoder has ready to the muxer.
bool Drain(AVCodecContext& codec, AVFormatContext& format, AVStream& stream, AVPacket& packet) {
  for (;;) {
    const int got = avcodec_receive_packet(&codec, &packet);
    // EAGAIN means the encoder wants another frame first, EOF that it is flushed: neither is a
    // failure.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) return false;
    // Writing the header may change the stream's time base. At 25 frames per second and a stream
    // base of 1/100, timestamp 3 becomes 12.
    av_packet_rescale_ts(&packet, codec.time_base, stream.time_base);
    packet.stream_index = stream.index;
    if (av_interleaved_write_frame(&format, &packet) < 0) return false;
  }
}

AnimationFileStatus Encode(const std::filesystem::path& file, const Recipe& recipe,
                           const FillFrame& fill) {
  const AVOutputFormat* muxer = av_guess_format(recipe.muxer, nullptr, nullptr);
  const AVCodec* encoder = avcodec_find_encoder(recipe.codec);
  if (muxer == nullptr || encoder == nullptr) return kAnimationFileNoEncoder;

  AVFormatContext* rawFormat = nullptr;
  if (avformat_alloc_output_context2(&rawFormat, muxer, nullptr, nullptr) < 0) {
    return kAnimationFileEncodeFailed;
  }
  std::unique_ptr<AVFormatContext, OutputCloser> format(rawFormat);
  std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(encoder));
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  AVStream* stream = avformat_new_stream(format.get(), nullptr);
  // One check serves all four allocations, since the owners free whichever succeeded.
  if (!codec || !frame || !packet || stream == nullptr) return kAnimationFileEncodeFailed;

  codec->width = recipe.width;
  codec->height = recipe.height;
  codec->pix_fmt = recipe.format;
  codec->time_base = {1, recipe.framesPerSecond};
  stream->time_base = codec->time_base;
  if (avcodec_open2(codec.get(), encoder, nullptr) < 0 ||
      avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) {
    return kAnimationFileEncodeFailed;
  }
  // Both play on and on, as the device does when it repeats.
  av_opt_set_int(format->priv_data, recipe.codec == AV_CODEC_ID_GIF ? "loop" : "plays", 0, 0);

  // The muxer writes the temporary file by its name; a link at the target
  // is replaced, not written through.
  AtomicFile out;
  if (!out.Open(file, AtomicFile::Link::kReplace) ||
      avio_open(&format->pb, out.TemporaryPath().c_str(), AVIO_FLAG_WRITE) < 0) {
    return kAnimationFileCannotWrite;
  }
  // The stream is closed here because `out` is destroyed before `format`: left to the closer, it
  // would still be open on the temporary file when `out` goes.
  const auto fail = [&](AnimationFileStatus status) {
    avio_closep(&format->pb);
    return status;
  };
  if (avformat_write_header(format.get(), nullptr) < 0) return fail(kAnimationFileEncodeFailed);

  frame->format = recipe.format;
  frame->width = recipe.width;
  frame->height = recipe.height;
  if (av_frame_get_buffer(frame.get(), 0) < 0) return fail(kAnimationFileEncodeFailed);
  for (int i = 0; i < recipe.frames; ++i) {
    // The encoder may still hold a reference to the last picture; this gives the frame a buffer of
    // its own before it is overwritten.
    if (av_frame_make_writable(frame.get()) < 0) return fail(kAnimationFileEncodeFailed);
    if (!fill(i, *frame)) return fail(kAnimationFileNoSource);
    // Counted in units of the time base: at 25 frames per second, frame 50 is shown at 2 seconds.
    frame->pts = i;
    if (avcodec_send_frame(codec.get(), frame.get()) < 0 ||
        !Drain(*codec, *format, *stream, *packet)) {
      return fail(kAnimationFileEncodeFailed);
    }
  }
  // A null frame starts the flush, so this drain runs until EOF. The trailer has to follow the
  // last packet.
  if (avcodec_send_frame(codec.get(), nullptr) < 0 || !Drain(*codec, *format, *stream, *packet) ||
      av_write_trailer(format.get()) < 0) {
    return fail(kAnimationFileEncodeFailed);
  }
  // Closing writes out what is still buffered, so a late write error shows up here, before the
  // target is replaced.
  if (avio_closep(&format->pb) < 0 || !out.Commit()) return kAnimationFileCannotWrite;
  return kAnimationFileOk;
}

}  // namespace

std::string_view AnimationFileStatusText(int status) {
  switch (status) {
    case kAnimationFileOk:
      return "success";
    case kAnimationFileCannotWrite:
      return "the file cannot be created or written";
    case kAnimationFileNoEncoder:
      return "FFmpeg has no encoder or muxer for this kind of file";
    case kAnimationFileEncodeFailed:
      return "FFmpeg's encoder or muxer refused the frames";
    case kAnimationFileNoFrames:
      return "there are no frames to write";
    case kAnimationFileNoSource:
      return "a frame could not be made";
    default:
      return "unknown error";
  }
}

const Raster* HeldFrames::Make(int i) {
  return i >= 0 && i < Count() ? &frames_[static_cast<std::size_t>(i)] : nullptr;
}

AnimationFileStatus WriteGif(const std::filesystem::path& file, FrameSequence& frames,
                             int framesPerSecond) {
  SharedPalette palette;
  for (int i = 0; i < frames.Count(); ++i) {
    const Raster* frame = frames.Make(i);
    if (frame == nullptr) return kAnimationFileNoSource;
    if (!palette.Add(*frame)) return kAnimationFileNoFrames;
  }
  if (!palette.Choose()) return kAnimationFileNoFrames;
  const Recipe recipe{"gif",           AV_CODEC_ID_GIF,  AV_PIX_FMT_PAL8,
                      palette.Width(), palette.Height(), frames.Count(),
                      framesPerSecond};
  return Encode(file, recipe, [&](int i, AVFrame& out) {
    const Raster* frame = frames.Make(i);
    // The frame is made anew in this pass, and the output buffer was allocated for the recipe's
    // size.
    if (frame == nullptr || frame->Width() != recipe.width || frame->Height() != recipe.height) {
      return false;
    }
    // A row of the output may be longer than the width, hence the line size.
    palette.Map(*frame, out.data[0], out.linesize[0]);
    // The palette as FFmpeg keeps it: 256 entries of 0xAARRGGBB.
    auto* colours = reinterpret_cast<std::uint32_t*>(out.data[1]);
    for (std::size_t c = 0; c < 256; ++c) {
      // Entries past the chosen colours are filled too: with 200 colours, 200 to 255 get the
      // default one.
      const Rgb colour = c < palette.Colours().size() ? palette.Colours()[c] : Rgb{};
      // Full alpha makes each entry opaque: red 0x12, green 0x34, blue 0x56 gives 0xFF123456.
      colours[c] = 0xFF000000u | static_cast<std::uint32_t>(colour.r) << 16 |
                   static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
    }
    return true;
  });
}

}  // namespace dw

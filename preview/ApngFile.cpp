// Animated PNGs are written here rather than by FFmpeg's encoder, which holds
// four pictures of the frames' size at once (the frame, the one before, a
// difference and the next one filled): on a large panel picture the
// preview then holds five times the picture's bytes. This holds the frame
// before only, and writes of each later frame the rectangle that changed.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/AtomicFile.h"
#include "core/engine/ColorRes.h"
#include "preview/AnimationFile.h"

namespace dw {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkData = 1 << 16;
constexpr std::uint8_t kFilterUp = 2;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value));
}

// The chunks of one file, numbered as the animation's control and data
// chunks must be: one sequence across all of them.
class ChunkWriter {
 public:
  explicit ChunkWriter(AtomicFile& file) : file_(file) {}

  bool Signature() { return Write(kSignature.data(), kSignature.size()); }

  bool Chunk(const char (&type)[5], const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> head;
    Put32(head, static_cast<std::uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    std::vector<std::uint8_t> tail;
    Put32(tail, static_cast<std::uint32_t>(crc));
    return Write(head.data(), head.size()) && Write(data.data(), data.size()) &&
           Write(tail.data(), tail.size());
  }

  // The data of a control or frame-data chunk starts with its number.
  std::vector<std::uint8_t> Numbered() {
    std::vector<std::uint8_t> data;
    Put32(data, sequence_++);
    return data;
  }

 private:
  bool Write(const std::uint8_t* data, std::size_t size) { return file_.Write(data, size) == size; }

  AtomicFile& file_;
  std::uint32_t sequence_ = 0;
};

// The smallest rectangle holding every pixel in which `frame` differs from
// `before`; a 1 x 1 one where none does, since a frame has at least a pixel.
Rect ChangedRect(const Raster& frame, const Raster& before) {
  int left = frame.Width();
  int right = -1;
  int top = -1;
  int bottom = -1;
  const std::size_t rowBytes = static_cast<std::size_t>(frame.Width()) * 3;
  for (int y = 0; y < frame.Height(); ++y) {
    const std::uint8_t* now = frame.Row(y);
    const std::uint8_t* was = before.Row(y);
    if (std::memcmp(now, was, rowBytes) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    std::size_t first = 0;
    while (now[first] == was[first]) ++first;
    std::size_t last = rowBytes - 1;
    while (now[last] == was[last]) --last;
    left = std::min(left, static_cast<int>(first / 3));
    right = std::max(right, static_cast<int>(last / 3));
  }
  if (top < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

// Deflates the rectangle's rows, each after the "up" filter, into the data
// chunks of one frame: IDAT for the first, numbered fdAT after it. The same
// fast compression as the still PNGs: a preview is for a look.
bool WriteFrameData(ChunkWriter& chunks, const Raster& rgb, const Rect& rect, bool first) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
  std::vector<std::uint8_t> out(kChunkData);
  const auto emit = [&] {
    const std::size_t size = out.size() - stream.avail_out;
    std::vector<std::uint8_t> data = first ? std::vector<std::uint8_t>() : chunks.Numbered();
    data.insert(data.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    return size == 0 || chunks.Chunk(first ? "IDAT" : "fdAT", data);
  };
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * 3;
  std::vector<std::uint8_t> row(rowBytes + 1);
  row[0] = kFilterUp;
  bool ok = true;
  for (int y = 0; ok && y < rect.height; ++y) {
    const std::uint8_t* now = rgb.Row(rect.y + y) + static_cast<std::size_t>(rect.x) * 3;
    const std::uint8_t* above = y == 0 ? nullptr : now - rgb.Width() * 3;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      row[i + 1] = static_cast<std::uint8_t>(now[i] - (above == nullptr ? 0 : above[i]));
    }
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(row.size());
    while (ok && stream.avail_in > 0) {
      ok = deflate(&stream, Z_NO_FLUSH) != Z_STREAM_ERROR && (stream.avail_out > 0 || emit());
    }
  }
  for (int result = Z_OK; ok && result != Z_STREAM_END;) {
    result = deflate(&stream, Z_FINISH);
    ok = result != Z_STREAM_ERROR && ((stream.avail_out > 0 && result != Z_STREAM_END) || emit());
  }
  deflateEnd(&stream);
  return ok;
}

std::vector<std::uint8_t> HeaderData(int width, int height) {
  std::vector<std::uint8_t> data;
  Put32(data, static_cast<std::uint32_t>(width));
  Put32(data, static_cast<std::uint32_t>(height));
  constexpr std::uint8_t kRgb = 2;
  data.insert(data.end(), {8, kRgb, 0, 0, 0});
  return data;
}

// A frame shown for 1 / framesPerSecond seconds that replaces its rectangle
// and leaves it in place for the next.
std::vector<std::uint8_t> FrameControlData(ChunkWriter& chunks, const Rect& rect,
                                           int framesPerSecond) {
  std::vector<std::uint8_t> data = chunks.Numbered();
  for (const int value : {rect.width, rect.height, rect.x, rect.y}) {
    Put32(data, static_cast<std::uint32_t>(value));
  }
  Put16(data, 1);
  Put16(data, static_cast<std::uint16_t>(framesPerSecond));
  constexpr std::uint8_t kDisposeNone = 0;
  constexpr std::uint8_t kBlendSource = 0;
  data.insert(data.end(), {kDisposeNone, kBlendSource});
  return data;
}

}  // namespace

AnimationFileStatus WriteApng(const std::filesystem::path& file, FrameSequence& frames,
                              int framesPerSecond) {
  if (frames.Count() == 0) return kAnimationFileNoFrames;
  AtomicFile out;
  if (!out.Open(file, AtomicFile::Link::kReplace)) return kAnimationFileCannotWrite;
  ChunkWriter chunks(out);
  // The frame before, as shown; the first frame gives the size of them all.
  Raster before;
  for (int i = 0; i < frames.Count(); ++i) {
    const Raster* frame = frames.Make(i);
    if (frame == nullptr) return kAnimationFileNoSource;
    if (frame->Empty()) return kAnimationFileNoFrames;
    const Raster widened = frame->Indexed() ? ToRgb24(*frame) : Raster();
    const Raster& rgb = frame->Indexed() ? widened : *frame;
    Rect rect{0, 0, rgb.Width(), rgb.Height()};
    if (i == 0) {
      std::vector<std::uint8_t> animation;
      Put32(animation, static_cast<std::uint32_t>(frames.Count()));
      Put32(animation, 0);  // plays on and on, as the device repeats
      if (!chunks.Signature() || !chunks.Chunk("IHDR", HeaderData(rgb.Width(), rgb.Height())) ||
          !chunks.Chunk("acTL", animation)) {
        return kAnimationFileCannotWrite;
      }
    } else if (rgb.Width() != before.Width() || rgb.Height() != before.Height()) {
      return kAnimationFileNoFrames;
    } else {
      rect = ChangedRect(rgb, before);
    }
    if (!chunks.Chunk("fcTL", FrameControlData(chunks, rect, framesPerSecond)) ||
        !WriteFrameData(chunks, rgb, rect, i == 0)) {
      return kAnimationFileCannotWrite;
    }
    if (i == 0) {
      before = rgb;
    } else {
      const std::size_t bytes = static_cast<std::size_t>(rect.width) * 3;
      for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::memcpy(before.Row(y) + static_cast<std::size_t>(rect.x) * 3,
                    rgb.Row(y) + static_cast<std::size_t>(rect.x) * 3, bytes);
      }
    }
  }
  if (!chunks.Chunk("IEND", {}) || !out.Commit()) return kAnimationFileCannotWrite;
  return kAnimationFileOk;
}

}  // namespace dw

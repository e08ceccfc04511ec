#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/engine/TLead.h"
#include "input/BlockStream.h"
#include "input/FrameSource.h"
#include "input/FrameWindow.h"
#include "input/InputStatus.h"
#include "input/ReadAhead.h"
#include "input/TestedFrame.h"

namespace dw {

// One input source: a still picture or a video file. Only the store's
// current source holds decoded frames, at most one window of them: kWindow
// frames, fewer when its pictures are large, so that a window holds at most
// the memory budget (at least one frame, which the picture limits bound).
// A video FFmpeg's loader reads as a stream is read on ahead while its
// frames are stepped through: the window after the decoded one is read on a
// thread of its own, and the two windows share the budget.
class TFrameData {
 public:
  // Frames decoded at a time, at most.
  static constexpr int kWindow = 100;
  // Bytes of pictures one window holds at most: six frames of 4K, 26 of
  // 1080p, the full window for anything up to 1024 x 546. A stream's window
  // and the one read ahead of it hold this much together.
  static constexpr std::int64_t kWindowBytes = std::int64_t{160} << 20;

  // Counts the file's frames; the control starts without pictures. The
  // first window takes over `tested` while the file keeps its stamp.
  TFrameData(FrameSource& decoder, std::filesystem::path file,
             std::int64_t windowBytes = kWindowBytes, const TestedFrame* tested = nullptr);

  // Makes global frame `index` the control's current picture, decoding its
  // window first when it lies outside the decoded one or `force` is set.
  // False when the frame does not belong to this source. A window whose
  // frames each decode on their own decodes a frame only when it is first
  // made current and keeps it while the window stays; until then the frame
  // is an empty picture in the control's list. A window that does not fit
  // in memory is left without pictures (OutOfMemory). Stepping to the next
  // frame starts reading the next window ahead; the frames read ahead
  // become the window when one of them is sought, any other window stops
  // the reading ahead.
  bool SeekFrame(int index, bool force);
  // Frees the window's pictures and what decodes them.
  void ReleaseFrames();
  // Stops reading ahead and drops what it read.
  void StopReadingAhead();
  // True while the next window is being read ahead or waits to be sought.
  bool ReadsAhead() const { return ahead_ != nullptr; }
  // True when the control's current picture is global frame `index`. A
  // window that decoded fewer frames than counted (or none) cannot make the
  // frame current, and the control then still shows another one.
  bool HoldsFrame(int index) const;
  // Frames the next window holds: kWindow until a picture was decoded, then
  // as many of the largest picture so far as the budget takes (half of it
  // for a stream, whose next window is read ahead).
  int WindowFrames() const;
  // Frames the decoded window spans (from windowBase).
  int DecodedWindowFrames() const { return windowFrames_; }
  // True when the last seek ran out of memory.
  bool OutOfMemory() const { return outOfMemory_; }

  TLead control;
  std::filesystem::path fileName;
  int frameCount = 0;
  // 0-based local index of the first decoded frame; a multiple of the
  // window's frames.
  int windowBase = 0;
  // 0-based global index of the source's first frame.
  int firstIndex = 0;
  bool isPng = false;
  // Display zoom in percent.
  int zoom = 100;
  // Shown at the zoom that fits its frame into the view; `zoom` holds the
  // one last worked out.
  bool fit = false;

 private:
  // Decodes the window of local frame `local` and makes it current;
  // `decoded`, when given, is that frame's picture.
  void DecodeWindowOf(int local, std::shared_ptr<const Raster> decoded = nullptr);
  // The decode test's frame when this is the first window, frame 1 is
  // wanted and the file is as the test found it.
  std::optional<TestedFrame> TakeTested(int local);
  // Makes the tested frame the window of a single-frame source.
  void HoldTested(const TestedFrame& tested);
  // Drops the window's pictures and the reading ahead, keeping the stream
  // open for the next window.
  void DropWindow();
  // Decodes `count` frames from 1-based `first` into the control, from the
  // stream when there is one.
  void ReadBlock(int first, int count);
  // Reads the window after the decoded one ahead, unless it is being read,
  // there is none, or this one came out short.
  void ReadNextAhead();
  // Makes the frames read ahead the window, with local frame `local`
  // current.
  void TakeAhead(int local);
  // Decodes `count` frames from 1-based `first` into `target`, with the
  // FFmpeg's loader where the decoders leave them undecoded.
  void DecodeInto(TLead& target, int first, int count);
  // FFmpeg's loader, for windows the decoders leave undecoded but did
  // not refuse for a limit.
  void FfmpegFallback(TLead& target, int first, int count);
  // Makes item `item` of the window current, decoding it when the window
  // decodes frame by frame.
  void Show(int item);
  // Takes the size of the window's pictures into account and, when the
  // budget takes fewer of them than the window spans, decodes the item's
  // window again with fewer frames.
  void KeepToBudget(int item);

  FrameSource* decoder_;
  std::int64_t windowBytes_;
  // Bytes of the largest picture decoded; 0 before the first.
  std::int64_t frameBytes_ = 0;
  int windowFrames_ = kWindow;
  bool outOfMemory_ = false;
  // Decodes the window frame by frame; null when it was decoded whole.
  std::unique_ptr<FrameWindow> frameByFrame_;
  // The decode test's frame until the first window is decoded.
  std::optional<TestedFrame> tested_;
  // The local frame shown last; none after the frames were released.
  std::optional<int> shown_;
  // FFmpeg's loader kept open between windows; null where windows are
  // decoded one by one.
  std::unique_ptr<BlockStream> stream_;
  // The window after the decoded one, being read from the stream. Declared
  // after it, so that the reading stops before the stream goes.
  std::unique_ptr<ReadAhead> ahead_;
  // The pictures of the window the frames read ahead replaced, for the next
  // reading to free.
  std::vector<std::shared_ptr<const Raster>> replaced_;
};

// The input picture store: the sources in order, their frames numbered
// 0 .. TotalFrames() - 1 across all of them.
class TFrameControl {
 public:
  // `windowBytes`: the memory budget of a source's window.
  explicit TFrameControl(FrameSource& decoder, std::int64_t windowBytes = TFrameData::kWindowBytes)
      : decoder_(&decoder), windowBytes_(windowBytes) {}
  TFrameControl(const TFrameControl&) = delete;
  TFrameControl& operator=(const TFrameControl&) = delete;

  // Link a new source before or after the current one and make it current
  // with its first window decoded. The store stays as it was when the file
  // is refused: without frames with kInputNoPicture (a source of 0 frames
  // would make the store look empty and the next insert would drop every
  // source), with kInputTooManyFrames when the frames of all sources would
  // number more than an int holds, and with kInputOutOfMemory when its first
  // window does not fit in memory. `tested`, the file's decode test, spares
  // the first window decoding what the test decoded.
  int InsertBefore(const std::filesystem::path& file, int zoom,
                   const TestedFrame* tested = nullptr);
  int InsertAfter(const std::filesystem::path& file, int zoom, const TestedFrame* tested = nullptr);
  // As InsertAfter, but the new source is only counted, its frames left as
  // released: the next Select decodes them, so a reader that reads the
  // frames elsewhere spends nothing on a window (and a window too large for
  // memory shows only there).
  int AppendCounted(const std::filesystem::path& file, const TestedFrame* tested = nullptr);
  // Removes the current source; the one after it, else the one before it,
  // becomes current. Nothing happens on an empty store. What decoded the
  // removed sources is closed and their memory given back to the system.
  void RemoveCurrent();
  void Clear();
  // Stops the current source's reading ahead, as stopping playback does.
  void StopReadingAhead();

  // Makes global frame `index` current and returns the current source's
  // control; an index outside the frames changes nothing. Null when empty.
  TLead* Select(int index);
  // The source of 1-based frame `number`: the head below 1, the tail past
  // the end. Null only when the store is empty.
  const TFrameData* SourceOf(int number) const;
  TFrameData* SourceOf(int number) {
    return const_cast<TFrameData*>(std::as_const(*this).SourceOf(number));
  }

  int TotalFrames() const { return totalFrames_; }
  int CurrentIndex() const { return currentIndex_; }
  TLead* CurrentControl() { return Empty() ? nullptr : &current_->control; }
  const TFrameData* Current() const { return Empty() ? nullptr : &*current_; }
  const TFrameData* Head() const { return Empty() ? nullptr : &sources_.front(); }
  const TFrameData* Tail() const { return Empty() ? nullptr : &sources_.back(); }
  const std::list<TFrameData>& Sources() const { return sources_; }
  static const std::filesystem::path& FileName(const TFrameData& source) { return source.fileName; }

 private:
  using Position = std::list<TFrameData>::iterator;

  bool Empty() const { return sources_.empty(); }
  // Links `source` at `at`, makes it current, decoding its first window
  // when `decode` is set, and shifts the sources after it; undone when that
  // window does not fit in memory.
  // InsertAfter, the first window decoded when `decode` is set.
  int Append(const std::filesystem::path& file, int zoom, const TestedFrame* tested, bool decode);
  int Link(Position at, TFrameData source, int zoom, bool decode);
  // Takes `source` out again and makes `previous` current at `index`.
  void Unlink(Position previous, int index);
  void Shift(Position from, int frames);

  FrameSource* decoder_;
  std::int64_t windowBytes_;
  std::list<TFrameData> sources_;
  Position current_ = sources_.end();
  int totalFrames_ = 0;
  int currentIndex_ = 0;
  // The current source's frames were released, or never decoded: its next
  // seek decodes.
  bool released_ = false;
};

}  // namespace dw

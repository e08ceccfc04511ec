#pragma once

#include <filesystem>
#include <list>
#include <memory>
#include <utility>

#include "core/engine/TLead.h"
#include "input/FrameSource.h"
#include "input/FrameWindow.h"
#include "input/InputStatus.h"

namespace dw {

// One input source: a still picture or a video file. Only the store's
// current source holds decoded frames, at most one window of them.
class TFrameData {
 public:
  // Frames decoded at a time.
  static constexpr int kWindow = 100;

  // Counts the file's frames; the control starts without pictures.
  TFrameData(FrameSource& decoder, std::filesystem::path file);

  // Makes global frame `index` the control's current picture, decoding its
  // window first when it lies outside the decoded one or `force` is set.
  // False when the frame does not belong to this source. A window whose
  // frames each decode on their own decodes a frame only when it is first
  // made current and keeps it while the window stays; until then the frame
  // is an empty picture in the control's list.
  bool SeekFrame(int index, bool force);
  // Frees the window's pictures and what decodes them.
  void ReleaseFrames();
  // True when the control's current picture is global frame `index`. A
  // window that decoded fewer frames than counted (or none) cannot make the
  // frame current, and the control then still shows another one.
  bool HoldsFrame(int index) const;

  TLead control;
  std::filesystem::path fileName;
  int frameCount = 0;
  // 0-based local index of the first decoded frame; a multiple of kWindow.
  int windowBase = 0;
  // 0-based global index of the source's first frame.
  int firstIndex = 0;
  bool isPng = false;
  // Display zoom in percent.
  int zoom = 100;

 private:
  // Decodes all the window's frames at once.
  void DecodeWindow();
  // The engine's loader, for windows the decoders leave undecoded but did
  // not refuse for a limit.
  void EngineFallback(int first);
  // Makes item `item` of the window current, decoding it when the window
  // decodes frame by frame.
  void Show(int item);

  FrameSource* decoder_;
  // Decodes the window frame by frame; null when it was decoded whole.
  std::unique_ptr<FrameWindow> frameByFrame_;
};

// The input picture store: the sources in order, their frames numbered
// 0 .. TotalFrames() - 1 across all of them.
class TFrameControl {
 public:
  explicit TFrameControl(FrameSource& decoder) : decoder_(&decoder) {}
  TFrameControl(const TFrameControl&) = delete;
  TFrameControl& operator=(const TFrameControl&) = delete;

  // Link a new source before or after the current one and make it current
  // with its first window decoded. A file without frames is refused with
  // kInputNoPicture and the store stays as it was: a source of 0 frames would
  // make the store look empty and the next insert would drop every source.
  int InsertBefore(const std::filesystem::path& file, int zoom);
  int InsertAfter(const std::filesystem::path& file, int zoom);
  // Removes the current source; the one after it, else the one before it,
  // becomes current. Nothing happens on an empty store.
  void RemoveCurrent();
  void Clear();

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
  // Links `source` at `at`, makes it current and shifts the sources after it.
  void Link(Position at, TFrameData source, int zoom);
  void Shift(Position from, int frames);

  FrameSource* decoder_;
  std::list<TFrameData> sources_;
  Position current_ = sources_.end();
  int totalFrames_ = 0;
  int currentIndex_ = 0;
};

}  // namespace dw

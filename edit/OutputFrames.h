#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"
#include "core/DeviceFileStatus.h"
#include "core/InsertPosition.h"
#include "core/engine/Dither.h"
#include "core/engine/Raster.h"
#include "core/engine/TLead.h"
#include "edit/ApplyEffect.h"
#include "edit/TextPictures.h"
#include "edit/TextPlacement.h"
#include "edit/Undoctl.h"

namespace dw {

// What a change of the output frames did; 0 is success.
enum OutputStatus : int {
  kOutputOk = 0,
  kOutputFull = 1,     // the frames are at their limit already
  kOutputNoFrame = 2,  // there is no frame at the index given
};

// The animation being made: each frame as a 24-bit colour picture (the
// colour list, LeadCLF) and as the same frame in the four device levels
// (the device list, LeadMNF), at most kMaxFrames of them, with the history
// of their editing steps and the background colour code they are saved
// with. The two lists always have the same length and order. Delete, Clear
// and the frame operations of the strip (Duplicate, InsertBlank, Move)
// record both whole lists; every other change of that length clears the
// history, so that every snapshot fits the lists it is put back into.
class OutputFrames {
 public:
  static constexpr int kMaxFrames = 90;
  static constexpr int kUndoDepth = 10;

  int Count() const { return device_.BitmapListCount(); }
  // Frames that can still be added.
  int Room() const { return kMaxFrames - Count(); }

  // The two lists; their current items are the frame the panes show.
  const TLead& Colour() const { return colour_; }
  const TLead& Device() const { return device_; }
  // Device frame `index` (0 <= index < Count()), for drawing into it in
  // place; text goes into device frames alone.
  Raster& DeviceFrame(int index) {
    Changed();
    return device_.BitmapListItem(index);
  }
  // The device frame before index `index` (0 < index <= Count()), the
  // reference of steady dithering for a frame reduced there; an empty
  // picture elsewhere.
  const Raster& DeviceFrameBefore(int index) const;

  TUndoControl& History() { return history_; }
  const TUndoControl& History() const { return history_; }

  BackgroundColorCode ColorCode() const { return code_; }
  void SetColorCode(BackgroundColorCode code) {
    if (code != code_) Changed();
    code_ = code;
  }
  // Stores `code` and tints the current device frame's palette with it, as
  // moving a colour track bar does.
  void ChangeColorCode(BackgroundColorCode code, const ColorLevels& levels);

  // Makes frame `index` current in both lists; ignored outside the frames.
  void Select(int index);
  // Makes device frame `index` current and leaves the colour list where it
  // is, as the panel page does: the effects page goes on previewing the
  // frame the strip chose.
  void SelectDevice(int index);
  // Where new frames go: at the current frame, or after it.
  int InsertionPoint(InsertPosition position) const;

  // Inserts a frame before frame `at` (past the end or below 0: after the
  // last) and makes it current in both lists. Refused when full.
  OutputStatus Insert(int at, Raster colour, Raster device);
  // Inserts a copy of frame `from` before frame `to` and makes the copy
  // current in both lists.
  OutputStatus Copy(int from, int to);
  // The frame strip's operations on frame `index`. Each records both lists
  // first with `index` as the frame shown, as Delete does, so that Undo
  // takes it back whole.
  //
  // Inserts a copy of frame `index` after it and makes the copy current in
  // both lists. Refused when full.
  OutputStatus Duplicate(int index);
  // Inserts after frame `index` a blank frame of its size, level 0 in the
  // device list and black in the colour list, and makes it current in both.
  // Refused when full.
  OutputStatus InsertBlank(int index);
  // Moves frame `index` by `delta` places (negative: earlier) in both lists,
  // the frames between closing up, and makes it current in both. Without a
  // frame at `index` or at `index + delta` nothing happens.
  OutputStatus Move(int index, int delta);

  // Records device frame `index` as it is now, with `index` as the frame
  // shown, before the dots are drawn into it: the changes SetDeviceFrame
  // makes after one such call (a stroke, a fill, a paste, a shift) are one
  // step, which Undo takes back whole.
  OutputStatus BeginDotEdit(int index);
  // Replaces device frame `index` with `frame`, that frame with dots drawn;
  // records nothing.
  OutputStatus SetDeviceFrame(int index, Raster frame);
  // Dots were drawn into device frames since the frames were last made
  // afresh from the colour frames (or cleared): applying an effect to all
  // would remove them. Undoing the edit leaves this set.
  bool HasDotEdits() const { return dotEdited_; }

  // Removes frame `index`; the one after it (or the new last) becomes
  // current. Both lists are recorded first, with `index` as the frame shown,
  // so that Undo puts the frame back. Without such a frame nothing happens.
  OutputStatus Delete(int index);
  // Removes every frame, recording both lists first with `shown` (0-based)
  // as the frame shown. Nothing happens when there is none.
  void Clear(int shown);

  // Records one snapshot of both lists, then replaces each colour frame with
  // its effect result and each device frame with that result reduced with
  // `dither`, in order, each against the new device frame before it.
  // Device frames are therefore derived afresh, even with no
  // effect (which drops anything drawn into device frames alone). Each list
  // keeps its current item.
  void ApplyToAll(Effect effect, int strength, Dither dither);
  // Puts the newest snapshot back. After whole lists or a dot edit were put
  // back, the frame (0-based) that was shown before their step, now current;
  // nothing otherwise.
  std::optional<int> Undo();

  // Records a snapshot of device frame `index` alone, then burns the text
  // into it at `at`. Colour frames never take text.
  OutputStatus InsertText(int index, const TextPictures& pictures, DotPosition at);
  // Records a snapshot of every device frame, whatever the range, then burns
  // the text into frames first..last (1-based) that exist. A range without
  // frames changes none but still records. Each list keeps its current item.
  void InsertTextRange(int first, int last, const TextPictures& pictures, DotPosition at);

  // The status of a load and the index after the last frame it inserted.
  struct Loaded {
    DeviceFileStatus status = kDeviceFileOk;
    int next = 0;
  };
  // Reads the first `count` frames of device file `file` (no more than there
  // is room for; the records after them are not read) and inserts them from
  // `at` on, each as its colour frame and as its device frame tinted with
  // `levels` and the colour code of the last frame read, which then becomes
  // the frames' code. A failed read inserts nothing, not even the frames
  // read before the error.
  Loaded Load(const std::filesystem::path& file, int at, int count, const ColorLevels& levels);
  // Writes the device frames to `file` (one for a picture file) with the
  // frames' colour code; the dots written are the frames' dot values,
  // whatever colour levels tint them. The previous file is kept after a
  // failure.
  DeviceFileStatus Save(const std::filesystem::path& file) const;

  // There are frames that differ from what was last loaded or saved: any
  // change of the frames, their order or their colour code since MarkSaved.
  // An empty list has nothing to lose.
  bool Unsaved() const { return Count() > 0 && revision_ != savedRevision_; }
  // The frames as they are now match a file.
  void MarkSaved() { savedRevision_ = revision_; }

 private:
  void Changed() { ++revision_; }
  // `at` as the index an insert puts a frame at.
  int InsertIndex(int at) const { return at < 0 || at > Count() ? Count() : at; }
  bool HasFrame(int index) const { return index >= 0 && index < Count(); }
  // Inserts the two pictures at `at` as one undo step that shows `shown`.
  OutputStatus InsertRecorded(int at, std::shared_ptr<const Raster> colour,
                              std::shared_ptr<const Raster> device, int shown);

  TLead colour_;
  TLead device_;
  TUndoControl history_{kUndoDepth};
  BackgroundColorCode code_ = kFullBackgroundColorCode;
  std::uint64_t revision_ = 0;
  std::uint64_t savedRevision_ = 0;
  bool dotEdited_ = false;
};

}  // namespace dw

#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "core/engine/Raster.h"
#include "core/engine/TLead.h"

namespace dw {

// One snapshot: copies of a run of consecutive output frames, of the colour
// list, the device list or both, taken just before an editing step.
class TUndoData {
 public:
  // Copies items first .. first + count - 1 of each list given (null: that
  // list is not kept). The run is cut to the items every given list has, so
  // the snapshot never claims frames that were not there. Each given list's
  // current item is left at the last copied frame, as the editing steps
  // that record expect.
  void Capture(int first, int count, TLead* device, TLead* colour);
  // Puts the copies back over the same items; a list the snapshot holds no
  // copy of is left untouched, as are items the list no longer has. The
  // copies are moved out, so a snapshot is restored once.
  void Restore(TLead* colour, TLead* device);

  // Bytes of picture data and palettes held by the copies.
  std::size_t Bytes() const;

 private:
  int first_ = 0;
  int count_ = 0;
  std::optional<std::vector<Raster>> colour_;
  std::optional<std::vector<Raster>> device_;
};

// The undo history of the output frames: at most `depth` snapshots, the
// newest put back first. Steps that change the number of frames clear it
// instead of recording, so every snapshot fits the lists it came from.
class TUndoControl {
 public:
  explicit TUndoControl(int depth);

  // Takes a snapshot (TUndoData::Capture) and puts it on top; beyond the
  // depth the oldest one is dropped. Returns the number of snapshots held.
  int AddSnapshot(int first, int count, TLead* device, TLead* colour);
  // Takes the newest snapshot off and restores it into the lists; nothing
  // happens when the history is empty.
  void UndoLast(TLead* colour, TLead* device);
  void Clear();

  int Count() const { return static_cast<int>(snapshots_.size()); }
  int Depth() const { return depth_; }
  // Bytes of picture data held by all snapshots.
  std::size_t Bytes() const;

 private:
  int depth_;
  // Oldest at the front, newest at the back.
  std::deque<TUndoData> snapshots_;
};

}  // namespace dw

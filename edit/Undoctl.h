#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/engine/Raster.h"
#include "core/engine/TLead.h"

namespace dw {

// The two lists of the output frames a snapshot copies and puts back, a type
// each so that one cannot be given in the other's place; a null list is not
// kept, or not restored.
struct ColourList {
  explicit ColourList(TLead* list) : list(list) {}
  TLead* list;
};
struct DeviceList {
  explicit DeviceList(TLead* list) : list(list) {}
  TLead* list;
};

// One snapshot, taken just before an editing step: copies of a run of
// consecutive output frames, of the colour list, the device list or both;
// one device frame about to be drawn into; or, before a step that changes
// the number or order of the frames, both whole lists and the frame that was
// shown.
class TUndoData {
 public:
  // Copies items first .. first + count - 1 of each list given. The run is
  // cut to the items every given list has, so the snapshot never claims
  // frames that were not there. Each given list's current item is left at
  // the last copied frame, as the editing steps that record expect.
  void Capture(int first, int count, ColourList colour, DeviceList device);
  // Keeps every picture of both lists and `shown`, the frame (0-based) shown
  // before the step. The pictures are shared with the lists, not copied: a
  // list copies a shared picture before it changes it.
  void CaptureLists(const TLead& colour, const TLead& device, int shown);
  // Keeps device frame `index` (shared, as above), to be put back with
  // `index` as the frame shown.
  void CaptureDeviceFrame(const TLead& device, int index);
  // Puts the copies back over the same items; a list the snapshot holds no
  // copy of is left untouched, as are items the list no longer has. Whole
  // lists replace the lists' pictures, and the frame shown before becomes
  // current in both and is returned; so does the frame of a device frame
  // kept alone, put back over its item. A run returns nothing. The copies
  // are moved out, so a snapshot is restored once.
  std::optional<int> Restore(ColourList colour, DeviceList device);

  // Bytes of picture data and palettes held by the copies.
  std::size_t Bytes() const;

 private:
  int first_ = 0;
  int count_ = 0;
  std::optional<std::vector<Raster>> colour_;
  std::optional<std::vector<Raster>> device_;

  using SharedPictures = std::vector<std::shared_ptr<const Raster>>;
  struct Lists {
    SharedPictures colour;
    SharedPictures device;
    int shown = 0;
  };
  std::optional<Lists> lists_;

  struct Frame {
    std::shared_ptr<const Raster> device;
    int index = 0;
  };
  std::optional<Frame> frame_;
};

// The undo history of the output frames: at most `depth` snapshots, the
// newest put back first. Steps that change the number of frames either record
// both whole lists or clear it, so every snapshot fits the lists it is put
// back into.
class TUndoControl {
 public:
  explicit TUndoControl(int depth);

  // Takes a snapshot (TUndoData::Capture) and puts it on top; beyond the
  // depth the oldest one is dropped. Returns the number of snapshots held.
  int AddSnapshot(int first, int count, ColourList colour, DeviceList device);
  // The same with a snapshot of both whole lists (TUndoData::CaptureLists).
  int AddListsSnapshot(const TLead& colour, const TLead& device, int shown);
  // The same with one device frame (TUndoData::CaptureDeviceFrame).
  int AddDeviceFrameSnapshot(const TLead& device, int index);
  // Takes the newest snapshot off and restores it into the lists; nothing
  // happens when the history is empty. The frame to show again after whole
  // lists or a device frame kept alone were put back; nothing otherwise.
  std::optional<int> UndoLast(ColourList colour, DeviceList device);
  void Clear();

  int Count() const { return static_cast<int>(snapshots_.size()); }
  // Bytes of picture data held by all snapshots.
  std::size_t Bytes() const;

 private:
  int Push(TUndoData snapshot);

  int depth_;
  // Oldest at the front, newest at the back.
  std::deque<TUndoData> snapshots_;
};

}  // namespace dw

/*
 * Keeps output frames as they were before editing steps and puts them back, newest first.
 * AddSnapshot and AddListsSnapshot fill a TUndoData and hand it to Push, which drops the oldest
 * ones beyond the depth; UndoLast takes the newest off and lets it restore itself. A run is copied
 * picture by picture, while whole lists are kept as shared pointers, which copies no pixels.
 * Restoring moves the pictures out, so a snapshot leaves the history before it is used.
 */
#include "edit/Undoctl.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace dw {

namespace {

// Each picture is read through the list's current item, so the list cannot be const here; an empty
// run leaves its position alone. Capture has already cut the run to the list's length.
std::vector<Raster> CopyRun(TLead& list, int first, int count) {
  std::vector<Raster> copy;
  copy.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    list.SetBitmapListIndex(first + i);
    copy.push_back(list.Bitmap());
  }
  return copy;
}

void PutRun(std::vector<Raster>& copy, TLead& list, int first) {
  for (std::size_t i = 0; i < copy.size(); ++i) {
    const int item = first + static_cast<int>(i);
    if (item >= list.BitmapListCount()) return;
    list.SetBitmapListIndex(item);
    // Assigned in place: SetBitmap would drop the item for an empty picture.
    list.BitmapListItem(item) = std::move(copy[i]);
  }
}

std::size_t PictureBytes(const Raster& picture) {
  return picture.DataSize() + picture.Palette().size() * sizeof(Rgb);
}

std::size_t RunBytes(const std::vector<Raster>& run) {
  std::size_t bytes = 0;
  for (const Raster& picture : run) bytes += PictureBytes(picture);
  return bytes;
}

std::vector<std::shared_ptr<const Raster>> SharedItems(const TLead& list) {
  std::vector<std::shared_ptr<const Raster>> items;
  items.reserve(static_cast<std::size_t>(list.BitmapListCount()));
  for (int i = 0; i < list.BitmapListCount(); ++i) items.push_back(list.SharedBitmapListItem(i));
  return items;
}

// The shown index is set last, once the item it names is back in the list.
void PutItems(std::vector<std::shared_ptr<const Raster>>& items, TLead& list, int shown) {
  list.ClearBitmapList();
  for (std::shared_ptr<const Raster>& item : items) list.InsertBitmapListItem(-1, std::move(item));
  list.SetBitmapListIndex(shown);
}

// Counts each picture in full, even when a list still shares its memory.
std::size_t SharedBytes(const std::vector<std::shared_ptr<const Raster>>& items) {
  std::size_t bytes = 0;
  for (const std::shared_ptr<const Raster>& item : items) bytes += PictureBytes(*item);
  return bytes;
}

}  // namespace

void TUndoData::Capture(int first, int count, ColourList colour, DeviceList device) {
  // Added in 64 bits, as first + count could overflow an int. With first 8 and count 10 on lists
  // of 12 and 11 frames, end drops from 18 to 11 and 3 frames are copied; a first past the end
  // gives 0, not a negative count.
  std::int64_t end = static_cast<std::int64_t>(std::max(first, 0)) + std::max(count, 0);
  first_ = std::max(first, 0);
  for (const TLead* list : {device.list, colour.list}) {
    if (list != nullptr) end = std::min<std::int64_t>(end, list->BitmapListCount());
  }
  count_ = static_cast<int>(std::max<std::int64_t>(end - first_, 0));
  if (device.list != nullptr) device_ = CopyRun(*device.list, first_, count_);
  if (colour.list != nullptr) colour_ = CopyRun(*colour.list, first_, count_);
}

void TUndoData::CaptureLists(const TLead& colour, const TLead& device, int shown) {
  lists_ = Lists{SharedItems(colour), SharedItems(device), shown};
}

std::optional<int> TUndoData::Restore(ColourList colour, DeviceList device) {
  if (lists_) {
    if (colour.list != nullptr) PutItems(lists_->colour, *colour.list, lists_->shown);
    if (device.list != nullptr) PutItems(lists_->device, *device.list, lists_->shown);
    return lists_->shown;
  }
  if (colour_ && colour.list != nullptr) PutRun(*colour_, *colour.list, first_);
  if (device_ && device.list != nullptr) PutRun(*device_, *device.list, first_);
  return std::nullopt;
}

std::size_t TUndoData::Bytes() const {
  const std::size_t lists = lists_ ? SharedBytes(lists_->colour) + SharedBytes(lists_->device) : 0;
  return lists + (colour_ ? RunBytes(*colour_) : 0) + (device_ ? RunBytes(*device_) : 0);
}

// A depth of 0, or a negative one, turns the history off: Push drops the new snapshot at once and
// returns 0.
TUndoControl::TUndoControl(int depth) : depth_(std::max(depth, 0)) {}

int TUndoControl::AddSnapshot(int first, int count, ColourList colour, DeviceList device) {
  TUndoData snapshot;
  snapshot.Capture(first, count, colour, device);
  return Push(std::move(snapshot));
}

int TUndoControl::AddListsSnapshot(const TLead& colour, const TLead& device, int shown) {
  TUndoData snapshot;
  snapshot.CaptureLists(colour, device, shown);
  return Push(std::move(snapshot));
}

int TUndoControl::Push(TUndoData snapshot) {
  snapshots_.push_back(std::move(snapshot));
  while (Count() > depth_) snapshots_.pop_front();
  return Count();
}

std::optional<int> TUndoControl::UndoLast(ColourList colour, DeviceList device) {
  if (snapshots_.empty()) return std::nullopt;
  TUndoData newest = std::move(snapshots_.back());
  snapshots_.pop_back();
  return newest.Restore(colour, device);
}

void TUndoControl::Clear() { snapshots_.clear(); }

std::size_t TUndoControl::Bytes() const {
  std::size_t bytes = 0;
  for (const TUndoData& snapshot : snapshots_) bytes += snapshot.Bytes();
  return bytes;
}

}  // namespace dw

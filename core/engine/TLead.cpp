/*
 * Holds a list of shared pictures and the index of the current one. The reference overloads wrap
 * their picture in a new Raster and pass it to the shared overload, so the list rules live in one
 * place. Changes go through Own, which separates a shared picture first. The list never holds a
 * null, and index_ stays inside it, or 0 when it is empty.
 */
#include "core/engine/TLead.h"

#include <utility>

namespace dw {

namespace {
// Lives as long as the program, so the reference Bitmap() returns for an empty list stays valid.
const Raster kNoPicture;
}

const Raster& TLead::Bitmap() const { return list_.empty() ? kNoPicture : *list_[index_]; }

std::shared_ptr<const Raster> TLead::SharedBitmap() const {
  return list_.empty() ? nullptr : list_[index_];
}

Raster* TLead::CurrentBitmap() { return list_.empty() ? nullptr : &Own(index_); }

Raster& TLead::BitmapListItem(int i) { return Own(static_cast<std::size_t>(i)); }

Raster& TLead::Own(std::size_t i) {
  std::shared_ptr<const Raster>& item = list_[i];
  // Only this slot gets the copy; other holders keep the old picture.
  if (item.use_count() > 1) item = std::make_shared<Raster>(*item);
  return const_cast<Raster&>(*item);
}

void TLead::SetBitmap(const Raster& picture) {
  SetBitmap(picture.Empty() ? nullptr : std::make_shared<Raster>(picture));
}

void TLead::SetBitmap(std::shared_ptr<const Raster> picture) {
  if (!picture || picture->Empty()) {
    RemoveBitmap();
  } else if (list_.empty()) {
    list_.push_back(std::move(picture));
    index_ = 0;
  } else {
    list_[index_] = std::move(picture);
  }
}

void TLead::SetBitmapListIndex(int i) {
  if (i >= 0 && i < BitmapListCount()) index_ = i;
}

void TLead::InsertBitmapListItem(int index, const Raster& picture) {
  InsertBitmapListItem(index, std::make_shared<Raster>(picture));
}

void TLead::InsertBitmapListItem(int index, Raster&& picture) {
  InsertBitmapListItem(index, std::make_shared<Raster>(std::move(picture)));
}

void TLead::InsertBitmapListItem(int index, std::shared_ptr<const Raster> picture) {
  // Readers dereference items unchecked, so a null becomes an empty picture.
  if (!picture) picture = std::make_shared<Raster>();
  if (index < 0 || index > BitmapListCount()) index = BitmapListCount();
  const bool wasEmpty = list_.empty();
  list_.insert(list_.begin() + index, std::move(picture));
  if (wasEmpty) {
    index_ = 0;
  } else if (index <= index_) {
    // With item 2 current, inserting at 2 moves that picture to 3, and the index follows.
    ++index_;
  }
}

void TLead::SetBitmapListItem(int i, std::shared_ptr<const Raster> picture) {
  list_[static_cast<std::size_t>(i)] = picture ? std::move(picture) : std::make_shared<Raster>();
}

void TLead::ClearBitmapList() {
  list_.clear();
  BitmapDelays.clear();
  index_ = 0;
}

void TLead::RemoveBitmap() {
  if (list_.empty()) return;
  list_.erase(list_.begin() + index_);
  // Removing the last of three leaves index 1; removing the only item leaves 0.
  if (index_ >= BitmapListCount() && index_ > 0) --index_;
}

}  // namespace dw

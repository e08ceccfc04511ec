#include "core/engine/TLead.h"

#include <utility>

namespace dw {

namespace {
const Raster kNoPicture;
}

const Raster& TLead::Bitmap() const { return list_.empty() ? kNoPicture : list_[index_]; }

Raster* TLead::CurrentBitmap() { return list_.empty() ? nullptr : &list_[index_]; }

void TLead::SetBitmap(const Raster& picture) {
  if (picture.Empty()) {
    RemoveBitmap();
  } else if (list_.empty()) {
    list_.push_back(picture);
    index_ = 0;
  } else {
    list_[index_] = picture;
  }
}

void TLead::SetBitmapListIndex(int i) {
  if (i >= 0 && i < BitmapListCount()) index_ = i;
}

void TLead::InsertBitmapListItem(int index, const Raster& picture) {
  InsertBitmapListItem(index, Raster(picture));
}

void TLead::InsertBitmapListItem(int index, Raster&& picture) {
  if (index < 0 || index > BitmapListCount()) index = BitmapListCount();
  const bool wasEmpty = list_.empty();
  list_.insert(list_.begin() + index, std::move(picture));
  if (wasEmpty) {
    index_ = 0;
  } else if (index <= index_) {
    ++index_;
  }
}

void TLead::ClearBitmapList() {
  list_.clear();
  BitmapDelays.clear();
  index_ = 0;
}

void TLead::RemoveBitmap() {
  if (list_.empty()) return;
  list_.erase(list_.begin() + index_);
  if (index_ >= BitmapListCount() && index_ > 0) --index_;
}

}  // namespace dw

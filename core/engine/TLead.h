#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// An imaging control: a list of pictures with a current item, and the
// display state that handlers read and set. Every picture handed in or out
// behaves as a copy; items and controls may share one picture, which is
// copied only when it is changed while shared (a video's repeated frames
// hold one picture).
class TLead {
 public:
  // The current picture; an empty Raster when the list is empty.
  const Raster& Bitmap() const;
  // The current picture to share; null when the list is empty.
  std::shared_ptr<const Raster> SharedBitmap() const;
  // Stores a copy: a control without pictures gets a one-item list, else the
  // current item is replaced. An empty picture removes the current item.
  void SetBitmap(const Raster& picture);
  // The same, sharing a picture that a control handed out (or one made with
  // std::make_shared<Raster>: a shared picture is changed in place once no
  // one else holds it).
  void SetBitmap(std::shared_ptr<const Raster> picture);
  // The current picture for in-place edits; it stays in the list.
  Raster* CurrentBitmap();

  bool HasBitmap() const { return !list_.empty(); }
  int BitmapListCount() const { return static_cast<int>(list_.size()); }
  int BitmapListIndex() const { return index_; }
  // Makes item i current; ignored when i is out of range.
  void SetBitmapListIndex(int i);
  // Inserts a copy before item `index`; -1 (or any index past the end) appends.
  // The current index keeps pointing at the same picture; an empty list makes
  // the new item current.
  void InsertBitmapListItem(int index, const Raster& picture);
  // The same, taking the picture itself: decoders hand over what they made.
  void InsertBitmapListItem(int index, Raster&& picture);
  // The same, sharing a picture as SetBitmap does.
  void InsertBitmapListItem(int index, std::shared_ptr<const Raster> picture);
  const Raster& BitmapListItem(int i) const { return *list_[static_cast<std::size_t>(i)]; }
  // Item i for changes; a shared picture is copied first.
  Raster& BitmapListItem(int i);
  // Replaces item i with a shared picture (null: an empty one).
  void SetBitmapListItem(int i, std::shared_ptr<const Raster> picture);
  // Item i to share with another item or control.
  std::shared_ptr<const Raster> SharedBitmapListItem(int i) const {
    return list_[static_cast<std::size_t>(i)];
  }
  // Removes every picture, and their own delays: the list assigned no pictures.
  void ClearBitmapList();
  // Removes the current item; the next one (or the new last) becomes current.
  void RemoveBitmap();

  // Display state.
  float PaintZoomFactor = 100.0F;
  float DstLeft = 0.0F;
  float DstTop = 0.0F;
  float DstWidth = 0.0F;
  float DstHeight = 0.0F;
  float DstClipLeft = 0.0F;
  float DstClipTop = 0.0F;
  float DstClipWidth = 0.0F;
  float DstClipHeight = 0.0F;
  // Milliseconds a frame stays shown when the list is a video; 0 when unknown.
  int BitmapDelay = 0;
  // Milliseconds each item stays shown, for a video whose frames keep time
  // of their own (an animated GIF, a variable-rate video); empty when every
  // frame takes BitmapDelay. Cleared with the list.
  std::vector<int> BitmapDelays;

 private:
  // Pictures are made here as non-const objects, so an unshared one may be
  // changed in place.
  Raster& Own(std::size_t i);

  std::vector<std::shared_ptr<const Raster>> list_;
  int index_ = 0;
};

}  // namespace dw

/*
 * Keeps an animation as two parallel lists, colour pictures and device frames, and applies each
 * edit to whichever of them it concerns. Recorded steps take their snapshot before the lists
 * change, so that Undo finds the state before the step; Insert, which Copy and Load go through,
 * drops the history instead. Text and drawn dots go into the device list alone, so ApplyToAll,
 * which rebuilds that list from the colour pictures, removes them. Load and Save pass frames
 * through a temporary list that the file control fills or writes.
 */
#include "edit/OutputFrames.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/Cfilectl.h"
#include "core/DitherMethods.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/ColorRes.h"
#include "core/engine/Motion.h"
#include "edit/BurnText.h"

namespace dw {

namespace {

// The writer takes a dot's level from the blue of its colour. Drawn in the
// greys of their own levels, the dots are written as their values whatever
// colour levels the panel has: a panel with two blue levels would otherwise
// save every dot black.
Raster WithLevelGreys(const Raster& frame) {
  // The greys go into a copy, so the device list keeps its tinted palette.
  Raster grey = frame;
  if (!grey.Indexed()) return grey;
  const std::vector<Rgb> levels = GreyPalette(grey.Bits());
  std::vector<Rgb>& palette = grey.Palette();
  const std::size_t entries = std::min(palette.size(), levels.size());
  std::copy_n(levels.begin(), entries, palette.begin());
  return grey;
}

}  // namespace

void OutputFrames::ChangeColorCode(BackgroundColorCode code, const ColorLevels& levels) {
  SetColorCode(code);
  // Without a current device frame only the code is stored.
  if (Raster* current = device_.CurrentBitmap()) {
    *current = ApplyBackgroundColor(*current, levels, code);
  }
}

const Raster& OutputFrames::DeviceFrameBefore(int index) const {
  static const Raster kNone;
  // An index equal to Count() is valid here: it asks for the reference of a frame about to be
  // appended.
  return index > 0 && index <= Count() ? device_.BitmapListItem(index - 1) : kNone;
}

void OutputFrames::Select(int index) {
  colour_.SetBitmapListIndex(index);
  device_.SetBitmapListIndex(index);
}

void OutputFrames::SelectDevice(int index) { device_.SetBitmapListIndex(index); }

int OutputFrames::InsertionPoint(InsertPosition position) const {
  return device_.BitmapListIndex() + (position == InsertPosition::kAfter ? 1 : 0);
}

OutputStatus OutputFrames::Insert(int at, Raster colour, Raster device) {
  // Checked before the history is cleared, so a refused insert costs no undo steps.
  if (Room() <= 0) return kOutputFull;
  history_.Clear();
  Changed();
  at = InsertIndex(at);
  colour_.InsertBitmapListItem(at, std::move(colour));
  device_.InsertBitmapListItem(at, std::move(device));
  Select(at);
  return kOutputOk;
}

OutputStatus OutputFrames::Copy(int from, int to) {
  if (from < 0 || from >= Count()) return kOutputNoFrame;
  // Insert takes its pictures by value, so both copies exist before the lists shift.
  return Insert(to, colour_.BitmapListItem(from), device_.BitmapListItem(from));
}

OutputStatus OutputFrames::Duplicate(int index) {
  if (!HasFrame(index)) return kOutputNoFrame;
  return InsertRecorded(index + 1, colour_.SharedBitmapListItem(index),
                        device_.SharedBitmapListItem(index), index);
}

OutputStatus OutputFrames::InsertBlank(int index) {
  if (!HasFrame(index)) return kOutputNoFrame;
  const Raster& device = Device().BitmapListItem(index);
  const Raster& colour = Colour().BitmapListItem(index);
  auto blankDevice = std::make_shared<Raster>(device.Width(), device.Height(), device.Bits());
  // The frame it follows may be tinted with the background colour already.
  blankDevice->Palette() = device.Palette();
  return InsertRecorded(index + 1,
                        std::make_shared<Raster>(colour.Width(), colour.Height(), colour.Bits()),
                        std::move(blankDevice), index);
}

OutputStatus OutputFrames::InsertRecorded(int at, std::shared_ptr<const Raster> colour,
                                          std::shared_ptr<const Raster> device, int shown) {
  if (Room() <= 0) return kOutputFull;
  // Taken after the room check, so a refused insert leaves no step, and before either list grows,
  // so the snapshot holds both at their old length.
  history_.AddListsSnapshot(colour_, device_, shown);
  Changed();
  // Both callers pass one past an existing frame, so `at` is at most Count() and needs no
  // InsertIndex.
  colour_.InsertBitmapListItem(at, std::move(colour));
  device_.InsertBitmapListItem(at, std::move(device));
  Select(at);
  return kOutputOk;
}

OutputStatus OutputFrames::Move(int index, int delta) {
  const int to = index + delta;
  if (!HasFrame(index) || !HasFrame(to)) return kOutputNoFrame;
  // Returning before the snapshot keeps a move by nothing from using up an undo step.
  if (delta == 0) return kOutputOk;
  history_.AddListsSnapshot(colour_, device_, index);
  Changed();
  for (TLead* list : {&colour_, &device_}) {
    // The shared pointer keeps the picture alive while the list lets go of it. Removal acts on the
    // current item, so `index` is selected first. `to` needs no correction for the gap: moving
    // frame 1 of five by 2 leaves four, and inserting at 3 puts it where frame 3 was.
    std::shared_ptr<const Raster> moved = list->SharedBitmapListItem(index);
    list->SetBitmapListIndex(index);
    list->RemoveBitmap();
    list->InsertBitmapListItem(to, std::move(moved));
  }
  Select(to);
  return kOutputOk;
}

OutputStatus OutputFrames::BeginDotEdit(int index) {
  if (!HasFrame(index)) return kOutputNoFrame;
  // Only the recording happens here; the revision rises when SetDeviceFrame puts in the drawn
  // frame.
  history_.AddDeviceFrameSnapshot(device_, index);
  dotEdited_ = true;
  return kOutputOk;
}

OutputStatus OutputFrames::SetDeviceFrame(int index, Raster frame) {
  if (!HasFrame(index)) return kOutputNoFrame;
  Changed();
  device_.SetBitmapListItem(index, std::make_shared<Raster>(std::move(frame)));
  return kOutputOk;
}

OutputStatus OutputFrames::Delete(int index) {
  if (index < 0 || index >= Count()) return kOutputNoFrame;
  history_.AddListsSnapshot(colour_, device_, index);
  Changed();
  for (TLead* list : {&colour_, &device_}) {
    list->SetBitmapListIndex(index);
    list->RemoveBitmap();
  }
  return kOutputOk;
}

void OutputFrames::Clear(int shown) {
  if (Count() == 0) return;
  history_.AddListsSnapshot(colour_, device_, shown);
  Changed();
  colour_.ClearBitmapList();
  device_.ClearBitmapList();
  dotEdited_ = false;
}

void OutputFrames::ApplyToAll(Effect effect, int strength, Dither dither) {
  // Noted before the snapshot and the loop, and set again at the end, so that each list keeps its
  // current item.
  const int colourIndex = colour_.BitmapListIndex();
  const int deviceIndex = device_.BitmapListIndex();
  history_.AddSnapshot(0, Count(), ColourList(&colour_), DeviceList(&device_));
  Changed();
  // Steady dithering follows the picture from the frame before, estimated on
  // the frames themselves: their sources are not kept.
  const bool inOrder = NeedsFrameBefore(dither);
  // The grey values of the previous effect result, filled at the end of each round; frame 0 has
  // none and takes a default Motion instead.
  GreyPlane before;
  for (int i = 0; i < Count(); ++i) {
    Raster result = ApplyEffect(colour_.BitmapListItem(i), effect, strength);
    if (inOrder) {
      GreyPlane values = ValuesOf(result);
      const std::optional<Motion> motion =
          i == 0 ? Motion() : EstimateMotion(before, values, result.Width(), result.Height());
      // Going in order, DeviceFrameBefore(i) is already the newly reduced frame. When no motion
      // could be estimated, an empty picture is passed, so the old dots are not used as a
      // reference.
      device_.BitmapListItem(i) =
          ReduceToDeviceLevels(result, dither, motion ? DeviceFrameBefore(i) : Raster(),
                               motion.value_or(Motion()));
      before = std::move(values);
    } else {
      device_.BitmapListItem(i) = ReduceToDeviceLevels(result, dither);
    }
    // Moved into the list last, because the reduction above still reads it.
    colour_.BitmapListItem(i) = std::move(result);
  }
  colour_.SetBitmapListIndex(colourIndex);
  device_.SetBitmapListIndex(deviceIndex);
  // Every device frame now comes from its colour frame, so no drawn dots are left.
  dotEdited_ = false;
}

std::optional<int> OutputFrames::Undo() {
  if (history_.Count() == 0) return std::nullopt;
  // The revision only rises, so undoing back to the saved state still counts as unsaved. With an
  // empty history it is left alone.
  Changed();
  return history_.UndoLast(ColourList(&colour_), DeviceList(&device_));
}

OutputStatus OutputFrames::InsertText(int index, const TextPictures& pictures, DotPosition at) {
  if (index < 0 || index >= Count()) return kOutputNoFrame;
  const int current = device_.BitmapListIndex();
  // The null colour list limits the snapshot to the device frame, the only one that text changes.
  history_.AddSnapshot(index, 1, ColourList(nullptr), DeviceList(&device_));
  Changed();
  device_.SetBitmapListIndex(current);
  Raster& frame = device_.BitmapListItem(index);
  frame = BurnText(frame, pictures, at);
  return kOutputOk;
}

void OutputFrames::InsertTextRange(int first, int last, const TextPictures& pictures,
                                   DotPosition at) {
  const int current = device_.BitmapListIndex();
  history_.AddSnapshot(0, Count(), ColourList(nullptr), DeviceList(&device_));
  Changed();
  device_.SetBitmapListIndex(current);
  // Turns the 1-based inclusive range into 0-based indices and clips it to the frames: 3..5 burns
  // indices 2, 3 and 4, or just 2 and 3 when there are four frames. A start after the end runs no
  // round.
  for (int i = std::max(first - 1, 0); i < std::min(last, Count()); ++i) {
    Raster& frame = device_.BitmapListItem(i);
    frame = BurnText(frame, pictures, at);
  }
}

OutputFrames::Loaded OutputFrames::Load(const std::filesystem::path& file, int at, int count,
                                        const ColorLevels& levels) {
  Loaded loaded{kDeviceFileOk, at};
  CustumFileControl control;
  control.SetFileName(file);
  TLead read;
  TLead scratch;
  // Reads into a separate list, so the animation is untouched until the whole read has succeeded.
  loaded.status = control.LoadFrames(read, scratch, std::min(count, Room()));
  if (loaded.status != kDeviceFileOk) return loaded;
  const auto code = static_cast<BackgroundColorCode>(control.ColorCode);
  const int taken = read.BitmapListCount();
  // Resolved once, so that the loop can count on from a real index: -1 with four frames becomes 4,
  // three loaded frames go to 4, 5 and 6, and `next` ends at 7.
  loaded.next = InsertIndex(at);
  for (int i = 0; i < taken; ++i, ++loaded.next) {
    const Raster& frame = read.BitmapListItem(i);
    Insert(loaded.next, ToRgb24(frame), ApplyBackgroundColor(frame, levels, code));
    // Set inside the loop, so a read that yields no frames leaves the code as it was.
    SetColorCode(code);
  }
  return loaded;
}

DeviceFileStatus OutputFrames::Save(const std::filesystem::path& file) const {
  CustumFileControl control;
  control.SetFileName(file);
  TLead written;
  for (int i = 0; i < Count(); ++i)
    written.InsertBitmapListItem(i, WithLevelGreys(device_.BitmapListItem(i)));
  written.SetBitmapListIndex(0);
  control.ColorCode = code_;
  // Being const, this leaves the saved revision alone; Unsaved() turns false only once MarkSaved
  // is called.
  return control.SaveFrames(written);
}

}  // namespace dw

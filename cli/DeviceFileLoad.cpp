/*
 * Reads a device file record by record through one open byte source, so each frame replaces the
 * one before it. Open must succeed before Next can read, and Check ends a successful pass by
 * rewinding. ShownDeviceFrames drives the same reader for a writer, so both share one read
 * position.
 */
#include "cli/DeviceFileLoad.h"

#include <algorithm>

#include "core/DeviceFileCheck.h"

namespace dw::cli {

DeviceFileStatus DeviceFileFrames::Failed(DeviceFileStatus status) {
  if (status != kDeviceFileOk) cause_ = DeviceFileStatusText(status);
  return status;
}

DeviceFileStatus DeviceFileFrames::Open(const std::filesystem::path& file) {
  const DeviceFileCheck check = CheckDeviceFile(file);
  kind_ = check.kind;
  count_ = check.frames;
  if (check.status != kDeviceFileOk) {
    cause_ = DeviceFileRefusalText(check.refusal);
    return check.status;
  }
  // Rewind reopens the file by the name held in control_, so the name must be set first.
  control_.SetFileName(file);
  return Rewind();
}

DeviceFileStatus DeviceFileFrames::Rewind() {
  if (kind_ == CustumFileControl::kNoDeviceFile) return Failed(kDeviceFileCannotOpen);
  source_ = std::make_unique<FileByteSource>();
  if (!source_->Open(control_.FileName())) return Failed(kDeviceFileCannotOpen);
  // A load of no frames checks the file's size and header and reads no
  // record.
  return Failed(control_.LoadFrames(*source_, list_, scratch_, 0));
}

DeviceFileStatus DeviceFileFrames::Next(Raster& frame, std::uint8_t& code) {
  if (!source_) return Failed(kDeviceFileCannotOpen);
  // The list is emptied before and after the read, so the new frame is item 0 and no copy lingers.
  list_.ClearBitmapList();
  const DeviceFileStatus status = control_.ReadFrame(*source_, list_, scratch_);
  if (status != kDeviceFileOk) return Failed(status);
  frame = list_.BitmapListItem(0);
  list_.ClearBitmapList();
  code = static_cast<std::uint8_t>(control_.ColorCode);
  return kDeviceFileOk;
}

DeviceFileStatus DeviceFileFrames::Check(int most) {
  largestWidth_ = 0;
  largestHeight_ = 0;
  Raster frame;
  std::uint8_t code = 0;
  for (int i = 0; i < std::min(most, count_); ++i) {
    if (const DeviceFileStatus status = Next(frame, code); status != kDeviceFileOk) return status;
    largestWidth_ = std::max(largestWidth_, frame.Width());
    largestHeight_ = std::max(largestHeight_, frame.Height());
  }
  return Rewind();
}

// Frames come only in order: after 0, 1 and 2, next_ is 3, so asking for 5 gives null, while
// asking for 0 rewinds.
const Raster* ShownDeviceFrames::Make(int i) {
  if (i == 0 && next_ != 0) {
    failed_ = file_.Rewind() != kDeviceFileOk;
    next_ = 0;
  }
  if (failed_ || i != next_) return nullptr;
  std::uint8_t code = 0;
  failed_ = file_.Next(read_, code) != kDeviceFileOk;
  if (failed_) return nullptr;
  ++next_;
  return &show_(read_, code);
}

}  // namespace dw::cli

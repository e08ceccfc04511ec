#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/ByteSink.h"
#include "core/ByteSource.h"
#include "core/DeviceFileStatus.h"
#include "core/engine/Raster.h"
#include "core/engine/TLead.h"

namespace dw {

// Reads and writes the device's files. A picture file (.qml) is one frame
// record; an animation file (.qma) is the header "qa" with the record count
// (two bytes, most significant first) followed by that many records. A
// record is a 9-byte header ("qm", header length, check byte, colour code,
// width - 1, height - 1, levels - 1, colour code) and rows of packed dot
// levels, each row starting on a new byte, every byte stored bit-inverted;
// the exclusive or of all bytes of a record is 0xFF.
//
// Every operation returns a DeviceFileStatus.
class CustumFileControl {
 public:
  static constexpr int kNoDeviceFile = 0;
  static constexpr int kPictureFile = 1;
  static constexpr int kAnimationFile = 2;

  // The largest frame side a record can describe.
  static constexpr int kMaxSide = 256;
  // The most bytes of a file's name before its extension.
  static constexpr std::size_t kBaseNameLimit = 122;
  // Length of the record header that is written and read.
  static constexpr int kRecordHeader = 9;

  // Gives every record of a save to a sink that passes the bytes on to the
  // file; tests put one in between to make writes fail part-way.
  using SinkFilter = std::function<std::unique_ptr<ByteSink>(ByteSink& file)>;

  // Size and depth of the frame last read or written.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Bits = 0;
  // Written into every record (low byte only); taken from each record read.
  std::int32_t ColorCode = 0;

  // Classifies the name by its extension, ignoring case: 1 for ".qml", 2 for
  // ".qma", else 0. Kinds 1 and 2 store the name, with a base name longer
  // than 122 bytes cut to its first 122, or fewer where the 122nd byte lies
  // inside a UTF-8 character; kind 0 leaves no usable name, so
  // loading and saving then give kDeviceFileCannotOpen without touching any
  // file.
  int SetFileName(const std::filesystem::path& name);
  const std::filesystem::path& FileName() const { return fileName_; }

  // How many frames the stored file holds, read from an animation file's
  // header; 0 when that cannot be told.
  int CountFrames() const;

  // As many frames as a file can hold: LoadFrames reads them all.
  static constexpr int kAllFrames = 65535;

  // Empties `list` and appends the first `most` frames of the stored file to
  // it, each an indexed picture of the record's depth with the greys
  // i * (255 / max) and the dot level as its index; the records after them
  // are not read. `scratch` is the work area in which each frame is made;
  // its current picture is released after every frame. After a failure the
  // list holds the frames read before the failing record.
  DeviceFileStatus LoadFrames(TLead& list, TLead& scratch, int most = kAllFrames);
  // The same, reading the bytes from `source` as a file of the stored kind.
  DeviceFileStatus LoadFrames(ByteSource& source, TLead& list, TLead& scratch,
                              int most = kAllFrames);

  // Writes the pictures of `list` to the stored file: the first picture for
  // a picture file, all of them for an animation file, each at the size and
  // depth of the list's current picture. The file is replaced only when all
  // of it has been written; after a failure the previous file is unchanged.
  DeviceFileStatus SaveFrames(const TLead& list);
  DeviceFileStatus SaveFrames(const TLead& list, const SinkFilter& filter);

  // Reads one record from `source` and appends its frame to `list`.
  DeviceFileStatus ReadFrame(ByteSource& source, TLead& list, TLead& scratch);
  // Writes `picture` as one record of Width x Height dots of Bits bits: each
  // dot's level is its blue component / (256 >> Bits).
  DeviceFileStatus WriteFrame(const Raster& picture, ByteSink& sink);

  // Length of the record last read or written.
  std::int32_t RecordSize() const { return recordSize_; }
  // The colour code of every frame the last load appended, in file order.
  const std::vector<std::uint8_t>& FrameCodes() const { return frameCodes_; }

 private:
  int kind_ = kNoDeviceFile;
  std::filesystem::path fileName_;
  std::int32_t recordSize_ = 0;
  std::vector<std::uint8_t> frameCodes_;
};

}  // namespace dw

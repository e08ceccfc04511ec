/*
 * Adds orientation tags to existing image files. For a JPEG, a small TIFF structure is built from
 * nothing and inserted as an APP1 segment behind the start marker; for a TIFF, the first directory
 * is copied with one more entry to the end of the file and the header is pointed at it. Both use
 * Writer, which appends numbers in a chosen byte order and can fill in offsets afterwards.
 */
#include "tests/support/ExifFixture.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "input/decode/LittleEndian.h"

namespace dw::test {

namespace {

constexpr std::uint16_t kAscii = 2;
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kRational = 5;

class Writer {
 public:
  explicit Writer(bool bigEndian) : big_(bigEndian) {}

  // Appends the low `size` bytes of the value: 0x0112 in two bytes gives 01 12 in big-endian order
  // and 12 01 in little-endian.
  void Put(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      const int shift = 8 * (big_ ? size - 1 - i : i);
      bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  }
  void Put(const std::string& text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  // A directory entry whose value fits in its four bytes.
  void Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value,
             int valueSize) {
    Put(tag, 2);
    Put(type, 2);
    Put(count, 4);
    Put(value, valueSize);
    // Short values sit at the start of the four-byte field in either byte order, so the padding
    // comes after them: a big-endian SHORT 6 is 00 06 00 00.
    Put(0, 4 - valueSize);
  }
  // Overwrites four bytes already written, for offsets that were put down as zero.
  void Set(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      bytes_[at + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(value >> (8 * (big_ ? 3 - i : i)));
    }
  }
  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  bool big_;
  std::vector<std::uint8_t> bytes_;
};

// The TIFF structure of the EXIF block; values that do not fit in an entry
// follow the directories, at offsets filled in once they are known.
std::vector<std::uint8_t> ExifTiff(int orientation, bool bigEndian, ExifNumber number) {
  Writer w(bigEndian);
  w.Put(bigEndian ? "MM" : "II");
  w.Put(42, 2);
  // The first directory starts right behind this eight-byte header.
  w.Put(8, 4);
  const std::string make = "PhoneMaker";
  const std::string model = "Model 7";
  // Must equal the number of entries written below, which TIFF wants in ascending tag order.
  w.Put(6, 2);
  // The value field lies 8 bytes into an entry, after tag, type and count. The first entry starts
  // at 10, so this is 18.
  const std::size_t makeAt = w.Size() + 8;
  w.Entry(0x010F, kAscii, static_cast<std::uint32_t>(make.size() + 1), 0, 4);
  const std::size_t modelAt = w.Size() + 8;
  w.Entry(0x0110, kAscii, static_cast<std::uint32_t>(model.size() + 1), 0, 4);
  if (number == ExifNumber::kLong) {
    w.Entry(0x0112, kLong, 1, static_cast<std::uint32_t>(orientation), 4);
  } else {
    w.Entry(0x0112, kShort, 1, static_cast<std::uint32_t>(orientation), 2);
  }
  const std::size_t xAt = w.Size() + 8;
  w.Entry(0x011A, kRational, 1, 0, 4);
  w.Entry(0x0128, kShort, 1, 2, 2);
  const std::size_t exifAt = w.Size() + 8;
  w.Entry(0x8769, kLong, 1, 0, 4);
  w.Put(0, 4);  // no next directory

  // Offsets count from the start of the TIFF structure, not of the JPEG. The EXIF directory lands
  // at 10 + 6 * 12 + 4 = 86.
  w.Set(exifAt, static_cast<std::uint32_t>(w.Size()));
  const std::string when = "2026:12:21 07:00:00";
  w.Put(1, 2);
  const std::size_t whenAt = w.Size() + 8;
  w.Entry(0x9003, kAscii, static_cast<std::uint32_t>(when.size() + 1), 0, 4);
  w.Put(0, 4);

  w.Set(makeAt, static_cast<std::uint32_t>(w.Size()));
  w.Put(make);
  w.Put(0, 1);
  w.Set(modelAt, static_cast<std::uint32_t>(w.Size()));
  w.Put(model);
  w.Put(0, 1);
  w.Set(xAt, static_cast<std::uint32_t>(w.Size()));
  // The resolution is a fraction, 72 / 1, with the numerator first.
  w.Put(72, 4);
  w.Put(1, 4);
  w.Set(whenAt, static_cast<std::uint32_t>(w.Size()));
  w.Put(when);
  w.Put(0, 1);
  return w.Bytes();
}

}  // namespace

std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& jpeg,
                                              int orientation, bool bigEndian, ExifNumber number) {
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) {
    throw std::invalid_argument("WithExifOrientation: not a JPEG");
  }
  const std::vector<std::uint8_t> tiff = ExifTiff(orientation, bigEndian, number);
  // The segment length counts its own two bytes and the six of the Exif signature, but not the
  // marker.
  const std::size_t length = 2 + 6 + tiff.size();
  std::vector<std::uint8_t> out{0xFF,
                                0xD8,
                                0xFF,
                                0xE1,
                                static_cast<std::uint8_t>(length >> 8),
                                static_cast<std::uint8_t>(length)};
  for (char c : std::string("Exif", 4)) out.push_back(static_cast<std::uint8_t>(c));
  out.push_back(0);
  out.push_back(0);
  out.insert(out.end(), tiff.begin(), tiff.end());
  // The start marker was already written, so the original's two bytes are left out.
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

std::vector<std::uint8_t> WithTiffOrientation(const std::vector<std::uint8_t>& tiff,
                                              int orientation) {
  if (tiff.size() < 8 || tiff[0] != 'I' || tiff[1] != 'I') {
    throw std::invalid_argument("WithTiffOrientation: not a little-endian TIFF");
  }
  const std::uint32_t directory = Le32(tiff.data() + 4);
  const std::uint16_t count = Le16(tiff.data() + directory);
  std::vector<std::array<std::uint8_t, 12>> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Entries are copied unread. The offsets in them count from the start of the file and stay
    // right because the old bytes do not move.
    std::copy_n(tiff.begin() + directory + 2 + 12 * i, 12, entries[i].begin());
  }
  Writer orientationEntry(false);
  orientationEntry.Entry(0x0112, kShort, 1, static_cast<std::uint32_t>(orientation), 2);
  std::array<std::uint8_t, 12> added{};
  std::copy_n(orientationEntry.Bytes().begin(), 12, added.begin());
  entries.push_back(added);
  // Directories must be sorted by tag. An orientation entry already present is kept and comes
  // before the added one, as the sort is stable.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return Le16(a.data()) < Le16(b.data()); });

  std::vector<std::uint8_t> out = tiff;
  // Directories must begin at an even offset: a file of 101 bytes is padded to 102.
  const auto moved = static_cast<std::uint32_t>(out.size() + out.size() % 2);
  out.resize(moved);
  Writer w(false);
  w.Put(static_cast<std::uint32_t>(entries.size()), 2);
  for (const auto& entry : entries) {
    for (std::uint8_t b : entry) w.Put(b, 1);
  }
  // Keeps the link to the next directory, so further pages stay reachable.
  w.Put(Le32(tiff.data() + directory + 2 + 12 * count), 4);
  out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
  // Points the header at the new directory; the old one stays in the file unreferenced.
  for (int i = 0; i < 4; ++i)
    out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(moved >> (8 * i));
  return out;
}

}  // namespace dw::test

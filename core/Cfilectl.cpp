#include "core/Cfilectl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/AtomicFile.h"
#include "core/FileByteSource.h"

namespace dw {

namespace {

constexpr std::size_t kFileHeader = 4;

bool DepthStorable(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

bool SizeStorable(int width, int height) {
  return width >= 1 && height >= 1 && width <= CustumFileControl::kMaxSide &&
         height <= CustumFileControl::kMaxSide;
}

// Bytes of one row of dots: each row starts on a new byte.
int RowLength(int width, int bits) { return (width * bits + 7) / 8; }

// The smallest depth whose levels cover `levels` (1..256).
int DepthForLevels(int levels) {
  int bits = 0;
  while ((1 << bits) < levels) ++bits;
  return bits;
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  return std::equal(a.begin(), a.end(), b, b + std::strlen(b), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == y;
  });
}

std::uint8_t XorOf(const std::uint8_t* data, std::size_t size) {
  // Eight bytes at a time; the lanes fold into one byte at the end.
  std::uint64_t wide = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    wide ^= word;
  }
  for (; i < size; ++i) wide ^= data[i];
  std::uint8_t x = 0;
  for (int shift = 0; shift < 64; shift += 8) x ^= static_cast<std::uint8_t>(wide >> shift);
  return x;
}

// For every stored byte, the levels of the dots packed in it, first dot
// first; stored bytes are bit-inverted.
template <int Bits>
constexpr auto MakeUnpackTable() {
  constexpr int kPerByte = 8 / Bits;
  constexpr int kMax = (1 << Bits) - 1;
  std::array<std::array<std::uint8_t, kPerByte>, 256> table{};
  for (int stored = 0; stored < 256; ++stored) {
    const int packed = ~stored & 0xFF;
    for (int i = 0; i < kPerByte; ++i) {
      table[stored][i] = static_cast<std::uint8_t>((packed >> (8 - Bits * (i + 1))) & kMax);
    }
  }
  return table;
}

template <int Bits>
constexpr auto kUnpackTable = MakeUnpackTable<Bits>();

template <int Bits>
void UnpackRow(const std::uint8_t* stored, int width, std::uint8_t* levels) {
  constexpr int kPerByte = 8 / Bits;
  const auto& table = kUnpackTable<Bits>;
  int x = 0;
  for (; x + kPerByte <= width; x += kPerByte) {
    std::memcpy(levels + x, table[*stored++].data(), kPerByte);
  }
  if (x < width) std::memcpy(levels + x, table[*stored].data(), width - x);
}

void UnpackRowOfDepth(int bits, const std::uint8_t* stored, int width, std::uint8_t* levels) {
  switch (bits) {
    case 1:
      return UnpackRow<1>(stored, width, levels);
    case 2:
      return UnpackRow<2>(stored, width, levels);
    case 4:
      return UnpackRow<4>(stored, width, levels);
    default:
      return UnpackRow<8>(stored, width, levels);
  }
}

// Packs rows of a picture at `Bits` bits a dot. A dot's level is the blue
// component of its colour / (256 >> Bits); the blue byte of a colour
// picture, or the palette index of an indexed one, is the key that one
// table per position in the byte turns into the level already shifted to
// its bits. Levels go first dot highest, and every byte is stored inverted.
template <int Bits>
class RowPacker {
 public:
  explicit RowPacker(const Raster& picture) {
    std::array<std::uint8_t, 256> level{};
    if (picture.Indexed()) {
      // Indices past the palette show black, as the engine draws them.
      const std::vector<Rgb>& palette = picture.Palette();
      for (std::size_t i = 0; i < palette.size() && i < level.size(); ++i) {
        level[i] = static_cast<std::uint8_t>(palette[i].b >> (8 - Bits));
      }
    } else {
      for (std::size_t i = 0; i < level.size(); ++i) {
        level[i] = static_cast<std::uint8_t>(i >> (8 - Bits));
      }
    }
    for (int j = 0; j < kPerByte; ++j) {
      for (std::size_t i = 0; i < level.size(); ++i) {
        shifted_[j][i] = static_cast<std::uint8_t>(level[i] << (8 - Bits * (j + 1)));
      }
    }
  }

  // Packs one row of `rowLength` bytes from the keys of its first `inside`
  // dots, `Stride` bytes apart; the dots after them are black, so the spare
  // bits of a row's last byte end up set.
  template <int Stride>
  void Pack(const std::uint8_t* keys, int inside, int rowLength, std::uint8_t* stored) const {
    const int whole = inside / kPerByte;
    for (int i = 0; i < whole; ++i) {
      stored[i] = Whole<Stride>(keys + i * kPerByte * Stride, std::make_index_sequence<kPerByte>());
    }
    for (int i = whole; i < rowLength; ++i) {
      unsigned packed = 0;
      for (int j = 0; j < kPerByte; ++j) {
        const int x = i * kPerByte + j;
        if (x < inside) packed |= shifted_[j][keys[x * Stride]];
      }
      stored[i] = static_cast<std::uint8_t>(~packed);
    }
  }

 private:
  static constexpr int kPerByte = 8 / Bits;

  template <int Stride, std::size_t... Dot>
  std::uint8_t Whole(const std::uint8_t* keys, std::index_sequence<Dot...>) const {
    return static_cast<std::uint8_t>(~(shifted_[Dot][keys[Dot * Stride]] | ...));
  }

  std::array<std::array<std::uint8_t, 256>, kPerByte> shifted_{};
};

// The dot data of a record: `height` rows of `width` dots from `picture`,
// cut to that size or padded with black.
template <int Bits>
void PackDots(const Raster& picture, int width, int height, std::uint8_t* stored) {
  const RowPacker<Bits> packer(picture);
  const int rowLength = RowLength(width, Bits);
  const int inside = std::min(width, picture.Width());
  for (int y = 0; y < height; ++y, stored += rowLength) {
    if (y >= picture.Height()) {
      packer.template Pack<1>(nullptr, 0, rowLength, stored);
    } else if (picture.Indexed()) {
      packer.template Pack<1>(picture.Row(y), inside, rowLength, stored);
    } else {
      // The blue byte of the first dot.
      packer.template Pack<3>(picture.Row(y) + 2, inside, rowLength, stored);
    }
  }
}

void PackDotsOfDepth(int bits, const Raster& picture, int width, int height, std::uint8_t* stored) {
  switch (bits) {
    case 1:
      return PackDots<1>(picture, width, height, stored);
    case 2:
      return PackDots<2>(picture, width, height, stored);
    case 4:
      return PackDots<4>(picture, width, height, stored);
    default:
      return PackDots<8>(picture, width, height, stored);
  }
}

// Appends `size` bytes of `source` to `bytes` as they arrive, so that a
// record claiming more than the file holds takes no more memory than the
// file. False when the source ends first.
bool ReadAppending(ByteSource& source, std::size_t size, std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kStep = 4096;
  while (size > 0) {
    const std::size_t step = std::min(size, kStep);
    const std::size_t at = bytes.size();
    bytes.resize(at + step);
    if (source.Read(bytes.data() + at, step) != step) return false;
    size -= step;
  }
  return true;
}

// The longest start of `text` of at most `limit` bytes that ends between
// two UTF-8 characters: a character is never cut (it has at most three
// continuation bytes; a longer run is no UTF-8 and is cut where it falls).
std::size_t CutLength(const std::string& text, std::size_t limit) {
  constexpr int kMostContinuations = 3;
  const auto continues = [&](std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  std::size_t cut = limit;
  for (int i = 0; i < kMostContinuations && cut > 0 && continues(cut); ++i) --cut;
  return continues(cut) ? limit : cut;
}

}  // namespace

int CustumFileControl::SetFileName(const std::filesystem::path& name) {
  const std::string& full = name.native();
  const std::size_t slash = full.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = full.rfind('.');
  if (dot == std::string::npos || dot < nameStart) dot = full.size();
  const std::string folder = full.substr(0, nameStart);
  std::string base = full.substr(nameStart, dot - nameStart);
  const std::string extension = full.substr(dot);
  if (base.size() > kBaseNameLimit) base.resize(CutLength(base, kBaseNameLimit));

  if (EqualsIgnoringCase(extension, ".qml")) {
    kind_ = kPictureFile;
  } else if (EqualsIgnoringCase(extension, ".qma")) {
    kind_ = kAnimationFile;
  } else {
    kind_ = kNoDeviceFile;
    fileName_.clear();
    return kind_;
  }
  fileName_ = folder + base + extension;
  return kind_;
}

int CustumFileControl::CountFrames() const {
  if (kind_ == kPictureFile) return 1;
  if (kind_ != kAnimationFile) return 0;
  FileByteSource file;
  std::uint8_t header[kFileHeader];
  if (!file.Open(fileName_) || file.Read(header, kFileHeader) != kFileHeader) return 0;
  if (header[0] != 'q' || header[1] != 'a') return 0;
  return header[2] << 8 | header[3];
}

DeviceFileStatus CustumFileControl::LoadFrames(TLead& list, TLead& scratch, int most) {
  FileByteSource file;
  if (kind_ == kNoDeviceFile || !file.Open(fileName_)) {
    list.ClearBitmapList();
    frameCodes_.clear();
    return kDeviceFileCannotOpen;
  }
  return LoadFrames(file, list, scratch, most);
}

DeviceFileStatus CustumFileControl::LoadFrames(ByteSource& source, TLead& list, TLead& scratch,
                                               int most) {
  list.ClearBitmapList();
  frameCodes_.clear();
  if (kind_ == kNoDeviceFile) return kDeviceFileCannotOpen;
  if (!source.Size()) return kDeviceFileSizeUnknown;
  int count = 1;
  if (kind_ == kAnimationFile) {
    std::uint8_t header[kFileHeader];
    if (source.Read(header, kFileHeader) != kFileHeader || header[0] != 'q' || header[1] != 'a') {
      return kDeviceFileDamaged;
    }
    count = header[2] << 8 | header[3];
  }
  count = std::min(count, std::max(most, 0));
  for (int i = 0; i < count; ++i) {
    if (const DeviceFileStatus status = ReadFrame(source, list, scratch); status != kDeviceFileOk)
      return status;
  }
  return kDeviceFileOk;
}

DeviceFileStatus CustumFileControl::ReadFrame(ByteSource& source, TLead& list, TLead& scratch) {
  std::uint8_t header[kRecordHeader];
  if (source.Read(header, kRecordHeader) != kRecordHeader) return kDeviceFileDamaged;
  if (header[0] != 'q' || header[1] != 'm' || header[2] < kRecordHeader) return kDeviceFileDamaged;
  Width = header[5] + 1;
  Height = header[6] + 1;
  Bits = DepthForLevels(header[7] + 1);
  ColorCode = header[8];
  if (!DepthStorable(Bits)) return kDeviceFileUnstorable;

  // The sizes come from single bytes, so a record is at most 9 + 256 * 256
  // bytes. The dots start where the header length says; a record that
  // claims a longer header still holds only 9 header bytes, and dots past
  // its end read as black.
  const int rowLength = RowLength(Width, Bits);
  const std::size_t dataSize = static_cast<std::size_t>(Height) * rowLength;
  recordSize_ = static_cast<std::int32_t>(kRecordHeader + dataSize);
  std::vector<std::uint8_t> record(header, header + kRecordHeader);
  if (!ReadAppending(source, dataSize, record)) return kDeviceFileDamaged;
  record.resize(header[2] + dataSize, 0xFF);
  if (XorOf(record.data(), static_cast<std::size_t>(recordSize_)) != 0xFF)
    return kDeviceFileBadCheck;

  scratch.SetBitmap(Raster(Width, Height, Bits));
  Raster& frame = *scratch.CurrentBitmap();
  const std::uint8_t* stored = record.data() + header[2];
  for (int y = 0; y < Height; ++y, stored += rowLength) {
    UnpackRowOfDepth(Bits, stored, Width, frame.Row(y));
  }
  list.InsertBitmapListItem(-1, frame);
  frameCodes_.push_back(header[8]);
  scratch.SetBitmap(Raster());
  return kDeviceFileOk;
}

DeviceFileStatus CustumFileControl::SaveFrames(const TLead& list) {
  return SaveFrames(list, nullptr);
}

DeviceFileStatus CustumFileControl::SaveFrames(const TLead& list, const SinkFilter& filter) {
  if (kind_ == kNoDeviceFile) return kDeviceFileCannotOpen;
  const int count = kind_ == kPictureFile ? 1 : list.BitmapListCount();
  AtomicFile file;
  if (!file.Open(fileName_)) return kDeviceFileCannotOpen;
  const std::unique_ptr<ByteSink> filtered = filter ? filter(file) : nullptr;
  ByteSink& sink = filtered ? *filtered : file;

  if (kind_ == kAnimationFile) {
    const std::uint8_t header[kFileHeader] = {'q', 'a', static_cast<std::uint8_t>(count >> 8),
                                              static_cast<std::uint8_t>(count)};
    if (sink.Write(header, kFileHeader) != kFileHeader) return kDeviceFileShortWrite;
  }
  const Raster& current = list.Bitmap();
  Width = current.Width();
  Height = current.Height();
  Bits = current.Bits();
  if (!DepthStorable(Bits) || !SizeStorable(Width, Height)) return kDeviceFileUnstorable;
  for (int i = 0; i < count; ++i) {
    if (const DeviceFileStatus status = WriteFrame(list.BitmapListItem(i), sink);
        status != kDeviceFileOk)
      return status;
  }
  return file.Commit() ? kDeviceFileOk : kDeviceFileShortWrite;
}

DeviceFileStatus CustumFileControl::WriteFrame(const Raster& picture, ByteSink& sink) {
  if (!DepthStorable(Bits) || !SizeStorable(Width, Height)) return kDeviceFileUnstorable;
  const int rowLength = RowLength(Width, Bits);
  recordSize_ = kRecordHeader + Height * rowLength;
  std::vector<std::uint8_t> record(static_cast<std::size_t>(recordSize_));
  const auto code = static_cast<std::uint8_t>(ColorCode);
  const std::uint8_t header[kRecordHeader] = {'q',
                                              'm',
                                              kRecordHeader,
                                              0,
                                              code,
                                              static_cast<std::uint8_t>(Width - 1),
                                              static_cast<std::uint8_t>(Height - 1),
                                              static_cast<std::uint8_t>((1 << Bits) - 1),
                                              code};
  std::memcpy(record.data(), header, kRecordHeader);

  PackDotsOfDepth(Bits, picture, Width, Height, record.data() + kRecordHeader);
  record[3] = static_cast<std::uint8_t>(~XorOf(record.data(), record.size()));
  return sink.Write(record.data(), record.size()) == record.size() ? kDeviceFileOk
                                                                   : kDeviceFileShortWrite;
}

}  // namespace dw

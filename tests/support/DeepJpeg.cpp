#include "tests/support/DeepJpeg.h"

#include <cstdlib>

namespace dw::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void Segment(Bytes& out, std::uint8_t marker, const Bytes& body) {
  out.push_back(0xFF);
  out.push_back(marker);
  Put16(out, static_cast<int>(body.size()) + 2);
  out.insert(out.end(), body.begin(), body.end());
}

// Entropy-coded bits, most significant first, a zero stuffed after 0xFF.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out) {}
  void Put(unsigned bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      byte_ = static_cast<std::uint8_t>(byte_ << 1 | ((bits >> i) & 1));
      if (++filled_ == 8) Flush();
    }
  }
  // Pads the last byte with ones, as the standard asks.
  void Finish() {
    while (filled_ != 0) Put(1, 1);
  }

 private:
  void Flush() {
    out_.push_back(byte_);
    if (byte_ == 0xFF) out_.push_back(0);
    byte_ = 0;
    filled_ = 0;
  }
  Bytes& out_;
  std::uint8_t byte_ = 0;
  int filled_ = 0;
};

}  // namespace

std::vector<std::uint8_t> MakeTwelveBitGreyJpeg(int blocksWide, const std::vector<int>& levels) {
  const int blocksHigh = static_cast<int>(levels.size()) / blocksWide;
  const int width = blocksWide * 8;
  const int height = blocksHigh * 8;
  Bytes out{0xFF, 0xD8};
  // Table 0 of 8-bit entries, all 8: the coded DC is the level less 2048.
  Bytes quantisers(65, 8);
  quantisers[0] = 0;
  Segment(out, 0xDB, quantisers);
  Segment(out, 0xC1,
          {12, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
           static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
  // DC categories 0 to 14 in 4 bits (0000 to 1110), 15 in 5 bits (11110);
  // AC only the end of block, in 1 bit (0).
  Segment(out, 0xC4, {0x00, 0, 0, 0, 15, 1, 0, 0, 0, 0, 0,  0,  0,  0,  0,  0,  0,
                      0,    1, 2, 3, 4,  5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0x10,
                      1,    0, 0, 0, 0,  0, 0, 0, 0, 0, 0,  0,  0,  0,  0,  0,  0x00});
  Segment(out, 0xDA, {1, 1, 0x00, 0, 63, 0});
  BitWriter bits(out);
  int previous = 0;
  for (const int level : levels) {
    const int dc = level - 2048;
    const int difference = dc - previous;
    previous = dc;
    int category = 0;
    while ((std::abs(difference) >> category) != 0) ++category;
    if (category < 15) {
      bits.Put(static_cast<unsigned>(category), 4);
    } else {
      bits.Put(0x1E, 5);
    }
    const int value = difference < 0 ? difference + (1 << category) - 1 : difference;
    bits.Put(static_cast<unsigned>(value), category);
    bits.Put(0, 1);
  }
  bits.Finish();
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

}  // namespace dw::test

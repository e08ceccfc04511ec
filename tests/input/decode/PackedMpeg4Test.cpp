/*
 * Checks how packed MPEG-4 streams are told from others by the DivX text in their user data. Each
 * case pairs a compression code and a text with the expected answer. One test body builds the
 * stream bytes and asks twice: with the text in the first frame, then with it in the setup bytes
 * behind a 40-byte header.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "input/decode/PackedMpeg4.h"
#include "input/decode/RiffChunk.h"

namespace dw {
namespace {

struct PackedCase {
  const char* name;
  std::uint32_t compression;
  std::string userData;
  bool packed;
};

void PrintTo(const PackedCase& c, std::ostream* os) { *os << c.name; }

class PackedMpeg4Test : public testing::TestWithParam<PackedCase> {};

// The user data after its start code, behind a visual object sequence
// header, as the first frame or the stream's setup carries it.
std::vector<std::uint8_t> WithUserData(const std::string& text) {
  // The start code after the text ends the user data, so a final p is followed by more stream
  // bytes and not by the end of the buffer.
  std::vector<std::uint8_t> bytes = {0, 0, 1, 0xB0, 0xF5, 0, 0, 1, 0xB2};
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.insert(bytes.end(), {0, 0, 1, 0xB6, 0x10});
  return bytes;
}

TEST_P(PackedMpeg4Test, TheDivXUserDataTells) {
  const PackedCase& c = GetParam();
  BitmapInfoHeader header;
  header.biSize = 40;
  header.biCompression = c.compression;
  const std::vector<std::uint8_t> plain(40, 0);
  std::vector<std::uint8_t> withSetup = plain;
  const std::vector<std::uint8_t> userData = WithUserData(c.userData);
  withSetup.insert(withSetup.end(), userData.begin(), userData.end());
  EXPECT_EQ(IsPackedMpeg4(header, 0, plain, userData), c.packed) << "in the first frame";
  EXPECT_EQ(IsPackedMpeg4(header, 0, withSetup, {}), c.packed) << "in the setup";
}

// The text alone does not decide: DivX503b1393p counts under XVID but not under H264. Without the
// final p, or without the digits after the b, the answer is no.
INSTANTIATE_TEST_SUITE_P(
    UserData, PackedMpeg4Test,
    testing::Values(PackedCase{"Xvid", FourCc("XVID"), "DivX503b1393p", true},
                    PackedCase{"DivX5", FourCc("DX50"), "DivX501Build413p", true},
                    PackedCase{"NotPacked", FourCc("DIVX"), "DivX503b1393", false},
                    PackedCase{"XvidOwnTag", FourCc("XVID"), "XviD0069", false},
                    PackedCase{"NoBuildNumber", FourCc("XVID"), "DivX503bp", false},
                    PackedCase{"NotMpeg4", FourCc("H264"), "DivX503b1393p", false}),
    [](const testing::TestParamInfo<PackedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dw

/*
 * Writes small BMP and AVI inputs for the window's tests, and reads back the grey level the window
 * shows. Each writer fills a fixture layout, has the fixture build the bytes, stores them under
 * the given folder and returns the full path, ready to be opened.
 */
#include "tests/support/ui/InputFiles.h"

#include <string>
#include <vector>

#include "core/ui/LeadView.h"
#include "input/ui/InputPage.h"
#include "tests/support/AviFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/ui/Child.h"
#include "tests/support/ui/WindowFixture.h"

namespace dw {

std::filesystem::path WriteGreyBmp(const std::filesystem::path& folder, const char* name, int width,
                                   int height, std::uint8_t level) {
  test::BmpLayout layout;
  layout.width = width;
  layout.height = height;
  // The multiplication repeats the level in all three colour bytes: 0x80 becomes 0x808080.
  layout.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                       level * 0x010101U);
  const std::vector<std::uint8_t> bytes = test::MakeBmp(layout);
  const std::filesystem::path file = folder / name;
  WriteBytes(file, std::string(bytes.begin(), bytes.end()));
  return file;
}

std::filesystem::path WriteGreyAvi(const std::filesystem::path& folder, const char* name,
                                   int frames, std::uint32_t rate) {
  test::AviStreamLayout stream = test::VideoStream(static_cast<std::size_t>(frames));
  // Replaces the rate the fixture chose, so it must be set before the file is built.
  stream.rate = rate;
  const std::vector<std::uint8_t> bytes = test::MakeAvi({.streams = {stream}}).bytes;
  const std::filesystem::path file = folder / name;
  WriteBytes(file, std::string(bytes.begin(), bytes.end()));
  return file;
}

std::filesystem::path WriteCoordinateBmp(const std::filesystem::path& folder, const char* name,
                                         int width, int height) {
  test::BmpLayout layout;
  layout.width = width;
  layout.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each pixel tells its own position, repeating every 256 pixels: (300, 5) gives 44, 5 and
      // 100, or 0x2C0564.
      layout.pixels.push_back(static_cast<std::uint32_t>(x % 256) << 16 |
                              static_cast<std::uint32_t>(y % 256) << 8 | 100U);
    }
  }
  const std::vector<std::uint8_t> bytes = test::MakeBmp(layout);
  const std::filesystem::path file = folder / name;
  WriteBytes(file, std::string(bytes.begin(), bytes.end()));
  return file;
}

int ShownGrey(const TForm1& window) {
  const Raster& shown = Child<LeadView>(window, "LeadIn")->Lead().Bitmap();
  // No channel value is negative, so -1 cannot be mistaken for a shown level.
  if (shown.Empty()) return -1;
  // Reads only the red channel of the centre pixel, which stands for the level as long as the
  // picture is grey.
  return shown.At(shown.Width() / 2, shown.Height() / 2).r;
}

}  // namespace dw

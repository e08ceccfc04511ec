// Draws the program's icon into a folder: dotwright.svg and dotwright-N.png
// for each size N given.

#include <png.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/icon/IconDrawing.h"

namespace {

// Expects side * side * 4 bytes in the layout IconPixels returns; the format and the row stride of
// side * 4 bytes both rest on it.
bool WriteRgbaPng(const std::filesystem::path& file, const std::vector<std::uint8_t>& pixels,
                  int side) {
  // libpng's simplified API needs the structure zeroed before its version is set.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), side * 4, nullptr) != 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // The error is not examined here; if the folder is unusable, opening the SVG below fails and is
  // reported there.
  std::filesystem::create_directories(folder, error);
  const std::vector<dw::icon::IconShape> shapes = dw::icon::IconShapes();
  const std::filesystem::path svg = folder / "dotwright.svg";
  std::ofstream out(svg);
  out << dw::icon::IconSvg(shapes);
  // Closing first flushes the buffer, so the check also catches a failed last write as well as a
  // failed open.
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: %s cannot be written\n", argv[0], svg.c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string_view text = argv[i];
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    // The whole argument must be consumed, so "64x" is refused, and the upper limit bounds the
    // picture at 4 MiB. Sizes are handled in turn, so files written before a bad one remain.
    if (error != std::errc{} || end != text.data() + text.size() || side < 1 || side > 1024) {
      std::fprintf(stderr, "%s: a size is a number from 1 to 1024\n", argv[0]);
      return 2;
    }
    // Uses the argument as typed: "064" draws 64 pixels but is named dotwright-064.png.
    const std::filesystem::path file = folder / ("dotwright-" + std::string(text) + ".png");
    if (!WriteRgbaPng(file, dw::icon::IconPixels(shapes, side), side)) {
      std::fprintf(stderr, "%s: %s cannot be written\n", argv[0], file.c_str());
      return 1;
    }
  }
  return 0;
}

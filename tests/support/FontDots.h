#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dw::test {

// The Debian package fonts-misaki (scripts/packages.txt) installs it.
inline const std::filesystem::path kMisakiGothicFile =
    "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";

// Dots as rows of '#' (ink) and '.', cut to the box of the ink; none for no
// ink.
using DotRows = std::vector<std::string>;

// The dots of `lit` over a picture of `width` x `height`, cut to their box.
DotRows CutToInk(int width, int height, const std::function<bool(int x, int y)>& lit);

// One line of UTF-8 `text` as FreeType draws the font file's glyphs in one
// colour at `pixels` a line, each glyph at the pen advanced by the ones
// before; empty when the file does not load.
DotRows FreetypeLine(const std::filesystem::path& fontFile, int pixels, std::string_view text);

}  // namespace dw::test

// Draws the shipped pictures of the device's front panel as 24-bit Windows
// bitmaps: a body with a bevel, a recessed display window and buttons
// around it. The info and view rectangles of each picture are those of its
// panel definition in data/, so both pictures stay in step with them.
//
//   make_panel_pictures OUTDIR   writes OUTDIR/Panel.bmp and OUTDIR/PanelWide.bmp

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

struct Colour {
  int r, g, b;
};

struct Box {
  int left, top, right, bottom;  // inclusive, as in a panel definition
};

class Picture {
 public:
  Picture(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
  }

  void Fill(const Box& box, Colour c) {
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) Set(x, y, c);
    }
  }

  void Disc(double cx, double cy, double radius, Colour inner, Colour outer) {
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius) + 1; ++y) {
      for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius) + 1; ++x) {
        const double d = std::hypot(x - cx, y - cy) / radius;
        if (d > 1.0) continue;
        // Lit from the top left.
        const double t = std::clamp(0.5 + ((x - cx) + (y - cy)) / (2.8 * radius), 0.0, 1.0);
        Set(x, y, Mix(inner, outer, t));
      }
    }
  }

  // Rows bottom-up, each padded to four bytes, as BI_RGB stores them.
  bool WriteBmp(const std::filesystem::path& file) const {
    const int rowBytes = (width_ * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes) * height_;
    std::vector<std::uint8_t> bytes;
    const auto put = [&](std::uint32_t value, int size) {
      for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    bytes.push_back('B');
    bytes.push_back('M');
    put(14 + 40 + dataSize, 4);
    put(0, 4);
    put(14 + 40, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width_), 4);
    put(static_cast<std::uint32_t>(height_), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(dataSize, 4);
    put(3780, 4);  // 96 dpi
    put(3780, 4);
    put(0, 4);
    put(0, 4);
    for (int y = height_ - 1; y >= 0; --y) {
      for (int x = 0; x < width_; ++x) {
        const Colour c = pixels_[static_cast<std::size_t>(y) * width_ + x];
        bytes.push_back(static_cast<std::uint8_t>(c.b));
        bytes.push_back(static_cast<std::uint8_t>(c.g));
        bytes.push_back(static_cast<std::uint8_t>(c.r));
      }
      for (int pad = width_ * 3; pad < rowBytes; ++pad) bytes.push_back(0);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  }

  static Colour Mix(Colour a, Colour b, double t) {
    const auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
  }

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

// Glyphs of three by five dots, one row a byte (bit 2 the left dot).
struct Glyph {
  char c;
  std::uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'7', {7, 1, 1, 2, 2}}, {':', {0, 2, 0, 2, 0}},
    {'A', {2, 5, 7, 5, 5}}, {'D', {6, 5, 5, 5, 6}}, {'G', {7, 4, 5, 5, 7}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'L', {4, 4, 4, 4, 7}}, {'O', {7, 5, 5, 5, 7}}, {'P', {7, 5, 7, 4, 4}},
    {'R', {6, 5, 6, 5, 5}}, {'T', {7, 2, 2, 2, 2}}, {'W', {5, 5, 5, 7, 5}}, {'Y', {5, 5, 2, 2, 2}},
};

void Text(Picture& picture, int x, int y, int dot, std::string_view text, Colour c) {
  for (const char ch : text) {
    for (const Glyph& g : kGlyphs) {
      if (g.c != ch) continue;
      for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
          if ((g.rows[row] >> (2 - col) & 1) == 0) continue;
          picture.Fill(
              {x + col * dot, y + row * dot, x + col * dot + dot - 1, y + row * dot + dot - 1}, c);
        }
      }
    }
    x += 4 * dot;
  }
}

// The device's information display: what it shows beside the dot panel.
void InfoDisplay(Picture& picture, const Box& info, int scale) {
  picture.Fill(info, {18, 22, 20});
  const int dot = 2 * scale;
  const int height = info.bottom - info.top + 1;
  const int textTop = info.top + (height - 5 * dot) / 2;
  Text(picture, info.left + 3 * scale, textTop, dot, "PLAY 01", {235, 240, 235});
  Text(picture, info.left + 3 * scale + 36 * dot, textTop, dot, "12:34", {150, 160, 150});
  // A level meter, each bar brighter than the one before.
  const int bars = 8;
  const int barWidth = 3 * scale;
  const int right = info.right - 3 * scale;
  for (int i = 0; i < bars; ++i) {
    const int x = right - (bars - i) * (barWidth + scale);
    const int top = info.bottom - 3 * scale - (i + 1) * (height - 6 * scale) / bars;
    const int level = 70 + 185 * i / (bars - 1);
    picture.Fill({x, top, x + barWidth - 1, info.bottom - 3 * scale}, {level, level, level});
  }
}

void DrawPanel(Picture& picture, const Box& info, const Box& view, int scale) {
  const int w = picture.Width();
  const int h = picture.Height();
  // Body: a brushed grey lit from above, with a bevel.
  for (int y = 0; y < h; ++y) {
    const Colour row = Picture::Mix({176, 180, 188}, {92, 96, 104}, static_cast<double>(y) / h);
    for (int x = 0; x < w; ++x) {
      const int grain = static_cast<int>((x * 7 + y * 13) % 5) - 2;
      picture.Set(x, y, {row.r + grain, row.g + grain, row.b + grain});
    }
  }
  const int bevel = 2 * scale;
  picture.Fill({0, 0, w - 1, bevel - 1}, {222, 226, 232});
  picture.Fill({0, 0, bevel - 1, h - 1}, {214, 218, 224});
  picture.Fill({0, h - bevel, w - 1, h - 1}, {52, 54, 60});
  picture.Fill({w - bevel, 0, w - 1, h - 1}, {62, 64, 70});

  // The display window, recessed: a dark frame with a shadow above it.
  const int margin = 8 * scale;
  const Box window{info.left - margin, info.top - margin, view.right + margin,
                   view.bottom + margin};
  picture.Fill(
      {window.left - scale, window.top - scale, window.right + scale, window.bottom + scale},
      {40, 42, 48});
  picture.Fill(window, {12, 13, 16});
  picture.Fill(view, {0, 0, 0});
  InfoDisplay(picture, info, scale);

  // The name above the window.
  Text(picture, window.left, std::max(bevel + scale, window.top - 12 * scale), 2 * scale,
       "DOTWRIGHT", {40, 44, 52});

  // A volume knob right of the window.
  const double knobX = (window.right + w) / 2.0;
  const double knobR = std::min({(w - window.right) / 2.0 - 6 * scale, h / 4.0, 60.0 * scale});
  if (knobR > 8) {
    picture.Disc(knobX, h / 2.0, knobR + 2 * scale, {70, 72, 78}, {40, 42, 46});
    picture.Disc(knobX, h / 2.0, knobR, {210, 212, 218}, {100, 102, 110});
    picture.Fill({static_cast<int>(knobX) - scale, static_cast<int>(h / 2.0 - knobR * 0.8),
                  static_cast<int>(knobX) + scale, static_cast<int>(h / 2.0 - knobR * 0.4)},
                 {255, 150, 40});
  }

  // A row of keys under the window, the play key lit.
  const int keyTop = window.bottom + 10 * scale;
  const int keyHeight = 14 * scale;
  if (keyTop + keyHeight < h - bevel) {
    const int keys = 5;
    const int gap = 6 * scale;
    const int keyWidth = (window.right - window.left + 1 - (keys - 1) * gap) / keys;
    for (int i = 0; i < keys; ++i) {
      const int x = window.left + i * (keyWidth + gap);
      picture.Fill({x, keyTop, x + keyWidth - 1, keyTop + keyHeight - 1}, {48, 50, 56});
      picture.Fill(
          {x + scale, keyTop + scale, x + keyWidth - 1 - scale, keyTop + keyHeight - 1 - scale},
          i == 1 ? Colour{120, 200, 120} : Colour{200, 204, 210});
    }
  }

  // Round keys left of the window where there is room.
  if (window.left > 40 * scale) {
    const double x = window.left / 2.0;
    for (int i = 0; i < 3; ++i) {
      const double y = window.top + (window.bottom - window.top) * (i + 1) / 4.0;
      picture.Disc(x, y, 9.0 * scale, {225, 228, 232}, {110, 112, 120});
    }
  }
}

bool Make(const std::filesystem::path& file, int width, int height, const Box& info,
          const Box& view, int scale) {
  Picture picture(width, height);
  DrawPanel(picture, info, view, scale);
  return picture.WriteBmp(file);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: make_panel_pictures OUTDIR\n", stderr);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  // Panel.pnl and PanelWide.pnl name these rectangles.
  const bool made =
      Make(folder / "Panel.bmp", 400, 220, {45, 60, 247, 96}, {45, 97, 247, 151}, 1) &&
      Make(folder / "PanelWide.bmp", 640, 360, {117, 88, 522, 161}, {117, 162, 522, 271}, 2);
  if (!made) {
    std::fprintf(stderr, "make_panel_pictures: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}

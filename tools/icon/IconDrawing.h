#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw::icon {

// The program's icon: a piece of the panel, a dark rounded frame holding a
// few rows of its dots, lit in the four levels of one colour. It is laid out
// on a square of kIconUnits units and drawn from that one layout both as an
// SVG and as pictures of any size.
inline constexpr int kIconUnits = 256;

// A rounded rectangle of the layout in units, filled with one colour.
struct IconShape {
  double left;
  double top;
  double width;
  double height;
  double radius;
  std::uint32_t rgb;  // 0xRRGGBB
};

// The shapes from back to front: the frame's edge, its face, then the dots.
std::vector<IconShape> IconShapes();

// The icon as an SVG document.
std::string IconSvg(const std::vector<IconShape>& shapes);

// The icon as a side x side picture, 4 bytes a pixel (red, green, blue and
// alpha, not premultiplied), rows from the top; each pixel is the mean of
// 4 x 4 samples, so edges are smooth.
std::vector<std::uint8_t> IconPixels(const std::vector<IconShape>& shapes, int side);

}  // namespace dw::icon

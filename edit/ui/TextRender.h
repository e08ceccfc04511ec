#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edit/GlyphSource.h"

namespace dw {

// Text measured and drawn by Qt on a QImage at 96 dpi, the size in points
// turned into whole pixels as the platform's fonts were sized, without
// anti-aliasing and with full hinting, so that a font made of dots stays
// crisp on the panel. This header holds no Qt, so that the command line can
// draw text too: a program without a Qt application gets an offscreen one
// for as long as the glyphs live.
class FontGlyphs final : public GlyphSource {
 public:
  FontGlyphs();
  ~FontGlyphs() override;
  FontGlyphs(const FontGlyphs&) = delete;
  FontGlyphs& operator=(const FontGlyphs&) = delete;

  std::vector<LineExtent> Measure(const std::vector<std::string>& lines,
                                  const TextFont& font) override;
  TextInk Draw(const std::vector<std::string>& lines, const TextFont& font, int width, int height,
               int rowHeight) override;

  // The font families the system has, in its order.
  std::vector<std::string> Families() const;

 private:
  struct Session;
  std::unique_ptr<Session> session_;
};

// The pixel size of `points` at 96 dpi, rounded half up.
int PixelSizeOfPoints(int points);

}  // namespace dw

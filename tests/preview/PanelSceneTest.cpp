#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/ApplyBackgroundColor.h"
#include "core/ReduceToDeviceLevels.h"
#include "core/engine/ColorRes.h"
#include "preview/PanelScene.h"
#include "tests/support/Pictures.h"

namespace dw {
namespace {

constexpr int kAreaWidth = 426;
constexpr int kAreaHeight = 238;

// A device frame whose dot (x, y) has level (x + y) % 4.
Raster StripedFrame(int width = 160, int height = 54) {
  Raster frame(width, height, 2);
  frame.Palette() = GreyPalette(2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) frame.SetIndex(x, y, static_cast<std::uint8_t>((x + y) % 4));
  }
  return frame;
}

// Widths of the runs of equal columns along row `y`, and heights of the runs
// of equal rows along column `x`: what each dot became.
std::vector<int> Runs(const Raster& picture, bool columns, int at) {
  std::vector<int> runs;
  const int length = columns ? picture.Width() : picture.Height();
  Rgb last = columns ? picture.At(0, at) : picture.At(at, 0);
  int run = 0;
  for (int i = 0; i < length; ++i) {
    const Rgb c = columns ? picture.At(i, at) : picture.At(at, i);
    if (i > 0 && c != last) {
      runs.push_back(run);
      run = 0;
    }
    last = c;
    ++run;
  }
  runs.push_back(run);
  return runs;
}

// The wide panel's rectangles on its picture of 640 x 360.
PanelProfile WideProfile() {
  PanelProfile profile;
  profile.Info = {117, 88, 522, 161};
  profile.SetView({117, 162, 522, 271});
  return profile;
}

TEST(PanelScene, APictureThatFitsIsCentredAndTheRectanglesLieOverIt) {
  struct Case {
    int width, height;
    PixelRect picture;
  };
  const Case cases[] = {
      {400, 220, {13, 9, 400, 220}},
      {293, 211, {66, 13, 293, 211}},
      {426, 238, {0, 0, 426, 238}},
  };
  const PanelProfile profile;
  for (const Case& c : cases) {
    const PanelScene scene =
        BuildPanelScene(profile, Raster(c.width, c.height, 24), kAreaWidth, kAreaHeight);
    EXPECT_EQ(scene.picture, c.picture) << c.width;
    EXPECT_EQ(scene.info, (PixelRect{c.picture.left + 45, c.picture.top + 60, 203, 37}));
    EXPECT_EQ(scene.view, (PixelRect{c.picture.left + 45, c.picture.top + 97, 203, 55}));
  }
}

// A larger picture is scaled down to fit the area with its rectangles, but
// never so far that the view has fewer pixels than the frame has dots: then
// it stays larger than the area, centred at negative offsets. Every dot of
// a frame shown in the view keeps a whole pixel or more.
TEST(PanelScene, ALargerPictureIsScaledDownKeepingAPixelForEveryDot) {
  struct Case {
    const char* name;
    PanelProfile profile;
    int width, height;
    PixelRect picture, info, view;
  };
  const Case cases[] = {
      // 238 / 360 of the wide panel.
      {"wide", WideProfile(), 640, 360, {1, 0, 423, 238}, {78, 58, 268, 49}, {78, 107, 268, 72}},
      // 238 / 239.
      {"a pixel too large",
       PanelProfile{},
       427,
       239,
       {0, 0, 425, 238},
       {44, 59, 202, 37},
       {44, 96, 202, 55}},
      // Fitting would leave the view 36 pixels for 54 rows: 54 / 55 instead.
      {"small view",
       PanelProfile{},
       640,
       360,
       {-101, -58, 628, 353},
       {-57, 0, 199, 37},
       {-57, 37, 199, 54}},
  };
  CompressionPreviewer previewer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PanelScene scene =
        BuildPanelScene(c.profile, Raster(c.width, c.height, 24), kAreaWidth, kAreaHeight);
    EXPECT_EQ(scene.picture, c.picture);
    EXPECT_EQ(scene.info, c.info);
    EXPECT_EQ(scene.view, c.view);
    EXPECT_EQ(scene.infoLevels.Width(), c.info.width);
    EXPECT_EQ(scene.infoLevels.Height(), c.info.height);
    const Raster view = PanelViewPicture(StripedFrame(), ColorLevels{}, kFullBackgroundColorCode, 1,
                                         previewer, scene.view.width, scene.view.height);
    EXPECT_EQ(Runs(view, true, 0).size(), 160u);
    EXPECT_EQ(Runs(view, false, 0).size(), 54u);
  }
}

// The info area shown at the scaled size is the picture's own rectangle in
// the device levels, enlarged or reduced without new shades.
TEST(PanelScene, AScaledInfoAreaIsTheRectangleInTheDeviceLevelsAtItsShownSize) {
  Raster picture = test::PlainPicture(640, 360, {0, 0, 0});
  for (int y = 88; y <= 161; ++y) {
    for (int x = 117; x <= 522; ++x)
      picture.Set(x, y, x < 320 ? Rgb{255, 255, 255} : Rgb{90, 90, 90});
  }
  const PanelScene scene = BuildPanelScene(WideProfile(), picture, kAreaWidth, kAreaHeight);
  ASSERT_EQ(scene.infoLevels.Width(), 268);
  EXPECT_EQ(scene.infoLevels.Bits(), 2);
  EXPECT_EQ(scene.infoLevels.IndexAt(0, 0), 3);
  EXPECT_EQ(scene.infoLevels.IndexAt(267, 48), 1);
}

TEST(PanelScene, TheInfoAreaIsThePicturesRectangleInTheFourDeviceLevels) {
  // Value (the largest channel) rises along x; blue alone carries it in
  // the right half, so the levels follow the value, not the brightness.
  const Raster picture = test::RgbPicture(300, 200, [](int x, int y) {
    const auto v = static_cast<std::uint8_t>(x < 150 ? x : 255 - (x - 150));
    return x < 150 ? Rgb{v, static_cast<std::uint8_t>(y), 0} : Rgb{0, 0, v};
  });
  const PanelProfile profile;
  const PanelScene scene = BuildPanelScene(profile, picture, kAreaWidth, kAreaHeight);
  ASSERT_EQ(scene.infoLevels.Width(), 203);
  ASSERT_EQ(scene.infoLevels.Height(), 37);
  EXPECT_EQ(scene.infoLevels.Bits(), 2);
  EXPECT_EQ(scene.infoLevels.Palette(), GreyPalette(2));
  Raster cut(203, 37, 24);
  for (int y = 0; y < 37; ++y) {
    for (int x = 0; x < 203; ++x) cut.Set(x, y, picture.At(45 + x, 60 + y));
  }
  EXPECT_EQ(scene.infoLevels, ReduceToDeviceLevels(cut, Dither::None));
}

TEST(PanelScene, RectanglesBeyondThePictureAreBlackOrEmpty) {
  PanelProfile profile;
  // Half outside the picture: the outer part is black (level 0).
  profile.Info = {90, 10, 109, 19};
  const Raster white = test::PlainPicture(100, 50, {255, 255, 255});
  PanelScene scene = BuildPanelScene(profile, white, kAreaWidth, kAreaHeight);
  ASSERT_EQ(scene.infoLevels.Width(), 20);
  EXPECT_EQ(scene.infoLevels.IndexAt(9, 0), 3);
  EXPECT_EQ(scene.infoLevels.IndexAt(10, 0), 0);
  // No pixel at all, or more than a picture may hold: no info picture.
  for (const PanelProfile::Rect& rect :
       {PanelProfile::Rect{10, 10, 9, 20}, PanelProfile::Rect{0, 0, 2147483647, 10},
        PanelProfile::Rect{-2147483647 - 1, 0, 2147483647, 0}}) {
    profile.Info = rect;
    scene = BuildPanelScene(profile, white, kAreaWidth, kAreaHeight);
    EXPECT_TRUE(scene.infoLevels.Empty()) << rect.right;
  }
}

TEST(PanelScene, A160By54FrameFills203By55WithOneDoubledRow) {
  CompressionPreviewer previewer;
  const Raster view = PanelViewPicture(StripedFrame(), ColorLevels{}, kFullBackgroundColorCode, 1,
                                       previewer, 203, 55);
  ASSERT_EQ(view.Width(), 203);
  ASSERT_EQ(view.Height(), 55);
  EXPECT_EQ(view.Bits(), 2);
  const std::vector<int> columns = Runs(view, true, 0);
  ASSERT_EQ(columns.size(), 160u);
  EXPECT_EQ(std::set<int>(columns.begin(), columns.end()), (std::set<int>{1, 2}));
  EXPECT_EQ(std::count(columns.begin(), columns.end(), 2), 43);
  const std::vector<int> rows = Runs(view, false, 0);
  ASSERT_EQ(rows.size(), 54u);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), 2), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), 1), 53);
}

TEST(PanelScene, OneFrameIsShownExactlyAndAnAnimationAsCompressed) {
  CompressionPreviewer previewer;
  const ColorLevels levels;
  // Red only, so the tint shows too.
  const BackgroundColorCode red = MakeBackgroundColorCode(3, 0, 0);
  const Raster frame = ReduceToDeviceLevels(test::BusyPicture(160, 54), Dither::Burkes);

  const Raster still = PanelViewPicture(frame, levels, red, 1, previewer, 160, 54);
  EXPECT_EQ(still, ApplyBackgroundColor(frame, levels, red));
  EXPECT_EQ(still.Palette()[3], (Rgb{255, 0, 0}));

  const Raster animated = PanelViewPicture(frame, levels, red, 2, previewer, 160, 54);
  const CompressionPreviewResult expected =
      previewer.Preview(ApplyBackgroundColor(frame, levels, red), 1);
  EXPECT_EQ(animated.Bits(), 24);
  EXPECT_EQ(animated, expected.picture);
  EXPECT_LE(expected.encodedSize, static_cast<std::size_t>(CompressionPreviewer::kFrameBudget));
  EXPECT_NE(animated, ToRgb24(still));
}

TEST(PanelScene, CodeZeroBlacksOutViewAndInfo) {
  CompressionPreviewer previewer;
  const ColorLevels levels;
  for (const int frames : {1, 3}) {
    const Raster view =
        ToRgb24(PanelViewPicture(StripedFrame(), levels, 0, frames, previewer, 203, 55));
    const PanelScene scene =
        BuildPanelScene(PanelProfile{}, test::BusyPicture(300, 200), kAreaWidth, kAreaHeight);
    const Raster info = ToRgb24(ApplyBackgroundColor(scene.infoLevels, levels, 0));
    for (const Raster* picture : {&view, &info}) {
      EXPECT_EQ(test::Mean(*picture), 0.0) << frames;
    }
  }
}

TEST(PanelScene, TheComposedPictureHoldsInfoAndViewAtTheirRectangles) {
  const PanelProfile profile;
  const Raster picture = test::PlainPicture(300, 200, {10, 20, 30});
  const Raster info = test::PlainPicture(203, 37, {1, 2, 3});
  const Raster view = test::PlainPicture(203, 55, {4, 5, 6});
  PanelComposer composer(picture, profile);
  const Raster& composed = composer.Compose(info, view);
  ASSERT_EQ(composed.Width(), 300);
  EXPECT_EQ(composed.At(44, 60), (Rgb{10, 20, 30}));
  EXPECT_EQ(composed.At(45, 60), (Rgb{1, 2, 3}));
  EXPECT_EQ(composed.At(247, 96), (Rgb{1, 2, 3}));
  EXPECT_EQ(composed.At(45, 97), (Rgb{4, 5, 6}));
  EXPECT_EQ(composed.At(247, 151), (Rgb{4, 5, 6}));
  EXPECT_EQ(composed.At(248, 151), (Rgb{10, 20, 30}));
  EXPECT_EQ(composed.At(45, 152), (Rgb{10, 20, 30}));
}

TEST(PanelScene, EachComposedFrameShowsOnlyItsOwnParts) {
  // The rectangles reach past the picture's right edge; the parts differ
  // in size and depth from frame to frame, one of them empty.
  const PanelProfile profile;
  const Raster picture = test::BusyPicture(200, 120);
  struct Parts {
    Raster info;
    Raster view;
  };
  const Parts frames[] = {
      {test::PlainPicture(203, 37, {1, 2, 3}), test::PlainPicture(203, 55, {4, 5, 6})},
      {Raster(), test::PlainPicture(100, 20, {7, 8, 9})},
      {ApplyBackgroundColor(ReduceToDeviceLevels(test::BusyPicture(203, 37), Dither::None),
                            ColorLevels{}, 5),
       Raster()},
      {test::PlainPicture(203, 37, {1, 2, 3}), test::PlainPicture(203, 55, {4, 5, 6})},
  };
  PanelComposer composer(picture, profile);
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    PanelComposer fresh(picture, profile);
    EXPECT_EQ(composer.Compose(frames[i].info, frames[i].view),
              fresh.Compose(frames[i].info, frames[i].view))
        << "frame " << i;
  }
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include "input/decode/InputKind.h"

namespace dw {
namespace {

// The lower-cased extension alone picks the decoder, compared exactly; every
// name JPEG files go by is the JPEG reader's.
TEST(InputKindTest, TheLowerCasedExtensionPicksTheDecoder) {
  struct Case {
    const char* name;
    InputKind kind;
  };
  const Case cases[] = {
      {"a.bmp", InputKind::kBmp},         {"/p/B.BMP", InputKind::kBmp},
      {"c.jpg", InputKind::kJpg},         {"d.JpG", InputKind::kJpg},
      {"e.png", InputKind::kPng},         {"f.avi", InputKind::kAvi},
      {"g.AVI", InputKind::kAvi},         {"h.jpeg", InputKind::kJpg},
      {"h.JPE", InputKind::kJpg},         {"h.Jfif", InputKind::kJpg},
      {"h.jpeg.gif", InputKind::kEngine}, {"h.jp", InputKind::kEngine},
      {"i.bmp.gif", InputKind::kEngine},  {"jpg", InputKind::kEngine},
      {".png", InputKind::kEngine},       {"k.png ", InputKind::kEngine},
      {"/p.avi/l", InputKind::kEngine},
  };
  for (const Case& c : cases) EXPECT_EQ(InputKindOf(c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include "input/decode/InputKind.h"

namespace dw {
namespace {

// The lower-cased extension alone picks the decoder, compared exactly.
TEST(InputKindTest, TheLowerCasedExtensionPicksTheDecoder) {
  struct Case {
    const char* name;
    InputKind kind;
  };
  const Case cases[] = {
      {"a.bmp", InputKind::kBmp},        {"/p/B.BMP", InputKind::kBmp},
      {"c.jpg", InputKind::kJpg},        {"d.JpG", InputKind::kJpg},
      {"e.png", InputKind::kPng},        {"f.avi", InputKind::kAvi},
      {"g.AVI", InputKind::kAvi},        {"h.jpeg", InputKind::kEngine},
      {"i.bmp.gif", InputKind::kEngine}, {"jpg", InputKind::kEngine},
      {".png", InputKind::kEngine},      {"k.png ", InputKind::kEngine},
      {"/p.avi/l", InputKind::kEngine},
  };
  for (const Case& c : cases) EXPECT_EQ(InputKindOf(c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include "shell/FileHint.h"

namespace dw {
namespace {

TEST(FileHint, OnlyTheFirstPercentFNamesTheFile) {
  struct Case {
    const char* hint;
    const char* expected;
  };
  const Case cases[] = {
      {"Delete: %f", "Delete: /in/a b.avi"},
      {"%f and %f", "/in/a b.avi and %f"},
      {"Delete the picture", "Delete the picture"},
      {"", ""},
      {"%", "%"},
      {"100%f%", "100/in/a b.avi%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileHint(c.hint, "/in/a b.avi"), c.expected) << c.hint;
  }
  // A file name holding "%f" itself is not replaced again.
  EXPECT_EQ(FileHint("%f %f", "%f"), "%f %f");
}

}  // namespace
}  // namespace dw

#include <gtest/gtest.h>

#include "input/InputDialogFilter.h"

namespace dw {
namespace {

// The program's own kinds, their stills and their videos, each under its
// caption, then any file for the engine's loader.
TEST(InputDialogFilter, ListsTheOwnKindsByGroupThenAnyFile) {
  EXPECT_EQ(InputDialogFilter("Pictures and videos", "Pictures", "Videos"),
            "Pictures and videos(*.jpg,*.jpeg,*.jpe,*.jfif,*.png,*.bmp,*.avi)|"
            "*.jpg;*.jpeg;*.jpe;*.jfif;*.png;*.bmp;*.avi|"
            "Pictures(*.jpg,*.jpeg,*.jpe,*.jfif,*.png,*.bmp)|*.jpg;*.jpeg;*.jpe;*.jfif;*.png;*.bmp|"
            "Videos(*.avi)|*.avi|"
            "(*.*)|*.*");
}

}  // namespace
}  // namespace dw

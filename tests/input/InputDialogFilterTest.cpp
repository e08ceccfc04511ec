#include <gtest/gtest.h>

#include <string>

#include "core/engine/TLead.h"
#include "input/DefaultFrameSource.h"
#include "input/FirstFrame.h"
#include "input/InputDialogFilter.h"
#include "input/InputStatus.h"
#include "input/decode/InputKind.h"
#include "tests/support/FfmpegCommand.h"
#include "tests/support/FfmpegDecode.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

// Every kind read first, then the program's own kinds, their stills and
// their videos, each under its caption, then any file for FFmpeg's loader's
// loader.
TEST(InputDialogFilter, ListsEveryKindThenTheOwnKindsByGroupThenAnyFile) {
  EXPECT_EQ(InputDialogFilter("Everything", "Pictures and videos", "Pictures", "Videos"),
            "Everything|"
            "*.jpg;*.jpeg;*.jpe;*.jfif;*.png;*.bmp;*.avi;*.gif;*.tif;*.tiff;*.webp;"
            "*.mp4;*.m4v;*.mov;*.3gp;*.mkv;*.webm;*.mpg;*.mpeg;*.mts;*.m2ts;*.wmv;*.flv;*.ogv|"
            "Pictures and videos(*.jpg,*.jpeg,*.jpe,*.jfif,*.png,*.bmp,*.avi)|"
            "*.jpg;*.jpeg;*.jpe;*.jfif;*.png;*.bmp;*.avi|"
            "Pictures(*.jpg,*.jpeg,*.jpe,*.jfif,*.png,*.bmp)|*.jpg;*.jpeg;*.jpe;*.jfif;*.png;*.bmp|"
            "Videos(*.avi)|*.avi|"
            "(*.*)|*.*");
}

// A file of each kind the first filter lists for FFmpeg's loader, as
// FFmpeg's own muxer and default encoder for that name write it (a 3GP as a
// phone of today writes it, in H.264), gives the first picture FFmpeg
// decodes from it: the filter offers nothing the program cannot add.
TEST(InputDialogFilter, EveryListedKindOfTheEngineIsRead) {
  const test::TempDir folder;
  for (const std::string_view extension : InputKinds().back().listedExtensions) {
    SCOPED_TRACE(extension);
    const bool still = extension == ".tif" || extension == ".tiff" || extension == ".webp";
    const std::filesystem::path file = folder / ("clip" + std::string(extension));
    // 25 frames a second suit every default encoder (MPEG-2's rates).
    ASSERT_TRUE(test::FfmpegWrite(std::string("-f lavfi -i testsrc2=s=128x96:r=25 ") +
                                      (still ? "-frames:v 1 -update 1" : "-frames:v 3") +
                                      (extension == ".3gp" ? " -c:v libx264" : ""),
                                  file));
    const std::optional<std::vector<Raster>> expected = test::FfmpegPictures(file);
    ASSERT_TRUE(expected.has_value());
    ASSERT_FALSE(expected->empty());

    DefaultFrameSource decoder;
    TLead work;
    ASSERT_EQ(DecodeFirstFrame(decoder, work, file), kInputOk);
    EXPECT_GE(test::Psnr(work.Bitmap(), expected->front()), 99.0);
  }
}

}  // namespace
}  // namespace dw

/*
 * Reads a small catalog from a temporary folder into the texts for choosing a frame range.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/FrameRangeTexts.h"
#include "tests/support/TempDir.h"

namespace dw {
namespace {

TEST(ReadFrameRangeTexts, TakesTheCatalogsCaptionsAndHintsAndLeavesMissingOnesEmpty) {
  test::TempDir folder;
  const auto catalog = folder / "dotwright.MSG";
  // The file does not exist yet, so this must run before the write below.
  EXPECT_EQ(ReadFrameRangeTexts(catalog).title, "");
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // the read.
  std::ofstream(catalog, std::ios::binary)
      << "\xEF\xBB\xBF[Caption]\nFormFTitle=フレーム指定\nFormFBtn1=全フレーム\nFormFBtn2=範囲\n"
         "StFrame=開始\nEdFrame=終了\n[Hint]\nabbInsFontALL=全てに\nabbInsFontC=やめる\n";
  const FrameRangeTexts texts = ReadFrameRangeTexts(catalog);
  EXPECT_EQ(texts.title, "フレーム指定");
  EXPECT_EQ(texts.allCaption, "全フレーム");
  EXPECT_EQ(texts.rangeCaption, "範囲");
  EXPECT_EQ(texts.cancelCaption, "");
  EXPECT_EQ(texts.startLabel, "開始");
  EXPECT_EQ(texts.endLabel, "終了");
  EXPECT_EQ(texts.allHint, "全てに");
  EXPECT_EQ(texts.rangeHint, "");
  EXPECT_EQ(texts.cancelHint, "やめる");
}

}  // namespace
}  // namespace dw

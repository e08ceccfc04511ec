#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dw {

// How the frame-range dialog of text insertion was closed.
enum FrameRangeResult : int {
  kFrameRangeClosed = 0,  // closed without a button
  kFrameRangeAll = 1,
  kFrameRangeChosen = 2,
  kFrameRangeCancelled = 3,
};

// Frames first..last, counted from 1.
struct FrameRange {
  int first = 0;
  int last = 0;

  friend bool operator==(const FrameRange&, const FrameRange&) = default;
};

struct FrameRangeChoice {
  FrameRangeResult result = kFrameRangeClosed;
  // The entered range; meaningful for kFrameRangeChosen.
  FrameRange range;
};

// The dialog's captions and hints, from the catalog.
struct FrameRangeTexts {
  std::string title;
  std::string allCaption;
  std::string rangeCaption;
  std::string cancelCaption;
  std::string startLabel;
  std::string endLabel;
  std::string allHint;
  std::string rangeHint;
  std::string cancelHint;
};

// The range button's check of the two entries against the `frameCount`
// proposed at opening: both whole numbers, the start above 0 and the end
// not past the frames. Nothing when the dialog is to stay open. Neither a
// start after the end nor past the frames is refused: such a range changes
// no frame.
std::optional<FrameRange> AcceptFrameRange(std::string_view first, std::string_view last,
                                           int frameCount);

}  // namespace dw

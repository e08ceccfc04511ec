// Burning the text into the current device frame or into a range of them.

#include "core/ApplyBackgroundColor.h"
#include "core/ui/ShowInPane.h"
#include "edit/ui/TextPage.h"

namespace dw {

void TextPage::abbInsFClick() {
  OutputFrames& output = host_->Frames();
  if (output.Count() == 0) return;
  // The preview renders the text afresh; the frame takes what it shows.
  DrawFont();
  output.InsertText(output.Device().BitmapListIndex(), rendered_,
                    TextDot(host_->TextArea(), Scale()));
  ShowInPane(
      ApplyBackgroundColor(output.Device().Bitmap(), host_->PanelLevels(), output.ColorCode()),
      host_->PreviewPane());
  DrawFont();
  host_->OutputChanged();
}

void TextPage::abbInsFAClick() {
  const int frames = host_->Frames().Count();
  const FrameRangeChoice choice = host_->AskFrameRange(host_->StripFrameNumber(), frames);
  if (choice.result == kFrameRangeAll) {
    InsertTextRange(1, frames);
  } else if (choice.result == kFrameRangeChosen) {
    InsertTextRange(choice.range.first, choice.range.last);
  }
}

void TextPage::InsertTextRange(int first, int last) {
  DrawFont();
  host_->Frames().InsertTextRange(first, last, rendered_, TextDot(host_->TextArea(), Scale()));
  host_->RefreshFrameStrip();
  host_->OutputChanged();
}

}  // namespace dw

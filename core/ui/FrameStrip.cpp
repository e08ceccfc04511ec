/*
 * Builds the frame strip's controls at fixed pixel positions, all of them children of the panel.
 * The constructor names and places them in their starting state, with the track bar and the number
 * field both at frame 1.
 */
#include "core/ui/FrameStrip.h"

#include "core/ui/Controls.h"

namespace dw {

FrameStrip::FrameStrip(QWidget* parent) : CaptionPanel(parent) {
  setObjectName(QStringLiteral("Panel11"));
  // Starting at (1, 1) keeps the bar clear of the panel's own 1-pixel bevel at the top and left.
  Panel28 = MakeTitleBar(this, "Panel28", {1, 1, 275, 20}, QStringLiteral("フレーム編集"));
  tbOutPre = MakeTrackBar(this, "tbOutPre", {4, 24, 269, 28}, 1, 1, 1);

  Label1 = MakeLabel(this, "Label1", {8, 58, 50, 22}, QStringLiteral("フレーム"));
  // The field is handed tbOutPre, so the track bar must be made first.
  OutPreFrm =
      Place(new NumberField(kFrameNumberField, tbOutPre, this), "OutPreFrm", {60, 58, 52, 22});
  OutPreFrm->setText(QStringLiteral("1"));
  Label10 = MakeLabel(this, "Label10", {118, 58, 60, 22}, QStringLiteral("Max.90"));

  abbOutPreStop = MakeBitmapButton(this, "abbOutPreStop", {8, 92, 26, 26}, Glyph::kStop);
  // Play, pause and repeat latch, while stop and the step buttons spring back.
  abbOutPrePlay = MakeLatchingButton(this, "abbOutPrePlay", {36, 92, 26, 26}, Glyph::kPlay);
  abbOutPrePause = MakeLatchingButton(this, "abbOutPrePause", {64, 92, 26, 26}, Glyph::kPause);
  abbOutPreRep = MakeLatchingButton(this, "abbOutPreRep", {92, 92, 26, 26}, Glyph::kRepeat);
  abbOutPreBack = MakeBitmapButton(this, "abbOutPreBack", {124, 92, 26, 26}, Glyph::kBack);
  abbOutPreNext = MakeBitmapButton(this, "abbOutPreNext", {152, 92, 26, 26}, Glyph::kNext);

  abbOutPreDel = MakeBitmapButton(this, "abbOutPreDel", {196, 58, 74, 26}, Glyph::kDeleteFrame,
                                  QStringLiteral("Delete"));
  abbOutPreClr = MakeBitmapButton(this, "abbOutPreClr", {196, 92, 74, 26}, Glyph::kClearFrames,
                                  QStringLiteral("Clear"));

  TimerOutPre = MakeTimer(this, "TimerOutPre");
}

}  // namespace dw

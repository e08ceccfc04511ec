/*
 * Lets the user draw on the current output frame dot by dot, with tools, four levels, a selection
 * and a clipboard. The constructor builds the controls; SetHost must follow before a frame is
 * shown, since frames, strip position and colours are read through the host. ShowFrame and
 * ShowScene carry a frame to the canvas, whose signals come back to DotPressed, DotMoved and
 * DotReleased. Edits made there or by the buttons go through Replace, which stores the new picture
 * and redraws the changed dots; FinishEdit then tells the host. drag_ holds the state between
 * press and release.
 */
#include "edit/ui/DotPage.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <optional>
#include <utility>

#include "core/ApplyBackgroundColor.h"
#include "core/ui/Controls.h"
#include "edit/DotLevels.h"
#include "edit/ui/DotCanvas.h"

namespace dw {
namespace {

constexpr QSize kToolSize(32, 30);
constexpr int kToolStep = 34;
constexpr QSize kSwatchSize(22, 14);
constexpr int kLevels = 4;

QToolButton* MakeTool(QWidget* parent, const char* name, int x, int y, Glyph glyph) {
  QToolButton* button = MakeLatchingButton(parent, name, {{x, y}, kToolSize}, glyph);
  button->setIconSize(QSize(22, 22));
  return button;
}

QToolButton* MakeEdit(QWidget* parent, const char* name, int x, int y, Glyph glyph) {
  QToolButton* button = MakeBitmapButton(parent, name, {{x, y}, kToolSize}, glyph);
  button->setIconSize(QSize(22, 22));
  return button;
}

}  // namespace

DotPage::DotPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheet5"));
  BuildCanvas();
  BuildTools();
  BuildFrameControls();
  connect(abbUndo3, &QToolButton::clicked, this, &DotPage::UndoClicked);
}

void DotPage::BuildCanvas() {
  Panel40 = MakeTitleBar(this, "Panel40", {8, 6, 420, 20}, QStringLiteral("ドットイメージ"));
  sbDots = Place(new QScrollArea(this), "sbDots", {8, 26, 420, 222});
  sbDots->setAlignment(Qt::AlignCenter);
  sbDots->setBackgroundRole(QPalette::Dark);
  // Made without a parent, as setWidget hands it to the scroll area. Its fixed size is that of the
  // enlarged frame, so the area centres a small one and scrolls a large one.
  LeadDots = new DotCanvas;
  LeadDots->setObjectName(QStringLiteral("LeadDots"));
  sbDots->setWidget(LeadDots);
}

void DotPage::BuildTools() {
  Panel41 = MakeTitleBar(this, "Panel41", {8, 254, 208, 20}, QStringLiteral("描画"));
  tools_ = new QButtonGroup(this);
  const std::pair<const char*, Glyph> tools[] = {
      {"abbDotPen", Glyph::kPencil},      {"abbDotLine", Glyph::kLine},
      {"abbDotRect", Glyph::kRectangle},  {"abbDotFill", Glyph::kFill},
      {"abbDotPick", Glyph::kEyedropper}, {"abbDotSelect", Glyph::kSelection}};
  QToolButton** buttons[] = {&abbDotPen,  &abbDotLine, &abbDotRect,
                             &abbDotFill, &abbDotPick, &abbDotSelect};
  // ChosenTool casts the ids 0..5 to Tool, so both arrays and the enum must stay in one order. The
  // sixth button starts at 8 + 5 * 34 = 178 and ends at 210, within the title bar above, which
  // ends at 216.
  for (int i = 0; i < 6; ++i) {
    *buttons[i] = MakeTool(this, tools[i].first, 8 + i * kToolStep, 278, tools[i].second);
    tools_->addButton(*buttons[i], i);
  }
  // The group is exclusive, so from here on one tool is checked and checkedId has an answer.
  abbDotPen->setChecked(true);
  ckDotFilled = MakeCheckBox(this, "ckDotFilled", {10, 312, 204, 20}, QStringLiteral("塗りつぶし"));

  Label40 = MakeLabel(this, "Label40", {10, 338, 56, 24}, QStringLiteral("レベル"));
  levels_ = new QButtonGroup(this);
  QToolButton** swatches[] = {&abbDotLevel0, &abbDotLevel1, &abbDotLevel2, &abbDotLevel3};
  const char* names[] = {"abbDotLevel0", "abbDotLevel1", "abbDotLevel2", "abbDotLevel3"};
  for (int i = 0; i < kLevels; ++i) {
    auto* swatch = Place(new QToolButton(this), names[i], {68 + i * 37, 338, 35, 24});
    swatch->setCheckable(true);
    swatch->setIconSize(kSwatchSize);
    // The id is the level itself: ChosenLevel returns it and ShowLevelSwatches finds the button by
    // it.
    levels_->addButton(swatch, i);
    *swatches[i] = swatch;
  }
  abbDotLevel3->setChecked(true);

  Panel42 = MakeTitleBar(this, "Panel42", {8, 370, 208, 20}, QStringLiteral("編集"));
  abbDotFlipH = MakeEdit(this, "abbDotFlipH", 8, 394, Glyph::kFlipHorizontal);
  abbDotFlipV = MakeEdit(this, "abbDotFlipV", 8 + kToolStep, 394, Glyph::kFlipVertical);
  abbDotInvert = MakeEdit(this, "abbDotInvert", 8 + 2 * kToolStep, 394, Glyph::kInvertLevels);
  abbDotCopy = MakeEdit(this, "abbDotCopy", 8 + 3 * kToolStep, 394, Glyph::kCopy);
  abbDotPaste = MakeEdit(this, "abbDotPaste", 8 + 4 * kToolStep, 394, Glyph::kPaste);
  abbDotErase = MakeEdit(this, "abbDotErase", 8 + 5 * kToolStep, 394, Glyph::kErase);
}

void DotPage::BuildFrameControls() {
  Panel43 = MakeTitleBar(this, "Panel43", {224, 254, 204, 20}, QStringLiteral("表示"));
  Label41 = MakeLabel(this, "Label41", {228, 280, 44, 24}, QStringLiteral("拡大"));
  tbDotZoom =
      MakeTrackBar(this, "tbDotZoom", {272, 278, 118, 28}, kMinDotZoom, kMaxDotZoom, kMinDotZoom);
  tbDotZoom->setPageStep(1);
  Label42 = MakeLabel(this, "Label42", {392, 280, 36, 24}, QString());
  ckDotOnion =
      MakeCheckBox(this, "ckDotOnion", {228, 312, 200, 20}, QStringLiteral("前のフレームを重ねる"));
  ckDotOnionNext = MakeCheckBox(this, "ckDotOnionNext", {228, 336, 200, 20},
                                QStringLiteral("次のフレームを重ねる"));

  abbDotBack = MakeBitmapButton(this, "abbDotBack", {228, 364, 30, 26}, Glyph::kBack);
  Label43 = MakeLabel(this, "Label43", {260, 364, 134, 26}, QString());
  Label43->setAlignment(Qt::AlignCenter);
  abbDotNext = MakeBitmapButton(this, "abbDotNext", {396, 364, 30, 26}, Glyph::kNext);
  abbUndo3 =
      MakeBitmapButton(this, "abbUndo3", {228, 398, 90, 26}, Glyph::kUndo, QStringLiteral("UNDO"));
}

// To be called once: a second call would connect each signal again and run its handler twice. The
// handlers read host_, so they are connected here and not in the constructor.
void DotPage::SetHost(DotPageHost& host) {
  host_ = &host;
  connect(LeadDots, &DotCanvas::DotPressed, this, &DotPage::DotPressed);
  connect(LeadDots, &DotCanvas::DotMoved, this, &DotPage::DotMoved);
  connect(LeadDots, &DotCanvas::DotReleased, this, &DotPage::DotReleased);
  connect(tbDotZoom, &QSlider::valueChanged, this, &DotPage::tbDotZoomChange);
  connect(ckDotOnion, &QCheckBox::toggled, this, &DotPage::ShowScene);
  connect(ckDotOnionNext, &QCheckBox::toggled, this, &DotPage::ShowScene);
  connect(abbDotFlipH, &QToolButton::clicked, this, &DotPage::abbDotFlipHClick);
  connect(abbDotFlipV, &QToolButton::clicked, this, &DotPage::abbDotFlipVClick);
  connect(abbDotInvert, &QToolButton::clicked, this, &DotPage::abbDotInvertClick);
  connect(abbDotCopy, &QToolButton::clicked, this, &DotPage::abbDotCopyClick);
  connect(abbDotPaste, &QToolButton::clicked, this, &DotPage::abbDotPasteClick);
  connect(abbDotErase, &QToolButton::clicked, this, &DotPage::abbDotEraseClick);
  connect(abbDotBack, &QToolButton::clicked, this, &DotPage::abbDotBackClick);
  connect(abbDotNext, &QToolButton::clicked, this, &DotPage::abbDotNextClick);
  // idClicked comes from clicks, not from setChecked, so ChooseTool has to clear the selection
  // itself.
  connect(tools_, &QButtonGroup::idClicked, this, [this] { LeadDots->SetSelection({}); });
  tbDotZoomChange(tbDotZoom->value());
}

// Strip positions count from 1, list items from 0; a position of 0 gives -1, which Frame answers
// with null.
int DotPage::FrameIndex() const { return host_->StripPosition() - 1; }

const Raster* DotPage::Frame() const {
  if (host_ == nullptr) return nullptr;
  const OutputFrames& output = host_->Frames();
  const int index = FrameIndex();
  if (index < 0 || index >= output.Count()) return nullptr;
  return &output.Device().BitmapListItem(index);
}

DotPage::Tool DotPage::ChosenTool() const { return static_cast<Tool>(tools_->checkedId()); }

DotLevel DotPage::ChosenLevel() const { return static_cast<DotLevel>(levels_->checkedId()); }

void DotPage::ChooseTool(Tool tool) {
  tools_->button(static_cast<int>(tool))->setChecked(true);
  LeadDots->SetSelection({});
}

void DotPage::ChooseLevel(int level) { levels_->button(level)->setChecked(true); }

void DotPage::ToggleOnion() { ckDotOnion->toggle(); }

void DotPage::ShowFrame() {
  // A drag belongs to the frame it began on; if it went on, the next move could write its saved
  // start picture over the new frame.
  drag_ = {};
  const Raster* frame = Frame();
  // The zoom is fitted once, to the first frame shown, and afterwards stays as the user sets it.
  if (frame != nullptr && !zoomFitted_) {
    zoomFitted_ = true;
    const QSize room = sbDots->viewport()->size();
    tbDotZoom->setValue(
        FittingDotZoom(frame->Width(), frame->Height(), room.width(), room.height()));
  }
  const int count = host_->Frames().Count();
  Label43->setText(count == 0 ? QString()
                              : QStringLiteral("%1 / %2").arg(FrameIndex() + 1).arg(count));
  ShowScene();
}

void DotPage::ShowScene() {
  const Raster* frame = Frame();
  const OutputFrames& output = host_->Frames();
  const int index = FrameIndex();
  DotScene scene;
  scene.frame = frame;
  scene.zoom = tbDotZoom->value();
  scene.grid = scene.zoom >= kDotGridZoom;
  if (frame != nullptr) {
    if (ckDotOnion->isChecked() && index > 0)
      scene.before = &output.Device().BitmapListItem(index - 1);
    if (ckDotOnionNext->isChecked() && index + 1 < output.Count()) {
      scene.after = &output.Device().BitmapListItem(index + 1);
    }
    // Tinting a single dot is enough, since just the resulting palette is read; it gives the level
    // colours for the whole frame.
    const Raster tint =
        ApplyBackgroundColor(Raster(1, 1, 2), host_->PanelLevels(), output.ColorCode());
    scene.colours = MakeDotViewColours(tint.Palette());
  }
  LeadDots->SetScene(scene);
  if (frame == nullptr) LeadDots->SetSelection({});
  LeadDots->Show();
  ShowLevelSwatches(scene.colours);
}

// The level buttons show the levels as the frame does.
void DotPage::ShowLevelSwatches(const DotViewColours& colours) {
  for (int level = 0; level < kLevels; ++level) {
    QPixmap swatch(kSwatchSize);
    swatch.fill(QColor::fromRgb(colours.level[static_cast<std::size_t>(level)]));
    QPainter painter(&swatch);
    painter.setPen(Qt::gray);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    levels_->button(level)->setIcon(QIcon(swatch));
  }
}

void DotPage::tbDotZoomChange(int zoom) {
  Label42->setText(QStringLiteral("%1×").arg(zoom));
  if (host_ != nullptr) ShowScene();
}

// Disabling the canvas also stops the edits of the buttons, since BeginEdit asks here.
bool DotPage::Editable() const { return Frame() != nullptr && LeadDots->isEnabled(); }

bool DotPage::BeginEdit() {
  return Editable() && host_->Frames().BeginDotEdit(FrameIndex()) == kOutputOk;
}

// Redraws `changed`, or the whole frame without it. In a drag, BeginEdit is called at the first
// change and not again once it has succeeded, so a drag is one edit and a mere selection is none.
// EditWhole calls BeginEdit itself before it comes here.
void DotPage::Replace(Raster edited, std::optional<PixelRect> changed) {
  if (drag_.active && !drag_.recorded) drag_.recorded = BeginEdit();
  host_->Frames().SetDeviceFrame(FrameIndex(), std::move(edited));
  // The list holds the edited frame as a new picture.
  LeadDots->SetFrame(Frame());
  LeadDots->Show(changed);
}

void DotPage::FinishEdit() {
  host_->RefreshFrameStrip();
  host_->OutputChanged();
}

void DotPage::EditWhole(Raster edited) {
  if (!BeginEdit()) return;
  Replace(std::move(edited));
  FinishEdit();
}

// Left draws with the chosen level, right with level 0. Eyedropper and fill are finished within
// the press; the other tools start a drag, during which a press of another button is ignored.
void DotPage::DotPressed(Qt::MouseButton button, int x, int y) {
  const Raster* frame = Frame();
  if (!Editable() || drag_.active) return;
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  const Tool tool = ChosenTool();
  const DotLevel level = button == Qt::RightButton ? 0 : ChosenLevel();
  const std::optional<DotLevel> under = LevelAt(*frame, {x, y});
  if (tool == Tool::kEyedropper) {
    if (under) ChooseLevel(*under);
    return;
  }
  if (tool == Tool::kFill) {
    if (under) EditWhole(FloodFill(*frame, {x, y}, level));
    return;
  }
  drag_ = {};
  drag_.active = true;
  drag_.button = button;
  // A copy of the frame before the drag: line and rectangle are redrawn from it at each move, so
  // their earlier positions leave no trace.
  drag_.start = *frame;
  drag_.fromX = drag_.lastX = x;
  drag_.fromY = drag_.lastY = y;
  if (tool == Tool::kSelection) {
    const PixelRect& s = LeadDots->Selection();
    // A left press inside the selection moves its content; other presses begin a new selection.
    // With left 4 and width 3, columns 4 to 6 are inside.
    drag_.moving = button == Qt::LeftButton && !Empty(s) && x >= s.left && y >= s.top &&
                   x < s.left + s.width && y < s.top + s.height;
    if (drag_.moving) {
      drag_.origin = s;
      drag_.lifted = CopyRegion(*frame, s);
      // The frame itself is not touched yet: the cleared picture is the ground on which DotMoved
      // pastes the lifted region.
      drag_.start = ClearRegion(*frame, s);
    }
    return;
  }
  if (tool == Tool::kPencil && under) Replace(SetDot(*frame, {x, y}, level), PixelRect{x, y, 1, 1});
  if (tool != Tool::kPencil) DotMoved(button, x, y);
}

void DotPage::DotMoved(Qt::MouseButtons /*buttons*/, int x, int y) {
  if (!drag_.active) return;
  const Raster* frame = Frame();
  if (frame == nullptr) return;
  // The level follows the button that began the drag, not the buttons held now.
  const DotLevel level = drag_.button == Qt::RightButton ? 0 : ChosenLevel();
  const DotPosition from{drag_.fromX, drag_.fromY};
  const DotPosition to{x, y};
  const PixelRect reach = RectBetween(from, to);
  switch (ChosenTool()) {
    case Tool::kPencil: {
      // However far the mouse went since its last event, the stroke has no gap.
      const DotPosition last{drag_.lastX, drag_.lastY};
      Replace(DrawLine(*frame, last, to, level), RectBetween(last, to));
      break;
    }
    case Tool::kLine:
      // The redrawn region takes in the previous shape: when a line from 2 to 9 is shortened to
      // end at 5, dots 6 to 9 must be redrawn too.
      Replace(DrawLine(drag_.start, from, to, level), Union(reach, drag_.shown));
      drag_.shown = reach;
      break;
    case Tool::kRectangle:
      Replace(DrawRect(drag_.start, from, to, level, ckDotFilled->isChecked()),
              Union(reach, drag_.shown));
      drag_.shown = reach;
      break;
    case Tool::kSelection:
      if (drag_.moving) {
        // Keeps the grabbed dot under the mouse: origin 4, pressed at 5, now at 8 gives 4 + 8 - 5
        // = 7.
        const PixelRect moved{drag_.origin.left + x - drag_.fromX,
                              drag_.origin.top + y - drag_.fromY, drag_.origin.width,
                              drag_.origin.height};
        // Three places are redrawn: the cleared origin, the new place and that of the previous
        // move, which the selection holds until it is set below.
        Replace(PasteRegion(drag_.start, drag_.lifted, {moved.left, moved.top}),
                Union(Union(drag_.origin, moved), LeadDots->Selection()));
        LeadDots->SetSelection(ClipToFrame(*frame, moved));
      } else {
        LeadDots->SetSelection(ClipToFrame(*frame, reach));
      }
      break;
    case Tool::kFill:
    case Tool::kEyedropper:
      break;
  }
  drag_.lastX = x;
  drag_.lastY = y;
}

void DotPage::DotReleased(Qt::MouseButton button, int x, int y) {
  if (!drag_.active || button != drag_.button) return;
  // The release counts as a last move, so the shape ends where the button was let go.
  DotMoved(button, x, y);
  // Read before drag_ is reset. The host is told once per drag, and not at all when nothing was
  // recorded.
  const bool edited = drag_.recorded;
  drag_ = {};
  if (edited) FinishEdit();
}

// The dw:: is needed, as the bare name would find this method instead of the free function.
void DotPage::ShiftFrame(int dx, int dy) {
  if (const Raster* frame = Frame()) EditWhole(dw::ShiftFrame(*frame, dx, dy));
}

void DotPage::abbDotFlipHClick() {
  if (const Raster* frame = Frame()) EditWhole(FlipHorizontal(*frame));
}

void DotPage::abbDotFlipVClick() {
  if (const Raster* frame = Frame()) EditWhole(FlipVertical(*frame));
}

void DotPage::abbDotInvertClick() {
  if (const Raster* frame = Frame()) EditWhole(InvertLevels(*frame));
}

void DotPage::abbDotCopyClick() {
  const Raster* frame = Frame();
  if (frame == nullptr || Empty(LeadDots->Selection())) return;
  // The clipboard is a picture of its own, so it stays when another frame is shown and can be
  // pasted there.
  clipboard_ = CopyRegion(*frame, LeadDots->Selection());
}

// The copy goes where the selection is, else to the top left corner, and
// becomes the selection, to be moved from there.
void DotPage::abbDotPasteClick() {
  const Raster* frame = Frame();
  if (!Editable() || clipboard_.Empty()) return;
  const PixelRect& s = LeadDots->Selection();
  // Built before ChooseTool clears the selection that s refers to. The size comes from the
  // clipboard: a selection at 10, 4 and a copy of 8 x 8 dots give 10, 4, 8, 8, whatever the
  // selection's size.
  const PixelRect at{Empty(s) ? 0 : s.left, Empty(s) ? 0 : s.top, clipboard_.Width(),
                     clipboard_.Height()};
  EditWhole(PasteRegion(*frame, clipboard_, {at.left, at.top}));
  ChooseTool(Tool::kSelection);
  LeadDots->SetSelection(ClipToFrame(*Frame(), at));
}

void DotPage::abbDotEraseClick() {
  const Raster* frame = Frame();
  if (frame == nullptr || Empty(LeadDots->Selection())) return;
  EditWhole(ClearRegion(*frame, LeadDots->Selection()));
}

void DotPage::abbDotBackClick() {
  // Positions run from 1 to the number of frames; at the first frame this button does nothing, as
  // abbDotNextClick does at the last.
  if (host_->StripPosition() > 1) host_->ShowStripFrame(host_->StripPosition() - 1);
}

void DotPage::abbDotNextClick() {
  if (host_->StripPosition() < host_->Frames().Count()) {
    host_->ShowStripFrame(host_->StripPosition() + 1);
  }
}

}  // namespace dw

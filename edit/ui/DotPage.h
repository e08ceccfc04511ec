#pragma once

#include <QWidget>
#include <optional>

#include "core/engine/Raster.h"
#include "edit/DotLevels.h"
#include "edit/DotView.h"
#include "edit/ui/DotPageHost.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QScrollArea;
class QSlider;
class QToolButton;

namespace dw {

class CaptionPanel;
class DotCanvas;

// The dot page (TabSheet5): the current device frame enlarged, edited dot
// by dot with the tools beside it, over the frames before and after it.
class DotPage : public QWidget {
  Q_OBJECT

 public:
  enum class Tool { kPencil, kLine, kRectangle, kFill, kEyedropper, kSelection };

  explicit DotPage(QWidget* parent = nullptr);

  // Connects the handlers; the page works on the host's frames from then on.
  void SetHost(DotPageHost& host);

  // Shows the frame the strip is at, as it is now; a drag in progress ends.
  void ShowFrame();

  // What the page's keys do (the window's shortcut table binds them).
  void ChooseTool(Tool tool);
  void ChooseLevel(int level);
  // The onion skin of the frame before on or off.
  void ToggleOnion();

 signals:
  // The UNDO button was clicked.
  void UndoClicked();

 public slots:
  void DotPressed(Qt::MouseButton button, int x, int y);
  void DotMoved(Qt::MouseButtons buttons, int x, int y);
  void DotReleased(Qt::MouseButton button, int x, int y);
  void tbDotZoomChange(int zoom);
  void abbDotFlipHClick();
  void abbDotFlipVClick();
  void abbDotInvertClick();
  void abbDotCopyClick();
  void abbDotPasteClick();
  void abbDotEraseClick();
  void abbDotBackClick();
  void abbDotNextClick();
  // The whole frame dx dots right and dy dots down (negative: left, up).
  void ShiftFrame(int dx, int dy);

 private:
  void BuildCanvas();
  void BuildTools();
  void BuildFrameControls();
  Tool ChosenTool() const;
  DotLevel ChosenLevel() const;

  // The frame edited, or null without frames.
  const Raster* Frame() const;
  int FrameIndex() const;
  // There is a frame, and the page's controls are enabled.
  bool Editable() const;
  // Records the frame for undo; false when it cannot be edited.
  bool BeginEdit();
  // Replaces the frame edited with `edited` and draws what changed. The
  // first change of a drag records the frame, so that a drag is one step.
  void Replace(Raster edited, std::optional<PixelRect> changed = std::nullopt);
  // A whole-frame step: recorded, replaced, shown everywhere.
  void EditWhole(Raster edited);
  // The end of every edit: panes, strip and history follow.
  void FinishEdit();
  void ShowScene();
  void ShowLevelSwatches(const DotViewColours& colours);

  CaptionPanel* Panel40;
  QScrollArea* sbDots;
  DotCanvas* LeadDots;

  CaptionPanel* Panel41;
  QButtonGroup* tools_;
  QToolButton* abbDotPen;
  QToolButton* abbDotLine;
  QToolButton* abbDotRect;
  QToolButton* abbDotFill;
  QToolButton* abbDotPick;
  QToolButton* abbDotSelect;
  QCheckBox* ckDotFilled;
  QLabel* Label40;
  QButtonGroup* levels_;
  QToolButton* abbDotLevel0;
  QToolButton* abbDotLevel1;
  QToolButton* abbDotLevel2;
  QToolButton* abbDotLevel3;

  CaptionPanel* Panel42;
  QToolButton* abbDotFlipH;
  QToolButton* abbDotFlipV;
  QToolButton* abbDotInvert;
  QToolButton* abbDotCopy;
  QToolButton* abbDotPaste;
  QToolButton* abbDotErase;

  CaptionPanel* Panel43;
  QLabel* Label41;
  QSlider* tbDotZoom;
  QLabel* Label42;
  QCheckBox* ckDotOnion;
  QCheckBox* ckDotOnionNext;
  QToolButton* abbDotBack;
  QToolButton* abbDotNext;
  QLabel* Label43;
  QToolButton* abbUndo3;

  DotPageHost* host_ = nullptr;
  // The frame as the drag found it, and where the drag began and last was.
  struct Drag {
    bool active = false;
    Qt::MouseButton button = Qt::NoButton;
    Raster start;
    int fromX = 0;
    int fromY = 0;
    int lastX = 0;
    int lastY = 0;
    bool recorded = false;
    // The dots the line or rectangle covers as shown.
    PixelRect shown;
    // A selection being moved: its dots, lifted off the start frame.
    bool moving = false;
    Raster lifted;
    PixelRect origin;
  };
  Drag drag_;
  // What Ctrl+C copied, for any frame.
  Raster clipboard_;
  // The zoom is fitted to the room once, when a frame is first shown.
  bool zoomFitted_ = false;
};

}  // namespace dw

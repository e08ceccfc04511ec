/*
 * Builds the window's controls in one pattern: create the widget under its parent, which then owns
 * it, let Place name and position it, then set what its kind needs. The richer makers build on the
 * simpler ones, a latching button on a bitmap button and a title bar on a panel. Two helpers
 * adjust existing bars and lists.
 */
#include "core/ui/Controls.h"

#include <algorithm>

#include "core/ui/WindowColors.h"

namespace dw {
namespace {

constexpr int kSmallGlyph = 16;
constexpr int kPlaybackIntervalMs = 100;

}  // namespace

QToolButton* MakeBitmapButton(QWidget* parent, const char* name, const QRect& geometry, Glyph glyph,
                              const QString& caption, const QString& hint) {
  auto* button = Place(new QToolButton(parent), name, geometry);
  button->setIcon(GlyphIcon(glyph, *button->style()));
  button->setIconSize(QSize(kSmallGlyph, kSmallGlyph));
  button->setText(caption);
  button->setToolTip(hint);
  // An empty caption would still take room beside the icon, so such a button shows its icon only.
  button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextBesideIcon);
  return button;
}

QToolButton* MakeLatchingButton(QWidget* parent, const char* name, const QRect& geometry,
                                Glyph glyph, const QString& caption, const QString& hint) {
  QToolButton* button = MakeBitmapButton(parent, name, geometry, glyph, caption, hint);
  // A checkable button keeps its down state between clicks.
  button->setCheckable(true);
  return button;
}

CaptionPanel* MakePanel(QWidget* parent, const char* name, const QRect& geometry,
                        CaptionPanel::Bevel bevel) {
  auto* panel = Place(new CaptionPanel(parent), name, geometry);
  panel->SetBevel(bevel);
  return panel;
}

CaptionPanel* MakeTitleBar(QWidget* parent, const char* name, const QRect& geometry,
                           const QString& caption) {
  // Takes the default raised bevel.
  CaptionPanel* bar = MakePanel(parent, name, geometry);
  bar->SetColor(kTitleBarColor);
  bar->SetTextColor(kTitleTextColor);
  bar->setText(caption);
  return bar;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry,
                  const QString& caption) {
  auto* label = Place(new QLabel(caption, parent), name, geometry);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, const QRect& geometry, int minimum,
                      int maximum, int position, int tickInterval) {
  auto* slider = Place(new QSlider(Qt::Horizontal, parent), name, geometry);
  // The range comes before the value: setValue clamps to the current range, and a new slider's
  // ends at 99.
  slider->setRange(minimum, maximum);
  slider->setValue(position);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(tickInterval);
  return slider;
}

void FollowFrameCount(QSlider& bar, int frames) {
  constexpr int kTickSteps = 10;
  // A maximum below the bar's value pulls the value down too, which emits valueChanged.
  bar.setMaximum(frames);
  // For 1..90 the interval is 89 / 10 = 8; for 1..5 the division gives 0, raised to 1.
  bar.setTickInterval(std::max(1, (frames - bar.minimum()) / kTickSteps));
}

QComboBox* MakeComboBox(QWidget* parent, const char* name, const QRect& geometry) {
  return Place(new QComboBox(parent), name, geometry);
}

void SelectItem(QComboBox& list, int index) {
  // An index of -1 clears the selection; a negative index passes the test and reaches the list as
  // it is.
  list.setCurrentIndex(index < list.count() ? index : -1);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption) {
  return Place(new QCheckBox(caption, parent), name, geometry);
}

QTimer* MakeTimer(QObject* parent, const char* name) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(QString::fromLatin1(name));
  // Sets the interval only; the timer runs once its user calls start.
  timer->setInterval(kPlaybackIntervalMs);
  return timer;
}

}  // namespace dw

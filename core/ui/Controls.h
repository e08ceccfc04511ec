#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRect>
#include <QSlider>
#include <QString>
#include <QTimer>
#include <QToolButton>

#include "core/ui/CaptionPanel.h"
#include "core/ui/Icons.h"

namespace dw {

// The kinds of control the window is built from, each made with its name
// (its objectName) and its place in the parent.

template <class Control>
Control* Place(Control* control, const char* name, const QRect& geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

// A bitmap button: its glyph, and the caption beside it when it has one.
QToolButton* MakeBitmapButton(QWidget* parent, const char* name, const QRect& geometry, Glyph glyph,
                              const QString& caption = {}, const QString& hint = {});

// A latching bitmap button: each click flips its down state.
QToolButton* MakeLatchingButton(QWidget* parent, const char* name, const QRect& geometry,
                                Glyph glyph, const QString& caption = {}, const QString& hint = {});

CaptionPanel* MakePanel(QWidget* parent, const char* name, const QRect& geometry,
                        CaptionPanel::Bevel bevel = CaptionPanel::Bevel::kRaised);

// A title bar over a group of controls.
CaptionPanel* MakeTitleBar(QWidget* parent, const char* name, const QRect& geometry,
                           const QString& caption);

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& caption);

// A horizontal track bar with its ticks below.
QSlider* MakeTrackBar(QWidget* parent, const char* name, const QRect& geometry, int minimum,
                      int maximum, int position, int tickInterval = 1);

// A frame track bar's range 1..frames, with a tick every tenth of it (at
// least every frame).
void FollowFrameCount(QSlider& bar, int frames);

// A drop-down list; it gets its items from the catalog.
QComboBox* MakeComboBox(QWidget* parent, const char* name, const QRect& geometry);

// Selects item `index` of a list; a list without that item is left without a
// selection (a combo box selects its first item by itself as items arrive).
void SelectItem(QComboBox& list, int index);

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption);

// A stopped playback timer at its start interval of 100 ms.
QTimer* MakeTimer(QObject* parent, const char* name);

}  // namespace dw

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window frame that would stand at frame goes so that it lies within
// available: its own place when it fits; otherwise moved, never resized, just
// far enough. A frame wider or higher than the area keeps its left or top
// edge on the area's, so that its title bar stays in reach.
QPoint FittedFramePlace(const QRect& frame, const QRect& available);

// The client size of a window framed by margins whose frame does not
// outgrow available: size, made smaller where it would.
QSize FittedClientSize(const QSize& size, const QMargins& margins, const QRect& available);

// How a window too big for the screen fits it: moved only (its controls
// keep their places, what is beyond the edge stays there), or made smaller
// as well (a window whose layout gives its controls the room there is).
enum class ScreenFitting { MoveOnly, MoveAndShrink };

// Call right before window's first showing: keeps its place when its frame
// fits the available area of its screen, and otherwise moves it just enough
// to fit, after shrinking it when fitting says so. The frame is the window
// system's once it has framed the window; until then it is taken to be that
// of another shown window of the program. Later showings and the user's
// moves are left alone.
void FitToScreenAtFirstShowing(QWidget* window, ScreenFitting fitting = ScreenFitting::MoveOnly);

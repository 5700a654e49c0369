// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window frame that would stand at frame goes so that it lies within
// available: its own place when it fits; otherwise moved, never resized, just
// far enough. A frame wider or higher than the area keeps its left or top
// edge on the area's, so that its title bar stays in reach.
QPoint FittedFramePlace(const QRect& frame, const QRect& available);

// Call right before window's first showing: keeps its place when its frame
// fits the available area of its screen, and otherwise moves it just enough
// to fit. The frame is the window system's once it has framed the window;
// until then it is taken to be that of another shown window of the program.
// Later showings and the user's moves are left alone.
void FitToScreenAtFirstShowing(QWidget* window);

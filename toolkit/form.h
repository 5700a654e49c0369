// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/screen_fit.h"

#include <QAccessible>
#include <QWidget>

#include <cstdint>
#include <vector>

class QEventLoop;
class TLabel;

// The modal results that occur in this program.
inline constexpr int32_t mrNone = 0;
inline constexpr int32_t mrCancel = 2;

// The base of the program's windows: an ordinary resizable top-level window,
// created hidden, that is shown modally with its own event loop and closed
// by Close, to which its close box and the desktop's close command lead too.
// At its first showing it keeps its place when it fits the screen, and is
// moved (or, where it says so, made smaller and moved) just enough to fit
// when it does not.
class TForm : public QWidget {
public:
    TForm();
    ~TForm() override;

    // Shows the window modally: every other shown and enabled window is
    // disabled, this one is shown and made active, and a loop handles the
    // events of the whole program until ModalResult is set. Then the other
    // windows are enabled again with their focus where it was, this window
    // is hidden (not destroyed; it keeps its state), the window that was
    // active before becomes active again, and ModalResult is returned.
    int32_t ShowModal();

    // In a modal showing: sets ModalResult to mrCancel, which ends the showing
    // once the current event has been handled. Otherwise: the main window
    // terminates the application, any other window is hidden.
    void Close();

    int32_t ModalResult() const { return modalResult_; }
    // A result other than mrNone ends a modal showing.
    void SetModalResult(int32_t result);
    // The modal flag: set while the window is shown modally.
    bool IsShownModally() const { return modal_; }

    // Qt's showing and hiding; the first showing fits the window to the screen.
    void setVisible(bool visible) override;

    // To screen readers a window is a frame named by its title; a window
    // described by some of its labels is a dialog, and what a screen reader
    // reads when it comes up, after the title, is their captions as drawn,
    // one a line. Null for a window described by none.
    QString Description() const;
    void DescribeBy(std::vector<TLabel*> labels);
    bool IsDescribedBy(const TLabel* label) const;

    // Tells screen readers title and details at once, wherever the focus is
    // (a notification of this window); nothing shows on screen.
    void Announce(const QString& title, const QString& details);
    // The window's latest message to screen readers, or null before the first.
    QAccessibleInterface* Announcement() const;

protected:
    // How the window fits a screen too small for it at its first showing;
    // moved only unless set before then.
    void SetScreenFitting(ScreenFitting fitting) { fitting_ = fitting; }

    // Places the window's frame at (left, top) and sizes its client area.
    void SetBounds(int left, int top, int width, int height);

    // The close box: Close, unless the window is disabled; never Qt's own
    // closing.
    void closeEvent(QCloseEvent* event) override;

private:
    int32_t modalResult_ = mrNone;
    bool modal_ = false;
    QEventLoop* modalLoop_ = nullptr; // while the modal loop runs
    bool shownBefore_ = false;
    ScreenFitting fitting_ = ScreenFitting::MoveOnly;
    std::vector<TLabel*> description_;
    QAccessible::Id announcement_ = 0;
};

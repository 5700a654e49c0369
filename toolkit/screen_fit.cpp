// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint FittedFramePlace(const QRect& frame, const QRect& available) {
    const auto fit = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {fit(frame.x(), frame.width(), available.x(), available.width()),
            fit(frame.y(), frame.height(), available.y(), available.height())};
}

namespace {

// The frame around window's client area as the window system has it: none
// before it has framed the window, or when there is no window manager.
QMargins frameMarginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The frame of another shown window of the program, or none: the window
// system frames them alike.
QMargins marginsOfAnotherWindow(const QWidget* window) {
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowType() != Qt::Window)
            continue;
        const QMargins margins = frameMarginsOf(other);
        if (!margins.isNull())
            return margins;
    }
    return {};
}

// Places one window at its first showing: at once with the frame guessed,
// and again once the window system has framed it.
class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QWidget* window)
        : QObject(window)
        , window_(window)
        , statedPlace_(window->pos()) {
        fit(marginsOfAnotherWindow(window));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
            // Some platforms have framed the window by the time it shows,
            // X window managers by the first move they report.
            if (!moving_ && !frameMarginsOf(window_).isNull()) {
                fit(frameMarginsOf(window_));
                finish();
            }
            break;
        case QEvent::Hide:
            finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fit(const QMargins& margins) {
        const QRect frame(statedPlace_, window_->size().grownBy(margins));
        QScreen* screen = QGuiApplication::screenAt(statedPlace_);
        if (screen == nullptr)
            screen = window_->screen();
        const QPoint place = FittedFramePlace(frame, screen->availableGeometry());
        if (place == window_->pos())
            return;
        moving_ = true;
        window_->move(place);
        moving_ = false;
    }

    void finish() {
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QPoint statedPlace_;
    bool moving_ = false;
};

} // namespace

void FitToScreenAtFirstShowing(QWidget* window) {
    new ScreenFit(window);
}

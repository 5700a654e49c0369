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

QSize FittedClientSize(const QSize& size, const QMargins& margins, const QRect& available) {
    const QSize room(available.width() - margins.left() - margins.right(),
                     available.height() - margins.top() - margins.bottom());
    return size.boundedTo(room);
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
    ScreenFit(QWidget* window, ScreenFitting fitting)
        : QObject(window)
        , window_(window)
        , fitting_(fitting)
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
        QScreen* screen = QGuiApplication::screenAt(statedPlace_);
        if (screen == nullptr)
            screen = window_->screen();
        const QRect available = screen->availableGeometry();
        moving_ = true;
        if (fitting_ == ScreenFitting::MoveAndShrink) {
            const QSize size = FittedClientSize(window_->size(), margins, available);
            if (size != window_->size())
                window_->resize(size);
        }
        const QRect frame(statedPlace_, window_->size().grownBy(margins));
        const QPoint place = FittedFramePlace(frame, available);
        if (place != window_->pos())
            window_->move(place);
        moving_ = false;
    }

    void finish() {
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    ScreenFitting fitting_;
    QPoint statedPlace_;
    bool moving_ = false;
};

} // namespace

void FitToScreenAtFirstShowing(QWidget* window, ScreenFitting fitting) {
    new ScreenFit(window, fitting);
}

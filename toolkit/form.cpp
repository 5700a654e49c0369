#include "toolkit/form.h"

#include "toolkit/activation.h"
#include "toolkit/application.h"
#include "toolkit/screen_fit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

#include <vector>

namespace {

// A window that a modal showing disabled, with the control that had its focus.
struct DisabledWindow {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
};

} // namespace

TForm::TForm()
    : QWidget(nullptr, Qt::Window) {}

void TForm::setVisible(bool visible) {
    if (visible && !shownBefore_) {
        shownBefore_ = true;
        FitToScreenAtFirstShowing(this);
    }
    QWidget::setVisible(visible);
}

int32_t TForm::ShowModal() {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    modal_ = true;
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    modalResult_ = mrNone;

    std::vector<DisabledWindow> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible() || !window->isEnabled())
            continue;
        disabled.push_back({window, window->focusWidget()});
        window->setEnabled(false);
    }

    show();
    MakeActiveWindow(this);

    QEventLoop loop;
    modalLoop_ = &loop;
    while (modalResult_ == mrNone && !Application->Terminated())
        loop.exec();
    modalLoop_ = nullptr;
    const bool stillActive = QApplication::activeWindow() == this;
    const int32_t result = modalResult_;

    for (const DisabledWindow& window : disabled) {
        if (!window.window)
            continue;
        window.window->setEnabled(true);
        if (window.focus)
            window.focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    hide();
    if (stillActive && previouslyActive)
        MakeActiveWindow(previouslyActive);
    modal_ = false;
    return result;
}

void TForm::Close() {
    if (IsShownModally())
        SetModalResult(mrCancel);
    else if (Application->MainForm() == this)
        Application->Terminate();
    else
        hide();
}

void TForm::SetModalResult(int32_t result) {
    modalResult_ = result;
    if (result != mrNone && modalLoop_ != nullptr)
        modalLoop_->quit();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    move(left, top);
    resize(width, height);
}

void TForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (isEnabled())
        Close();
}

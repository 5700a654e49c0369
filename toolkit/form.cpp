// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/form.h"

#include "toolkit/access_key.h"
#include "toolkit/activation.h"
#include "toolkit/announcement_accessible.h"
#include "toolkit/application.h"
#include "toolkit/form_accessible.h"
#include "toolkit/label.h"
#include "toolkit/screen_fit.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// A window that a modal showing disabled, with the control that had its focus.
struct DisabledWindow {
    // Both pointers turn null when their widget is destroyed during the modal loop, and ShowModal
    // checks them before it restores anything.
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
};

} // namespace

TForm::TForm()
    : QWidget(nullptr, Qt::Window) {
    // A function-local static runs its initialiser once, so the factory is installed with the
    // first form and not again for later ones.
    static const bool accessible = (QAccessible::installFactory(FormAccessible::ForObject), true);
    (void)accessible;
}

TForm::~TForm() {
    if (announcement_ != 0)
        QAccessible::deleteAccessibleInterface(announcement_);
}

QString TForm::Description() const {
    if (description_.empty())
        return QString();
    QStringList lines;
    for (const TLabel* label : description_)
        lines << WithoutAccessKeyMarks(label->Caption());
    return lines.join(QLatin1Char('\n'));
}

void TForm::DescribeBy(std::vector<TLabel*> labels) {
    description_ = std::move(labels);
}

bool TForm::IsDescribedBy(const TLabel* label) const {
    return std::find(description_.begin(), description_.end(), label) != description_.end();
}

void TForm::Announce(const QString& title, const QString& details) {
    // The interface is registered at the first announcement and its id kept for later ones; the
    // destructor deletes it by that id.
    if (announcement_ == 0)
        announcement_ = QAccessible::registerAccessibleInterface(new AnnouncementAccessible(this));
    static_cast<AnnouncementAccessible*>(Announcement())->Announce(title, details);
}

QAccessibleInterface* TForm::Announcement() const {
    return announcement_ != 0 ? QAccessible::accessibleInterface(announcement_) : nullptr;
}

void TForm::setVisible(bool visible) {
    if (visible && !shownBefore_) {
        shownBefore_ = true;
        FitToScreenAtFirstShowing(this, fitting_);
    }
    QWidget::setVisible(visible);
}

int32_t TForm::ShowModal() {
    // A widget holding the mouse grab would go on receiving the mouse events meant for this
    // window.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    modal_ = true;
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    // A result left from an earlier showing would keep the loop below from being entered.
    modalResult_ = mrNone;

    std::vector<DisabledWindow> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Windows already disabled are not recorded. When one modal window opens another, the
        // inner showing therefore leaves disabled what the outer one disabled, and the outer one
        // enables it at its own end.
        if (window == this || !window->isVisible() || !window->isEnabled())
            continue;
        // The focus is noted before the window is disabled, because disabling a widget takes the
        // focus from it.
        disabled.push_back({window, window->focusWidget()});
        window->setEnabled(false);
    }

    show();
    MakeActiveWindow(this);

    QEventLoop loop;
    modalLoop_ = &loop;
    // QCoreApplication::exit() ends every loop that runs, this one among
    // them, and not only through Terminate: the loop is entered again until a
    // modal result is set, but not once the program is ending, where a loop
    // entered again would return at once and spin.
    while (modalResult_ == mrNone && !Application->Terminated())
        loop.exec();
    modalLoop_ = nullptr;
    // Read before the windows are enabled and this one is hidden, which can change the active
    // window. If the user has gone to another program, nothing is activated at the end.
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
    // The result is stored before the loop is told to quit, since ShowModal tests it to decide
    // whether to enter the loop again. Set before the loop exists, it keeps the loop from
    // starting.
    modalResult_ = result;
    if (result != mrNone && modalLoop_ != nullptr)
        modalLoop_->quit();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    move(left, top);
    resize(width, height);
}

void TForm::closeEvent(QCloseEvent* event) {
    // Qt would otherwise hide the window itself, leaving a modal loop running without a result.
    event->ignore();
    if (isEnabled())
        Close();
}

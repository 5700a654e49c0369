// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/error_dialog.h"

#include "toolkit/activation.h"
#include "toolkit/failure_message.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// Room kept for the title bar and frame that the desktop puts around the
// dialog, while their size is not known.
constexpr int kTitleBarAllowance = 64;

// The error dialog's box: its text is plain text, whatever it looks like,
// and its message is shortened until the box fits the screen.
class ErrorMessageBox final : public QMessageBox {
public:
    explicit ErrorMessageBox(const FailureText& message)
        : message_(message) {
        // Before the text: a text that came in as markup could read files.
        setTextFormat(Qt::PlainText);
        showMessage(kMostCharactersShownOfAMessage);
    }

protected:
    void showEvent(QShowEvent* event) override {
        // The box takes its size here, from its text.
        QMessageBox::showEvent(event);
        if (fitsScreen())
            return;
        for (qsizetype most = shownSize_ / 2; !fitsScreen(); most /= 2) {
            showMessage(most);
            if (most == 0)
                break;
        }
        adjustPosition(parentWidget());
    }

private:
    // Qt makes a message box as wide as a small screen at most, so that the
    // frame's edges may stand out; the buttons are inside.
    bool fitsScreen() const {
        const QRect room = screen()->availableGeometry();
        // The desktop may not have said yet how large the frame is.
        const QMargins frame =
            windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
        return width() <= room.width() &&
               height() + std::max(frame.top() + frame.bottom(), kTitleBarAllowance) <=
                   room.height();
    }

    void showMessage(qsizetype most) {
        const QString shown = ShownFailureText(message_, most);
        shownSize_ = shown.size();
        setText(ErrorDialogText(WithBreakOpportunities(shown)));
        // Screen readers read the text itself, without the places to break.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setAccessibleName(ErrorDialogText(shown));
    }

    FailureText message_;
    qsizetype shownSize_ = 0;
};

} // namespace

QString ErrorDialogText(const QString& message) {
    QString text = message;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                 "Press Abort to kill the program.");
}

ErrorDialogChoice ShowErrorDialog(const QString& title, const QString& message) {
    return ShowErrorDialog(title, FailureText{{}, message, {}});
}

ErrorDialogChoice ShowErrorDialog(const QString& title, const FailureText& message) {
    ErrorMessageBox dialog(message);
    dialog.setIcon(QMessageBox::Critical);
    dialog.setWindowTitle(title);
    dialog.setObjectName(QStringLiteral("ErrorDialog"));
    // The same role for both keeps them in this order on every desktop.
    QPushButton* ok = dialog.addButton(QStringLiteral("&OK"), QMessageBox::ActionRole);
    QPushButton* abort = dialog.addButton(QStringLiteral("Abort"), QMessageBox::ActionRole);
    ok->setObjectName(QStringLiteral("OK"));
    abort->setObjectName(QStringLiteral("Abort"));
    dialog.setDefaultButton(ok);
    dialog.setEscapeButton(ok);
    dialog.setWindowModality(Qt::ApplicationModal);
    // The window in front, and the control in it that had the focus, are so
    // again when the dialog has closed.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    dialog.exec();
    if (active) {
        MakeActiveWindow(active);
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return dialog.clickedButton() == abort ? ErrorDialogChoice::Abort : ErrorDialogChoice::Ok;
}

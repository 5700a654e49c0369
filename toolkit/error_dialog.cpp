#include "toolkit/error_dialog.h"

#include "toolkit/activation.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringDecoder>

QString FailureMessageText(const std::string& message) {
    const QByteArrayView bytes(message.data(), static_cast<qsizetype>(message.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cyrillic("windows-1251");
    return cyrillic.isValid() ? QString(cyrillic(bytes)) : QString::fromLatin1(bytes);
}

QString ErrorDialogText(const QString& message) {
    QString text = message;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                 "Press Abort to kill the program.");
}

ErrorDialogChoice ShowErrorDialog(const QString& title, const QString& message) {
    QMessageBox dialog(QMessageBox::Critical, title, ErrorDialogText(message));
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/own_settings.h"

#include "toolkit/session_places.h"

#include <QFileDialog>

std::unique_ptr<QSettings> OpenOwnSettings() {
    // In the INI format by name: settings in Qt's native format go nowhere.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("physics-quiz"),
                                       QStringLiteral("physics-quiz-teacher"));
}

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) {
    // The file dialog saves its state in Qt's settings of the native format
    // when it is destroyed, and no option stops it: those settings are sent
    // to a folder in which nothing can be made. A native dialog of the
    // desktop would keep a history of its own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLatin1(kFolderOfNothing));
    return QFileDialog::getOpenFileName(parent, title, folder, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

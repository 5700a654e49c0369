// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/own_settings.h"

#include "toolkit/session_places.h"

#include <QFileDialog>
#include <QStandardPaths>

std::unique_ptr<QSettings> OpenOwnSettings() {
    // Where QSettings would keep the settings of organisation "physics-quiz"
    // and application "physics-quiz-teacher", named as a file: settings
    // named by organisation go nowhere (below).
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(
        folder + QStringLiteral("/physics-quiz/physics-quiz-teacher.conf"), QSettings::IniFormat);
}

namespace {

// The file dialog saves its state in Qt's settings of the native format
// when it is destroyed, and no option stops it: those settings are sent to
// a folder in which nothing can be made. A native dialog of the desktop
// would keep a history of its own.
void keepFileDialogsStateUnwritten() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLatin1(kFolderOfNothing));
}

} // namespace

QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter) {
    keepFileDialogsStateUnwritten();
    return QFileDialog::getSaveFileName(parent, title, proposed, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    keepFileDialogsStateUnwritten();
    return QFileDialog::getExistingDirectory(
        parent, title, folder, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) {
    keepFileDialogsStateUnwritten();
    return QFileDialog::getOpenFileName(parent, title, folder, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

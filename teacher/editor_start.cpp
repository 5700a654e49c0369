// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/editor_start.h"

#include "teacher/one_line_text.h"
#include "toolkit/own_environment.h"

#include <QProcess>
#include <QStandardPaths>

QString OpenInDesktopEditor(const QString& path) {
    // Not QDesktopServices: it would first look for a runtime folder (and
    // make one among the temporary files when the session names none), and
    // would give the editor the variables this program set for itself.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QStringLiteral("Не вдалося відкрити текстовий редактор: немає програми xdg-open "
                              "(пакунок xdg-utils).");
    QProcess process;
    process.setProgram(opener);
    // The path as one argument, never read by a shell; "--" is not needed,
    // as an absolute path cannot look like an option.
    process.setArguments({path});
    process.setProcessEnvironment(SessionEnvironment());
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        return QStringLiteral("Не вдалося відкрити текстовий редактор для %1: %2")
            .arg(ShownPath(path), process.errorString());
    return QString();
}

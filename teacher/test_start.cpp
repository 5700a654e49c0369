// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/test_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kTestProgramName = QStringLiteral("physics-quiz");

} // namespace

QString FindTestProgram() {
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(kTestProgramName));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(kTestProgramName);
}

QString TestFolderOf(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString StartTestIn(const QString& program, const QString& folder) {
    if (program.isEmpty())
        return QStringLiteral("Програму тесту physics-quiz не знайдено: її немає ні поруч з цією "
                              "програмою, ні серед встановлених.");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Теки «%1» немає.").arg(QDir::toNativeSeparators(folder));
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        return QStringLiteral("Не вдалося запустити програму тесту %1: %2")
            .arg(QDir::toNativeSeparators(program), process.errorString());
    return QString();
}

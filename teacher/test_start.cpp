// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/test_start.h"

#include "check/variant_names.h"
#include "teacher/one_line_text.h"
#include "teacher/own_settings.h"
#include "toolkit/own_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Finds the pupils' program and launches it in a folder of question files. Problems travel as
// text: StartTestIn and MissingVariantsOf return an empty string when there is nothing to report,
// else a sentence ready to show, so callers test isEmpty(). TakeTestFromFolderOf chains the steps
// and adds the dialogs, so it needs a running QApplication.
const QString kTestProgramName = QStringLiteral("physics-quiz");
const QString kTitle = QStringLiteral("Тест з фізики з цієї теки");

} // namespace

QString FindTestProgram() {
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(kTestProgramName));
    // A directory can be executable too, so isFile() is needed as well.
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(kTestProgramName);
}

// Both /t/variant1.txt and the folder /t give /t; a path that does not exist counts as a file, so
// its parent is returned.
QString TestFolderOf(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString StartTestIn(const QString& program, const QString& folder) {
    if (program.isEmpty())
        return QStringLiteral("Програму тесту physics-quiz не знайдено: її немає ні поруч з цією "
                              "програмою, ні серед встановлених.");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Теки «%1» немає.").arg(ShownPath(folder));
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    // The pupil's test as the desktop starts it: at the screen's own
    // density, with the session's runtime folder and bus.
    process.setProcessEnvironment(SessionEnvironment());
    // The child outlives process, which is destroyed on return; success means only that it
    // started, not how it ends.
    if (!process.startDetached())
        return QStringLiteral("Не вдалося запустити програму тесту %1: %2")
            .arg(ShownPath(program), process.errorString());
    return QString();
}

QString MissingVariantsOf(const QString& folder) {
    QStringList missing;
    for (const std::string& name : MissingVariantFiles(QFile::encodeName(folder).toStdString()))
        missing << QString::fromStdString(name);
    if (missing.isEmpty())
        return QString();
    // Both values go into one arg() call, so a folder name that itself contains %2 is left as it
    // is.
    return QStringLiteral("У теці «%1» немає %2: варіант без файлу учень не зможе пройти.")
        .arg(ShownPath(folder), missing.join(QStringLiteral(" і ")));
}

int TakeTestFromFolderOf(const QString& path) {
    QString chosen = path;
    if (chosen.isEmpty())
        chosen = ChooseFileToOpen(
            nullptr, QStringLiteral("Виберіть variant1.txt теки, з якої пройти тест"),
            QDir::homePath(), QStringLiteral("Файли питань (variant1.txt variant2.txt *.txt)"));
    if (chosen.isEmpty())
        return 0;
    const QString folder = TestFolderOf(chosen);
    const QString missing = MissingVariantsOf(folder);
    if (!missing.isEmpty()) {
        QMessageBox ask(QMessageBox::Warning, kTitle, QString(), QMessageBox::NoButton);
        // The text includes a folder name, which automatic format detection could take for markup.
        ask.setTextFormat(Qt::PlainText);
        ask.setText(missing + QStringLiteral(" Запустити тест усе одно?"));
        QPushButton* start = ask.addButton(QStringLiteral("&Запустити"), QMessageBox::AcceptRole);
        // Escape or closing the box counts as this button, so the test starts only on an explicit
        // click.
        ask.setEscapeButton(ask.addButton(QStringLiteral("&Скасувати"), QMessageBox::RejectRole));
        ask.exec();
        // With custom buttons the result of exec() is opaque, so the clicked button is compared
        // instead.
        if (ask.clickedButton() != start)
            return 0;
    }
    const QString failure = StartTestIn(FindTestProgram(), folder);
    if (failure.isEmpty())
        return 0;
    QMessageBox report(QMessageBox::Critical, kTitle, QString(), QMessageBox::Ok);
    report.setTextFormat(Qt::PlainText);
    report.setText(failure);
    report.exec();
    return 1;
}

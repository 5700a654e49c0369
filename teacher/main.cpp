// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' window: the toolkit, the window, the file of the command
// line when there is one, the main loop. With --take-test first, no window:
// the pupils' program started in the folder of the file that follows.
#include "teacher/teacher_window.h"
#include "teacher/test_start.h"
#include "toolkit/application.h"
#include "toolkit/qt_translation.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {

TeacherWindow* Window = nullptr;

void loadTeacherIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/TEACHERICON/%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(icon);
}

} // namespace

int main(int argc, char* argv[]) {
    // The two options of a command, answered without a display.
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs("Використання: physics-quiz-teacher [ФАЙЛ]\n"
                   "       physics-quiz-teacher --take-test [ФАЙЛ]\n"
                   "Вікно перевірки файлу питань тесту з фізики; з --take-test — тест учня,\n"
                   "запущений у теці файлу. Докладніше: man physics-quiz-teacher\n",
                   stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("physics-quiz-teacher " QUIZ_VERSION "\n", stdout);
        return 0;
    }
    TApplication toolkit(argc, argv);
    Application->Initialize();
    UseQtUkrainianTexts();
    if (argc > 1 && std::strcmp(argv[1], "--take-test") == 0)
        return TakeTestFromFolderOf(argc > 2 ? QFile::decodeName(argv[2]) : QString());
    // This program's own menu entry and icon, not the test's.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUIZ_TEACHER_APP_ID));
    loadTeacherIcon();
    Application->CreateForm(Window);
    // The file manager passes the file to open; anything after it is not ours.
    if (argc > 1)
        Window->OpenFile(QFile::decodeName(argv[1]));
    Application->Run();
}

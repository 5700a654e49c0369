// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for start-up and memory: the smallest Qt Widgets program with
// one window of the registration window's size, a label, an edit box and two
// buttons, and the program's icon with its six images, which the window
// system is handed with every window. Built with the same flags as the
// program.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QApplication application(argc, argv);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/MAINICON/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.move(610, 62);
    window.resize(432, 240);
    (new QLabel(QStringLiteral("Введіть свою Фамілію Ім'я По-батькові"), &window))->move(40, 36);
    (new QLineEdit(QStringLiteral("Edit1"), &window))->setGeometry(40, 96, 357, 23);
    (new QPushButton(QStringLiteral("Далі"), &window))->setGeometry(44, 153, 108, 39);
    (new QPushButton(QStringLiteral("Відмінити"), &window))->setGeometry(227, 152, 117, 40);
    window.show();
    return QApplication::exec();
}

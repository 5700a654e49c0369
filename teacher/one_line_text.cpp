// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/one_line_text.h"

#include "forms/texts.h"

#include <QFile>

namespace {

// Far more than any list or label of the window shows on a line.
constexpr qsizetype kMostLettersShown = 2000;

// The Unicode block of control pictures has one for each C0 control, U+2400
// on, and one for DEL.
QChar pictureOf(QChar control) {
    if (control.unicode() == 0x7F)
        return QChar(0x2421);
    return QChar(0x2400 + control.unicode());
}

} // namespace

QString OneLineText(const QString& text) {
    QString shown = text.left(kMostLettersShown);
    for (QChar& character : shown) {
        const char16_t code = character.unicode();
        if (code < 0x20 || code == 0x7F)
            character = pictureOf(character);
        else if (code == 0x2028 || code == 0x2029 || code == 0x85)
            character = QChar(0xFFFD); // line and paragraph separators
    }
    if (text.size() > kMostLettersShown)
        shown += QStringLiteral("…");
    return shown;
}

QString OneLineText(const std::string& bytes) {
    return OneLineText(FromBytes(bytes));
}

std::string FileNameBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

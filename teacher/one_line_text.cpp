// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/one_line_text.h"

#include "forms/texts.h"

#include <QDir>
#include <QFile>

namespace {

// Far more than any list or label of the window shows on a line.
constexpr qsizetype kMostLettersShown = 2000;

// Letters of a name shown whole; a longer name shows its start and its end,
// where the kind of file is said.
constexpr qsizetype kMostLettersOfAName = 48;

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

// The part of text from start, length units long, moved off the halves of a
// character that the cuts would split.
QString partOf(const QString& text, qsizetype start, qsizetype length) {
    if (start > 0 && start < text.size() && text[start].isLowSurrogate()) {
        ++start;
        --length;
    }
    qsizetype end = start + length;
    if (end > start && end < text.size() && text[end].isLowSurrogate())
        --end;
    return text.mid(start, end - start);
}

QString shortened(const QString& name) {
    if (name.size() <= kMostLettersOfAName)
        return name;
    const qsizetype head = kMostLettersOfAName / 2;
    const qsizetype tail = kMostLettersOfAName - head - 1;
    return partOf(name, 0, head) + QStringLiteral("…") + partOf(name, name.size() - tail, tail);
}

// Text between an isolate's marks, with a mark of its own that would end
// the isolate before its end made harmless.
QString isolated(QString text) {
    int open = 0;
    for (QChar& character : text) {
        const char16_t code = character.unicode();
        if (code >= 0x2066 && code <= kFirstStrongIsolate)
            ++open;
        else if (code == kPopDirectionalIsolate && open > 0)
            --open;
        else if (code == kPopDirectionalIsolate)
            character = QChar(0xFFFD);
    }
    return QChar(kFirstStrongIsolate) + text + QChar(kPopDirectionalIsolate);
}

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

QString ShownFileName(const QString& name) {
    return isolated(shortened(OneLineText(name)));
}

QString ShownPath(const QString& path) {
    QString rest = QDir::toNativeSeparators(path);
    QString start;
    const QString home = QDir::toNativeSeparators(QDir::homePath()) + QDir::separator();
    if (home.size() > 1 && rest.startsWith(home)) {
        start = QStringLiteral("~") + QDir::separator();
        rest = rest.mid(home.size());
    }
    QStringList parts = rest.split(QDir::separator());
    for (QString& part : parts)
        part = shortened(OneLineText(part));
    return isolated(start + parts.join(QDir::separator()));
}

QString PlainToolTip(const QString& text) {
    return QStringLiteral("<qt><p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p></qt>");
}

std::string FileNameBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

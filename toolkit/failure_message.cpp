// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/failure_message.h"

#include "toolkit/combining_bound.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

constexpr QChar kEllipsis(0x2026);
constexpr QChar kSymbolForNull(0x2400);

qsizetype shownEndLength(qsizetype most) {
    return most / 4;
}

// The first and the last characters of the text that start and end are
// parts of, with "…" between them, cut only where a character ends.
QString startAndEnd(QStringView start, QStringView end, qsizetype most) {
    const qsizetype endLength = std::min(shownEndLength(most), end.size());
    qsizetype startLength = std::min(most - endLength, start.size());
    QTextBoundaryFinder startCharacters(QTextBoundaryFinder::Grapheme, start.data(), start.size());
    startCharacters.setPosition(startLength);
    if (!startCharacters.isAtBoundary())
        startLength = std::max<qsizetype>(startCharacters.toPreviousBoundary(), 0);
    qsizetype endFrom = end.size() - endLength;
    QTextBoundaryFinder endCharacters(QTextBoundaryFinder::Grapheme, end.data(), end.size());
    endCharacters.setPosition(endFrom);
    if (!endCharacters.isAtBoundary()) {
        const qsizetype next = endCharacters.toNextBoundary();
        endFrom = next < 0 ? end.size() : next;
    }
    // The end of a part may begin with accents whose letter was left out.
    while (endFrom < end.size() && end[endFrom].category() >= QChar::Mark_NonSpacing &&
           end[endFrom].category() <= QChar::Mark_Enclosing)
        ++endFrom;
    QString text;
    text.reserve(startLength + 1 + end.size() - endFrom);
    text.append(start.first(startLength));
    text.append(kEllipsis);
    text.append(end.sliced(endFrom));
    return text;
}

// A part cut from a longer message may end inside a character: that
// character is left out, not taken for a fault.
enum class Ending { Whole, Cut };

QStringConverter::Flags decoderFlags(Ending ending) {
    return ending == Ending::Cut ? QStringConverter::Flag::Default
                                 : QStringConverter::Flag::Stateless;
}

bool isUtf8(std::string_view bytes, Ending ending) {
    QStringDecoder utf8(QStringDecoder::Utf8, decoderFlags(ending));
    // The decoder does its work only when its result is taken.
    const QString decoded =
        utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !utf8.hasError();
}

QString decode(std::string_view bytes, bool utf8, Ending ending) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (utf8) {
        QStringDecoder decoder(QStringDecoder::Utf8, decoderFlags(ending));
        return decoder(view);
    }
    QStringDecoder cyrillic("windows-1251");
    return cyrillic.isValid() ? QString(cyrillic(view)) : QString::fromLatin1(view);
}

// The bytes from the start of the first UTF-8 character that begins in bytes.
std::string_view fromFirstUtf8Character(std::string_view bytes) {
    std::size_t skipped = 0;
    while (skipped < 3 && skipped < bytes.size() &&
           (static_cast<unsigned char>(bytes[skipped]) & 0xC0) == 0x80)
        ++skipped;
    return bytes.substr(skipped);
}

QString shown(QString text) {
    return WithBoundedCombining(text.replace(QChar(0), kSymbolForNull));
}

} // namespace

QString ShortenedText(const QString& text, qsizetype most) {
    if (text.size() <= most)
        return text;
    return startAndEnd(text, text, most);
}

namespace {

// The text of bytes, and where a part of it is left out (-1 where none is):
// at cutAt when given, and in the middle of bytes too long to show whole.
std::pair<QString, qsizetype> decodedText(std::string_view bytes,
                                          std::optional<std::size_t> cutAt) {
    // A character takes at most four bytes of UTF-8, one of windows-1251.
    const auto endBytes =
        static_cast<std::size_t>(shownEndLength(kMostCharactersShownOfAMessage)) * 4;
    const auto startBytes = static_cast<std::size_t>(kMostCharactersShownOfAMessage) * 4 - endBytes;
    if (!cutAt && bytes.size() <= startBytes + endBytes)
        return {decode(bytes, isUtf8(bytes, Ending::Whole), Ending::Whole), -1};
    std::string_view start, end;
    if (cutAt) {
        start = bytes.substr(0, std::min(*cutAt, startBytes));
        const std::string_view rest = bytes.substr(std::min(*cutAt, bytes.size()));
        end = rest.substr(rest.size() - std::min(rest.size(), endBytes));
    } else {
        start = bytes.substr(0, startBytes);
        end = bytes.substr(bytes.size() - endBytes);
    }
    // Whether the text is UTF-8 is judged by the parts shown.
    const std::string_view utf8End = fromFirstUtf8Character(end);
    const bool utf8 = isUtf8(start, Ending::Cut) && isUtf8(utf8End, Ending::Whole);
    const QString shownStart = decode(start, utf8, Ending::Cut);
    return {shownStart + decode(utf8 ? utf8End : end, utf8, Ending::Whole), shownStart.size()};
}

QString decodedWords(std::string_view bytes) {
    return decode(bytes, isUtf8(bytes, Ending::Whole), Ending::Whole);
}

} // namespace

FailureText FailureMessageParts(std::string_view message,
                                const std::optional<QuotedBytes>& quoted) {
    FailureText failure;
    if (!quoted || quoted->from + quoted->size > message.size()) {
        std::tie(failure.text, failure.cutAt) = decodedText(message, std::nullopt);
        return failure;
    }
    failure.before = decodedWords(message.substr(0, quoted->from));
    failure.after = decodedWords(message.substr(quoted->from + quoted->size));
    std::optional<std::size_t> cutAt;
    if (quoted->partLeftOut)
        cutAt = quoted->cutAt - quoted->from;
    std::tie(failure.text, failure.cutAt) =
        decodedText(message.substr(quoted->from, quoted->size), cutAt);
    return failure;
}

QString ShownFailureText(const FailureText& failure, qsizetype most) {
    const qsizetype room =
        std::max<qsizetype>(most - failure.before.size() - failure.after.size(), 0);
    const QString text = failure.cutAt >= 0
                             ? startAndEnd(QStringView(failure.text).first(failure.cutAt),
                                           QStringView(failure.text).sliced(failure.cutAt), room)
                             : ShortenedText(failure.text, room);
    return shown(failure.before + text + failure.after);
}

QString FailureMessageText(std::string_view message) {
    return ShownFailureText(FailureMessageParts(message, std::nullopt),
                            kMostCharactersShownOfAMessage);
}

QString WithBreakOpportunities(const QString& text) {
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    QString broken;
    broken.reserve(text.size());
    qsizetype run = 0, from = 0;
    for (qsizetype next = characters.toNextBoundary(); next > from;
         next = characters.toNextBoundary()) {
        lineBreaks.setPosition(from);
        if (lineBreaks.isAtBoundary())
            run = 0;
        if (run == kLongestUnbrokenRun) {
            broken.append(QChar(0x200B)); // zero-width space
            run = 0;
        }
        broken.append(QStringView(text).sliced(from, next - from));
        ++run;
        from = next;
    }
    return broken;
}

QString WithVisibleControls(QString text) {
    for (QChar& character : text) {
        const char16_t code = character.unicode();
        if (code < 0x20)
            character = QChar(kSymbolForNull.unicode() + code);
        else if (code == 0x7F)
            character = QChar(0x2421); // the symbol for delete
        else if (code >= 0x80 && code < 0xA0)
            character = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/failure_message.h"

#include "toolkit/combining_bound.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr QChar kEllipsis(0x2026);
constexpr QChar kSymbolForNull(0x2400);

qsizetype shownEndLength(qsizetype most) {
    return most / 4;
}

// The first and the last characters of the text that start and end are
// parts of, with "…" between them.
QString startAndEnd(QStringView start, QStringView end, qsizetype most) {
    const qsizetype endLength = std::min(shownEndLength(most), end.size());
    qsizetype startLength = std::min(most - endLength, start.size());
    if (startLength > 0 && start[startLength - 1].isHighSurrogate())
        --startLength;
    qsizetype endFrom = end.size() - endLength;
    if (endFrom < end.size() && end[endFrom].isLowSurrogate())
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

QString FailureMessageText(std::string_view message) {
    // A character takes at most four bytes of UTF-8, one of windows-1251.
    const auto endBytes =
        static_cast<std::size_t>(shownEndLength(kMostCharactersShownOfAMessage)) * 4;
    const auto startBytes = static_cast<std::size_t>(kMostCharactersShownOfAMessage) * 4 - endBytes;
    if (message.size() <= startBytes + endBytes) {
        const QString text = decode(message, isUtf8(message, Ending::Whole), Ending::Whole);
        return shown(ShortenedText(text, kMostCharactersShownOfAMessage));
    }
    // Whether the message is UTF-8 is judged by the parts shown.
    const std::string_view start = message.substr(0, startBytes);
    const std::string_view end = message.substr(message.size() - endBytes);
    const std::string_view utf8End = fromFirstUtf8Character(end);
    const bool utf8 = isUtf8(start, Ending::Cut) && isUtf8(utf8End, Ending::Whole);
    return shown(startAndEnd(decode(start, utf8, Ending::Cut),
                             decode(utf8 ? utf8End : end, utf8, Ending::Whole),
                             kMostCharactersShownOfAMessage));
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

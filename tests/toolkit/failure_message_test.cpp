// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/combining_bound.h"
#include "toolkit/failure_message.h"

#include <gtest/gtest.h>

#include <string>

// Failures show the texts, not their UTF-16 units.
void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

namespace {

using namespace std::string_literals;

const QString kEllipsis(QChar(0x2026));

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(FailureMessageTextTest, Utf8StaysAndOtherBytesReadAsCyrillicCodePage) {
    EXPECT_EQ(FailureMessageText("\"три\" is an invalid integer"),
              QStringLiteral("\"три\" is an invalid integer"));
    // "три" in windows-1251
    EXPECT_EQ(FailureMessageText("\"\xF2\xF0\xE8\" is an invalid integer"),
              QStringLiteral("\"три\" is an invalid integer"));
    // A UTF-8 character cut short at the end is no UTF-8: "тр" and the first
    // byte of "и" read as windows-1251.
    EXPECT_EQ(FailureMessageText("\xD1\x82\xD1\x80\xD0"), QStringLiteral("С‚СЂР"));
}

TEST(FailureMessageTextTest, ByteZeroIsKeptAndShownAsItsSymbol) {
    EXPECT_EQ(FailureMessageText("\"1\0x\" is an invalid integer"s),
              QStringLiteral("\"1␀x\" is an invalid integer"));
    EXPECT_EQ(FailureMessageText("\0\0"s), QStringLiteral("␀␀"));
}

TEST(FailureMessageTextTest, LongMessageShowsItsStartAndItsEnd) {
    const std::string key(10'000'000, '7');
    const QString shown = FailureMessageText("\"" + key + "\" is an invalid integer");
    const qsizetype endLength = kMostCharactersShownOfAMessage / 4;
    EXPECT_EQ(shown, "\"" +
                         QString(kMostCharactersShownOfAMessage - endLength - 1, QLatin1Char('7')) +
                         kEllipsis + QString(endLength - 23, QLatin1Char('7')) +
                         "\" is an invalid integer");
}

TEST(FailureMessageTextTest, LongMessageKeepsItsCodeAndCharactersWholeAtTheCuts) {
    // Three bytes a character in UTF-8, so both cuts fall inside characters.
    const std::string utf8Key = [] {
        std::string key;
        for (int i = 0; i < 100'000; ++i)
            key += "є";
        return key;
    }();
    const QString utf8 = FailureMessageText("\"" + utf8Key + "\" is an invalid integer");
    EXPECT_TRUE(utf8.startsWith("\"єєє")) << utf8.left(10).toStdString();
    EXPECT_TRUE(utf8.endsWith("єєє\" is an invalid integer")) << utf8.right(30).toStdString();
    EXPECT_FALSE(utf8.contains(QChar::ReplacementCharacter));
    EXPECT_LE(utf8.size(), kMostCharactersShownOfAMessage + 1);
    // "є" is byte 186 in windows-1251; alone it is no UTF-8.
    const QString cyrillic =
        FailureMessageText("\"" + std::string(100'000, '\xBA') + "\" is an invalid integer");
    EXPECT_EQ(cyrillic,
              "\"" +
                  QString(kMostCharactersShownOfAMessage - kMostCharactersShownOfAMessage / 4 - 1,
                          QChar(0x0454)) +
                  kEllipsis + QString(kMostCharactersShownOfAMessage / 4 - 23, QChar(0x0454)) +
                  "\" is an invalid integer");
}

TEST(ShortenedTextTest, KeepsAShortTextAndCutsALongOneAroundAnEllipsis) {
    EXPECT_EQ(ShortenedText(QStringLiteral("File not found"), 14),
              QStringLiteral("File not found"));
    EXPECT_EQ(ShortenedText(QStringLiteral("abcdefghijklmnop"), 8), "abcdef" + kEllipsis + "op");
    EXPECT_EQ(ShortenedText(QStringLiteral("abc"), 0), kEllipsis);
    // 😀 is two UTF-16 units: the cut goes before it, never through it.
    EXPECT_EQ(ShortenedText(QStringLiteral("abcde😀fghij"), 8), "abcde" + kEllipsis + "ij");
    EXPECT_EQ(ShortenedText(QStringLiteral("abcdefghij😀"), 8),
              "abcdef" + kEllipsis + QStringLiteral("😀"));
}

TEST(VisibleControlsTest, ControlCharactersShowAsSymbols) {
    EXPECT_EQ(WithVisibleControls(QString::fromUtf8("a\0b\x1B[2J\t\x7F\xC2\x9B"
                                                    "є"s)),
              QStringLiteral("a␀b␛[2J␉␡\uFFFDє"));
}

TEST(BoundedCombiningTest, RunsOfCombiningCharactersKeepTheirFirstThirty) {
    const QString acute(QChar(0x0301));
    const QString below(QChar(0x0323));
    const QString variationSelector(QChar(0xFE0F));
    const QString stem = QStringLiteral("\U0001D165"); // a combining mark of two UTF-16 units
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("Шевченко Тарас"), QStringLiteral("Шевченко Тарас")},
        {"a" + repeated(acute, 30), "a" + repeated(acute, 30)},
        {"a" + repeated(acute, 8'200), "a" + repeated(acute, 30)},
        {"a" + repeated(acute + below, 4'000) + "b", "a" + repeated(acute + below, 15) + "b"},
        {repeated("x" + repeated(acute, 40), 3), repeated("x" + repeated(acute, 30), 3)},
        // Joiners and selectors that do not break the run count with it.
        {"a" + repeated(repeated(acute, 20) + variationSelector, 100),
         "a" + repeated(acute, 20) + variationSelector + repeated(acute, 9)},
        {"a" + repeated(stem, 50), "a" + repeated(stem, 30)},
        // A family of seven code points is one character, far below the bound.
        {QStringLiteral("👨‍👩‍👧‍👦"), QStringLiteral("👨‍👩‍👧‍👦")},
        {QString(), QString()},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(WithBoundedCombining(text), shown) << text.left(20).toStdString();
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/failure_message.h"

#include <gtest/gtest.h>

#include <cstdint>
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

TEST(ShownFailureTextTest, OnlyTheQuotedTextIsCutAndItsOwnWordsStayWhole) {
    // Paragraph separators, three bytes each; the message is shortened to
    // 40 characters, as a dialog that does not fit the screen does.
    std::string separators;
    for (int i = 0; i < 100'000; ++i)
        separators += "\u2029";
    const std::string message = "\"" + separators + "\" is an invalid integer";
    const FailureText parts = FailureMessageParts(
        message, QuotedBytes{1, separators.size(), 1 + separators.size(), false});
    for (const qsizetype most : {qsizetype{400}, qsizetype{40}, qsizetype{5}, qsizetype{0}}) {
        const QString shown = ShownFailureText(parts, most);
        EXPECT_TRUE(shown.startsWith("\"")) << most;
        EXPECT_TRUE(shown.endsWith(kEllipsis + "\" is an invalid integer") ||
                    shown.endsWith(QChar(0x2029) + QStringLiteral("\" is an invalid integer")))
            << most;
        EXPECT_LE(shown.size(), std::max<qsizetype>(most, 25) + 1) << most; // and the "…"
    }
    // A text the engine cut already shows "…" where the part was left out.
    const std::string cut =
        "\"" + std::string(10, 'a') + std::string(10, 'z') + "\" is an invalid integer";
    const FailureText cutParts = FailureMessageParts(cut, QuotedBytes{1, 20, 11, true});
    EXPECT_EQ(ShownFailureText(cutParts, 400), "\"" + QString(10, QLatin1Char('a')) + kEllipsis +
                                                   QString(10, QLatin1Char('z')) +
                                                   "\" is an invalid integer");
}

TEST(ShownFailureTextTest, CutsFallBetweenWholeCharactersAndLeaveNoAccentOnTheEllipsis) {
    // Letters of one accent each, a letter and its accent two UTF-16 units:
    // a cut by units alone would part some letter from its accent.
    std::string accented;
    for (int i = 0; i < 2'000; ++i)
        accented += "e\xCC\x81";
    const std::string message = "\"" + accented + "\" is an invalid integer";
    for (const qsizetype most : {qsizetype{400}, qsizetype{101}, qsizetype{40}}) {
        const QString shown =
            ShownFailureText(FailureMessageParts(message, QuotedBytes{1, accented.size(),
                                                                      1 + accented.size(), false}),
                             most);
        const qsizetype ellipsis = shown.indexOf(kEllipsis);
        ASSERT_GT(ellipsis, 0) << most;
        EXPECT_EQ(shown[ellipsis - 1], QChar(0x0301)) << most; // the last letter whole
        EXPECT_NE(shown[ellipsis + 1], QChar(0x0301)) << most; // no accent on the "…"
        EXPECT_EQ(shown[ellipsis + 1], QLatin1Char('e')) << most;
    }
}

TEST(BreakOpportunitiesTest, LongRunsGetZeroWidthSpacesAndWordsStayAsTheyAre) {
    const QChar space(0x200B);
    EXPECT_EQ(WithBreakOpportunities(QStringLiteral("File not found")),
              QStringLiteral("File not found"));
    const QString run(3 * kLongestUnbrokenRun, QChar(0x2400));
    const QString broken = WithBreakOpportunities(run);
    EXPECT_EQ(broken.count(space), 2);
    EXPECT_EQ(QString(broken).remove(space), run);
    // A letter and its accent are one character: no space comes between them.
    const QString accented = repeated(QStringLiteral("e\u0301"), 2 * kLongestUnbrokenRun);
    const QString brokenAccented = WithBreakOpportunities(accented);
    EXPECT_EQ(brokenAccented.count(space), 1);
    EXPECT_EQ(brokenAccented.indexOf(space), 2 * kLongestUnbrokenRun);
}

TEST(VisibleControlsTest, ControlCharactersShowAsSymbols) {
    EXPECT_EQ(WithVisibleControls(QString::fromUtf8("a\0b\x1B[2J\t\x7F\xC2\x9B"
                                                    "є"s)),
              QStringLiteral("a␀b␛[2J␉␡\uFFFDє"));
}

} // namespace

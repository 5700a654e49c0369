// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/combining_bound.h"

#include <gtest/gtest.h>

// Failures show the texts, not their UTF-16 units.
void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

namespace {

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
        {"a" + acute.repeated(30), "a" + acute.repeated(30)},
        {"a" + acute.repeated(8'200), "a" + acute.repeated(30)},
        {"a" + (acute + below).repeated(4'000) + "b", "a" + (acute + below).repeated(15) + "b"},
        {("x" + acute.repeated(40)).repeated(3), ("x" + acute.repeated(30)).repeated(3)},
        // Letters are looked at many at a time: a run of accents at the end
        // of the second block of 64 units, and one in the last units, are
        // found.
        {QString(96, u'a') + acute.repeated(31) + QString(64, u'b'),
         QString(96, u'a') + acute.repeated(30) + QString(64, u'b')},
        {QString(64, u'a') + acute.repeated(40), QString(64, u'a') + acute.repeated(30)},
        // Joiners and selectors that do not break the run count with it.
        {"a" + (acute.repeated(20) + variationSelector).repeated(100),
         "a" + acute.repeated(20) + variationSelector + acute.repeated(9)},
        {"a" + stem.repeated(50), "a" + stem.repeated(30)},
        // A family of seven code points is one character, far below the bound.
        {QStringLiteral("👨‍👩‍👧‍👦"), QStringLiteral("👨‍👩‍👧‍👦")},
        // Prefixes before the letter count with the marks after it, and
        // pictographs joined by joiners make one character too.
        {QString(20, QChar(0x0600)) + "a" + acute.repeated(20),
         QString(20, QChar(0x0600)) + "a" + acute.repeated(10)},
        // The prefixes are those after the marks of the letter before.
        {"x" + acute.repeated(20) + QString(15, QChar(0x0600)) + "a" + acute.repeated(20),
         "x" + acute.repeated(20) + QString(15, QChar(0x0600)) + "a" + acute.repeated(15)},
        {("x" + acute.repeated(30)).repeated(4), ("x" + acute.repeated(30)).repeated(4)},
        {QStringLiteral("©\u200D").repeated(20) + "©",
         QStringLiteral("©\u200D").repeated(15) + "©"},
        {QString(), QString()},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(WithBoundedCombining(text), shown) << text.left(20).toStdString();
}

} // namespace

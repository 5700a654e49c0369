// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/combining_bound.h"

#include <gtest/gtest.h>

// Failures show the texts, not their UTF-16 units.
void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

namespace {

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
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
        // Letters are looked at many at a time: a run of accents at the end
        // of the second block of 64 units, and one in the last units, are
        // found.
        {QString(96, u'a') + repeated(acute, 31) + QString(64, u'b'),
         QString(96, u'a') + repeated(acute, 30) + QString(64, u'b')},
        {QString(64, u'a') + repeated(acute, 40), QString(64, u'a') + repeated(acute, 30)},
        // Joiners and selectors that do not break the run count with it.
        {"a" + repeated(repeated(acute, 20) + variationSelector, 100),
         "a" + repeated(acute, 20) + variationSelector + repeated(acute, 9)},
        {"a" + repeated(stem, 50), "a" + repeated(stem, 30)},
        // A family of seven code points is one character, far below the bound.
        {QStringLiteral("👨‍👩‍👧‍👦"), QStringLiteral("👨‍👩‍👧‍👦")},
        // Prefixes before the letter count with the marks after it, and
        // pictographs joined by joiners make one character too.
        {repeated(QChar(0x0600), 20) + "a" + repeated(acute, 20),
         repeated(QChar(0x0600), 20) + "a" + repeated(acute, 10)},
        // The prefixes are those after the marks of the letter before.
        {"x" + repeated(acute, 20) + repeated(QChar(0x0600), 15) + "a" + repeated(acute, 20),
         "x" + repeated(acute, 20) + repeated(QChar(0x0600), 15) + "a" + repeated(acute, 15)},
        {repeated("x" + repeated(acute, 30), 4), repeated("x" + repeated(acute, 30), 4)},
        {repeated(QStringLiteral("©\u200D"), 20) + "©",
         repeated(QStringLiteral("©\u200D"), 15) + "©"},
        {QString(), QString()},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(WithBoundedCombining(text), shown) << text.left(20).toStdString();
}

} // namespace

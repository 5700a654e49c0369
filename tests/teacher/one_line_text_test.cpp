// SPDX-License-Identifier: GPL-3.0-or-later
// Texts made fit for one line of the teachers' lists and labels: each
// control character shown as its picture, the space and what follows it as
// they are, the separators of lines replaced, and a text cut after its
// 2000th letter, not before.
#include "teacher/one_line_text.h"

#include <gtest/gtest.h>

namespace {

TEST(OneLineTextTest, ControlsShowAsPicturesAndLongTextsAreCutAfterTheirLastShownLetter) {
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("a\tb"), QStringLiteral("a\u2409b")},
        {QString(QChar(0x00)) + QStringLiteral("x"), QStringLiteral("\u2400x")},
        {QStringLiteral("\x1F"), QStringLiteral("\u241F")},
        {QStringLiteral("a b!"), QStringLiteral("a b!")},
        {QStringLiteral("\x7F"), QStringLiteral("\u2421")},
        {QStringLiteral("~\u0080"), QStringLiteral("~\u0080")},
        {QStringLiteral("a\u2028b\u2029c\u0085"), QStringLiteral("a\uFFFDb\uFFFDc\uFFFD")},
        {QString(2000, QLatin1Char('w')), QString(2000, QLatin1Char('w'))},
        {QString(2001, QLatin1Char('w')), QString(2000, QLatin1Char('w')) + QStringLiteral("…")},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(OneLineText(text), shown) << text.left(20).toStdString();
    EXPECT_EQ(OneLineText(std::string("a\nb\xFF")), QStringLiteral("a\u240Ab\uFFFD"));
}

} // namespace

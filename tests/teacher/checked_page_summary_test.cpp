// SPDX-License-Identifier: GPL-3.0-or-later
// The summary of a page in the teachers' window: what a pupil who answers
// right gets comes first, beside the highest score.
#include "teacher/checked_page.h"
#include "working_directory.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

QString firstLineOf(const CheckedPage& page) {
    return page.Summary()->text().section(QLatin1Char('\n'), 0, 0);
}

TEST(CheckedPageSummaryTest, TheHonestPupilsScoreIsTheFirstLineWhileTheFileHasErrors) {
    TemporaryWorkingDirectory directory;
    // A question broken over two lines: the key now marks another answer.
    directory.write("variant1.txt", "-Тіло за 2 с пройшло 10 м.\nЯка його швидкість?\n2 м/с\n"
                                    "5 м/с\n*2\n-Що є одиницею швидкості в СІ?\nм/с\nкм/год\n*1\n");
    const CheckedPage broken(QString::fromStdString((directory.path() / "variant1.txt").string()),
                             nullptr, nullptr);
    EXPECT_EQ(firstLineOf(broken),
              QStringLiteral("Учень, який відповідає правильно, отримає 1 з 2."));
    EXPECT_TRUE(broken.Summary()->text().contains(
        QStringLiteral("найбільша можлива оцінка: 2 з 2 (але лише за відповіді")));
    // Said once: the line of the highest score does not repeat it.
    EXPECT_EQ(broken.Summary()->text().count(QStringLiteral("учень, який відповідає правильно"),
                                             Qt::CaseInsensitive),
              1);

    directory.write("variant2.txt", "-Що є одиницею швидкості в СІ?\nм/с\nкм/год\n*1\n");
    const CheckedPage clean(QString::fromStdString((directory.path() / "variant2.txt").string()),
                            nullptr, nullptr);
    // The file's name stands isolated, so that no character of it turns the
    // line around.
    EXPECT_EQ(firstLineOf(clean),
              QStringLiteral("\u2068variant2.txt\u2069: питань: 1; відповідей у питанні: "
                             "2; найбільша можлива оцінка: 1"));
}

} // namespace

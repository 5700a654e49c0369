// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' window's watch of its files, told of changes that keep the
// file's size and its time of change: a key put right in place ("*3" to
// "*2") on a file system whose times are coarse (FAT of a USB stick: two
// seconds), or saved twice within a tick of the clock.
#include "teacher/checked_page.h"
#include "teacher/findings_list.h"
#include "teacher/teacher_window.h"
#include "working_directory.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The same size: a key past the answers (an error), and the key put right.
const std::string kWrongKey = "-Q\nA\nB\n*3\n";
const std::string kRightKey = "-Q\nA\nB\n*2\n";

class WatchTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        directory.write("q.txt", kWrongKey);
        window.OpenFile(QString::fromStdString(path.string()));
        ASSERT_NE(window.CurrentPage(), nullptr);
        ASSERT_EQ(findings(), 1);
    }

    int findings() const { return window.CurrentPage()->Findings()->topLevelItemCount(); }
    bool waitForFindings(int count) const {
        return QTest::qWaitFor([&] { return findings() == count; }, 5000);
    }

    TemporaryWorkingDirectory directory;
    const std::filesystem::path path = directory.path() / "q.txt";
    TeacherWindow window;
};

TEST_F(WatchTest, AChangeInPlaceOfTheSameSizeAndTimeIsCheckedAgain) {
    const auto time = std::filesystem::last_write_time(path);
    directory.write("q.txt", kRightKey);
    std::filesystem::last_write_time(path, time);
    ASSERT_TRUE(waitForFindings(0)) << "findings: " << findings();

    // And back, at once, with whatever time the clock gives.
    directory.write("q.txt", kWrongKey);
    ASSERT_TRUE(waitForFindings(1)) << "findings: " << findings();
}

TEST_F(WatchTest, AFileOfTheSameSizeAndTimeRenamedOverTheOldIsCheckedAgain) {
    const auto time = std::filesystem::last_write_time(path);
    directory.write("q.txt.new", kRightKey);
    std::filesystem::last_write_time(directory.path() / "q.txt.new", time);
    ASSERT_EQ(std::rename((directory.path() / "q.txt.new").c_str(), path.c_str()), 0);
    ASSERT_TRUE(waitForFindings(0)) << "findings: " << findings();
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The programs the teachers' window starts, the pupils' test and the text
// editor, are the desktop's: they get the session's environment, not the
// variables the toolkit sets for this program alone.
#include "teacher/checked_page.h"
#include "teacher/teacher_window.h"
#include "working_directory.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The variables the toolkit sets for itself, and the session's own values
// of them ("unset": none): a density of its own, no runtime folder or bus.
struct Variable {
    const char* name;
    const char* session;
};
const Variable kToolkitVariables[] = {{"QT_FONT_DPI", "144"},
                                      {"QT_ENABLE_HIGHDPI_SCALING", "unset"},
                                      {"DBUS_SESSION_BUS_ADDRESS", "unset"},
                                      {"XDG_RUNTIME_DIR", "unset"}};

// The session, made before main starts the toolkit.
const bool kSessionMade = [] {
    for (const Variable& variable : kToolkitVariables) {
        if (std::string(variable.session) == "unset")
            ::unsetenv(variable.name);
        else
            ::setenv(variable.name, variable.session, 1);
    }
    return true;
}();

// A stand-in for a program: writes its first argument and the toolkit's
// variables ("unset" for one it lacks) to record, a line each.
void writeRecorder(const std::filesystem::path& program, const std::filesystem::path& record) {
    std::ofstream script(program);
    script << "#!/bin/sh\n{ echo \"$1\"";
    for (const Variable& variable : kToolkitVariables)
        script << "; echo \"${" << variable.name << "-unset}\"";
    script << "; } > '" << record.string() << ".new'\nmv '" << record.string() << ".new' '"
           << record.string() << "'\n";
    script.close();
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

std::vector<std::string> linesOf(const std::filesystem::path& record) {
    std::ifstream file(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

class ChildProgramsTest : public testing::Test {
protected:
    void SetUp() override {
        directory.write("variant1.txt", "-Питання\nа\n*1\n");
        directory.write("variant2.txt", "-Питання\nа\n*1\n");
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.OpenFile(QString::fromStdString((directory.path() / "variant1.txt").string()));
    }

    void expectSessionEnvironment(const std::vector<std::string>& lines) {
        ASSERT_EQ(lines.size(), 1 + std::size(kToolkitVariables));
        for (std::size_t index = 0; index < std::size(kToolkitVariables); ++index)
            EXPECT_EQ(lines[index + 1], kToolkitVariables[index].session)
                << kToolkitVariables[index].name;
    }

    TemporaryWorkingDirectory directory;
    TeacherWindow window;
};

TEST_F(ChildProgramsTest, ThePupilsTestGetsTheSessionsEnvironment) {
    // The toolkit has set its own for this process.
    ASSERT_TRUE(kSessionMade);
    ASSERT_STREQ(std::getenv("QT_FONT_DPI"), "96");
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    const std::filesystem::path record = directory.path() / "record";
    writeRecorder(directory.path() / "physics-quiz", record);
    window.SetTestProgram(QString::fromStdString((directory.path() / "physics-quiz").string()));
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(record); }, 5000));
    expectSessionEnvironment(linesOf(record));
}

TEST_F(ChildProgramsTest, TheEditorIsTheDesktopsOpenerWithTheSessionsEnvironment) {
    const std::filesystem::path tools = directory.path() / "tools";
    std::filesystem::create_directory(tools);
    const std::filesystem::path record = directory.path() / "record";
    writeRecorder(tools / "xdg-open", record);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (tools.string() + ":" + path).c_str(), 1);
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(record); }, 5000))
        << window.Status()->text().toStdString();
    const std::vector<std::string> lines = linesOf(record);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (directory.path() / "variant1.txt").string());
    expectSessionEnvironment(lines);
    EXPECT_TRUE(window.Status()->text().contains(QStringLiteral("текстовому редакторі")));
}

} // namespace

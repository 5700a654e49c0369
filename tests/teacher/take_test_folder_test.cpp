// SPDX-License-Identifier: GPL-3.0-or-later
// physics-quiz-teacher --take-test as the folder entry of the file manager
// starts it, a process: given a folder, or a file in it, the pupils' program
// beside it starts in that folder.
#include "process.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The folder the stand-in for the pupils' program ran in, once it has, and
// the number of arguments it had.
std::string recordOf(const std::filesystem::path& record) {
    for (int tries = 0; tries < 100 && !std::filesystem::exists(record); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream said(record);
    std::string where;
    std::string arguments;
    std::getline(said, where);
    std::getline(said, arguments);
    return where + " " + arguments;
}

TEST(TakeTestProgramTest, AFolderOrAFileInItStartsTheTestInThatFolder) {
    TemporaryWorkingDirectory directory;
    // A copy of the teachers' program with a stand-in for the pupils' beside
    // it, which says where it ran and with how many arguments.
    const std::filesystem::path programs = directory.path() / "programs";
    std::filesystem::create_directory(programs);
    std::filesystem::copy_file(TEACHER_PATH, programs / "physics-quiz-teacher");
    const std::filesystem::path record = directory.path() / "record";
    {
        std::ofstream script(programs / "physics-quiz");
        script << "#!/bin/sh\n{ pwd; echo \"$#\"; } > '" << record.string() << ".new'\n"
               << "mv '" << record.string() << ".new' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(programs / "physics-quiz", std::filesystem::perms::owner_all);
    const std::filesystem::path folder = directory.path() / "тека з тестом";
    std::filesystem::create_directory(folder);
    for (const char* name : {"variant1.txt", "variant2.txt"})
        std::ofstream(folder / name) << "-Q\nA\n*1\n";

    for (const std::string& given :
         {folder.string(), folder.string() + "/", (folder / "variant2.txt").string()}) {
        std::filesystem::remove(record);
        const ProcessResult result =
            runProcess((programs / "physics-quiz-teacher").string(), {"--take-test", given},
                       directory.path().string(), 30, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(result.exitStatus, 0) << given << "\n" << result.errors;
        EXPECT_EQ(recordOf(record), folder.string() + " 0") << given;
    }
}

// Without an argument the window opens and stays (ended here after three
// seconds by timeout, status 124) rather than failing on the missing one;
// the two options of a command answer without a display.
TEST(TeacherProgramTest, StartsWithoutAFileAndAnswersItsOptions) {
    TemporaryWorkingDirectory directory;
    const std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen",
                                                  "HOME=" + directory.path().string(),
                                                  "XDG_CONFIG_HOME=" + directory.path().string()};
    const ProcessResult bare =
        runProcess("/bin/sh", {"-c", "timeout 3 \"$0\"; echo $?", TEACHER_PATH},
                   directory.path().string(), 30, environment);
    EXPECT_EQ(bare.output, "124\n") << bare.errors;

    const ProcessResult version =
        runProcess(TEACHER_PATH, {"--version"}, directory.path().string(), 30, {"DISPLAY"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.output, "physics-quiz-teacher " QUIZ_VERSION "\n");
    const ProcessResult help =
        runProcess(TEACHER_PATH, {"--help"}, directory.path().string(), 30, {"DISPLAY"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.output.rfind("Використання: physics-quiz-teacher [ФАЙЛ]\n", 0), 0U)
        << help.output;
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of advice on keys of a mebibyte, the longest line the checker
// reads: each is advised on in time linear in its length. Nothing here is
// timed; the test's ctest TIMEOUT (tests/check/CMakeLists.txt) stands far
// above what the check takes and far below what a check that tries every
// length of such a key would, so that only such a fault makes it fail.
#include "process.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keys of each shape the advice looks into, just under a mebibyte each: a
// number with letters after it, with spaces, with a remark in brackets, a
// number too long, a letter, an invisible mark.
std::string fileOfLongKeys() {
    constexpr std::size_t kLength = 1000 * 1000;
    std::string remark;
    while (remark.size() < kLength)
        remark += " (x";
    std::string invisible;
    while (invisible.size() < kLength)
        invisible += "\u200B";
    const std::string keys[] = {
        "1" + std::string(kLength, 'x'), "1" + std::string(kLength, ' '), "1" + remark,
        std::string(kLength, '1') + "x", "б" + std::string(kLength, ')'), "1" + invisible,
    };
    std::string file;
    for (const std::string& key : keys)
        file += "-Q\nA\n*" + key + "\n";
    return file;
}

TEST(QuizCheckCostTest, KeysOfAMebibyteAreAdvisedOnInLinearTime) {
    TemporaryWorkingDirectory directory;
    directory.write("keys.txt", fileOfLongKeys());
    // A key of 4 MiB, which the checker reads whole and bounded: a warning
    // of its length, and advice on the key.
    directory.write("long.txt", "-Q\nA\n*1" + std::string(4 << 20, 'x') + "\n");
    for (const char* mode : {"--", "--preview"}) {
        const ProcessResult result = runProcess(QUIZ_CHECK_PATH, {mode, "keys.txt", "long.txt"},
                                                directory.path().string(), 600);
        EXPECT_EQ(result.exitStatus, 1) << mode << result.errors;
        // Advice on each of the six keys, and on the key of 4 MiB.
        std::size_t advised = 0;
        for (std::size_t at = 0; (at = result.output.find(": помилка: ", at)) != std::string::npos;
             ++at)
            ++advised;
        EXPECT_EQ(advised, 7U) << mode;
        EXPECT_NE(result.output.find("long.txt:3: попередження: рядок довжиною 4 МіБ"),
                  std::string::npos)
            << mode;
    }
}

} // namespace

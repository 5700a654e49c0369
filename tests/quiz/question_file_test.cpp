// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/failures.h"
#include "quiz/question_file.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Opens name and reads every line, as the attempt does: one ReadLn, then
// further ones while the file is not at its end.
Lines readLines(const std::string& name) {
    TQuestionFile file;
    file.AssignFile(name);
    file.Reset();
    Lines lines;
    // The first ReadLn comes before Eof is asked, so an empty file gives one empty line and not an
    // empty list.
    do {
        lines.push_back(file.ReadLn());
    } while (!file.Eof());
    file.CloseFile();
    return lines;
}

// The line rules the simplest way, byte after byte: what the reader must give.
Lines expectedLines(const std::string& bytes) {
    // Starts with one line already there, as readLines does, so that both give the same for an
    // empty file.
    Lines lines(1);
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] != 26) {
        const char byte = bytes[at++];
        if (byte == '\n' || byte == '\r') {
            // CR LF is taken as one line end. LF CR is not: the CR then ends a line of its own.
            if (byte == '\r' && at < bytes.size() && bytes[at] == '\n')
                ++at;
            // A new line begins only if a byte other than 26 follows. So "a\n" gives one line,
            // while "a\n\n" gives "a" and an empty one: the first LF has a byte after it, the
            // second has none.
            if (at < bytes.size() && bytes[at] != 26)
                lines.emplace_back();
        } else {
            lines.back().push_back(byte);
        }
    }
    return lines;
}

// Gives the code Reset fails with for this name, or 0 if it succeeds. The reader is local, so a
// file that did open is closed again on return.
int32_t resetFailure(const std::string& name) {
    TQuestionFile file;
    file.AssignFile(name);
    try {
        file.Reset();
    } catch (const EInOutError& failure) {
        return failure.ErrorCode;
    }
    return 0;
}

// The same for any callable. As 0 stands for no failure, a test that expects 103 also fails when
// the operation quietly succeeds.
int32_t failureCode(auto operation) {
    try {
        operation();
    } catch (const EInOutError& failure) {
        return failure.ErrorCode;
    }
    return 0;
}

// Counts the entries of /proc/self/fd. The descriptor opened for the listing itself is among them,
// so compare two counts with each other and do not take one as the exact number in use.
std::size_t openDescriptorCount() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator{}));
}

// gtest builds a new fixture for every test, so each starts in an empty directory of its own, and
// plain names such as q.txt refer to files there.
class QuestionFileTest : public testing::Test {
protected:
    TemporaryWorkingDirectory directory;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class LineEndTest : public QuestionFileTest, public testing::WithParamInterface<std::string> {};

TEST_P(LineEndTest, EveryLineEndGivesTheSameLines) {
    const std::string& end = GetParam();
    directory.write("q.txt", "-Q" + end + "answer one" + end + "answer two" + end + "*2");
    EXPECT_EQ(readLines("q.txt"), (Lines{"-Q", "answer one", "answer two", "*2"}));
}

INSTANTIATE_TEST_SUITE_P(LfCrAndCrLf, LineEndTest, testing::Values("\n", "\r", "\r\n"));

TEST_F(QuestionFileTest, LastLineWithoutLineEndIsWholeAndEndsTheFile) {
    directory.write("q.txt", "-Q\n*12");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    EXPECT_EQ(file.ReadLn(), "-Q");
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(file.ReadLn(), "*12");
    EXPECT_TRUE(file.Eof());
}

// A line end closes the line before it and does not open another, so Eof must already be true once
// "*1" has been read.
TEST_F(QuestionFileTest, OneLineEndAfterLastLineAddsNoEmptyLine) {
    for (const char* end : {"\n", "\r", "\r\n"}) {
        directory.write("q.txt", "-Q\n*1"s + end);
        EXPECT_EQ(readLines("q.txt"), (Lines{"-Q", "*1"})) << "line end " << int(end[0]);
    }
}

// After "*1" one LF is left. It ends an empty line, so Eof must still be false there, although no
// text follows.
TEST_F(QuestionFileTest, TwoLineEndsAfterLastLineLeaveAnEmptyLine) {
    directory.write("q.txt", "*1\n\n");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    EXPECT_EQ(file.ReadLn(), "*1");
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(file.ReadLn(), "");
    EXPECT_TRUE(file.Eof());
}

TEST_F(QuestionFileTest, LfCrIsTwoLineEndsWithAnEmptyLineBetween) {
    directory.write("q.txt", "a\n\rb");
    EXPECT_EQ(readLines("q.txt"), (Lines{"a", "", "b"}));
}

// Reading past the end is not a failure: it gives an empty line as often as it is asked, so a
// caller has to use Eof to tell this from an empty line in the file.
TEST_F(QuestionFileTest, ReadingAtTheEndGivesEmptyLines) {
    directory.write("q.txt", "a");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    EXPECT_EQ(file.ReadLn(), "a");
    EXPECT_EQ(file.ReadLn(), "");
    EXPECT_EQ(file.ReadLn(), "");
    EXPECT_TRUE(file.Eof());
}

TEST_F(QuestionFileTest, EmptyFileIsAtItsEndAtOnce) {
    directory.write("q.txt", "");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.ReadLn(), "");
}

TEST_F(QuestionFileTest, CtrlZEndsTheFileAndNothingAfterItIsRead) {
    // The literal is split because a hex escape takes in all hex digits that follow: in one piece,
    // the c and d would belong to the escape.
    directory.write("q.txt", "-Q\nab\x1A"
                             "cd\nef\n");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    EXPECT_EQ(file.ReadLn(), "-Q");
    EXPECT_EQ(file.ReadLn(), "ab");
    // Asked repeatedly because neither Eof nor ReadLn may step over the byte 26; if one did, "cd"
    // would turn up in a later round.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(file.Eof());
        EXPECT_EQ(file.ReadLn(), "");
    }
}

// After a CR the reader has to look at the next byte to see whether it is an LF. Here it is a 26,
// which must stay where it is: were it consumed, Eof would be false and the LF and "cd" would be
// read.
TEST_F(QuestionFileTest, CtrlZRightAfterCarriageReturnStaysUnread) {
    directory.write("q.txt", "ab\r\x1A\n"
                             "cd");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    EXPECT_EQ(file.ReadLn(), "ab");
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.ReadLn(), "");
}

TEST_F(QuestionFileTest, EveryOtherByteBelongsToTheLine) {
    // The s suffix gives the string its full length; as a plain C string it would end at the byte
    // 0. Blanks at both ends are part of the line too.
    const std::string line = " \t a\0b\x01\x7F\xFF\xEF\xBB\xBF trailing  "s;
    directory.write("q.txt", line + "\n*1");
    EXPECT_EQ(readLines("q.txt"), (Lines{line, "*1"}));
}

// The three bytes of a UTF-8 mark are not stripped, so the first line of such a file does not
// begin with "-".
TEST_F(QuestionFileTest, ByteOrderMarkStaysInFrontOfTheFirstLine) {
    directory.write("q.txt", "\xEF\xBB\xBF-Q\n*1");
    EXPECT_EQ(readLines("q.txt").front(), "\xEF\xBB\xBF-Q");
}

// The CR is the last byte of the first block and the LF the first of the second. Ending the line
// at the CR without looking further would put an empty line before "next".
TEST_F(QuestionFileTest, CrLfSplitAcrossBlocksIsOneLineEnd) {
    const std::string first(kQuestionFileBlockSize - 1, 'a');
    directory.write("q.txt", first + "\r\nnext");
    EXPECT_EQ(readLines("q.txt"), (Lines{first, "next"}));
}

// With the CR as last byte of the block, three things can follow: another byte, which must be kept
// as the start of the next line; nothing at all, which must not add an empty line; or an LF, which
// belongs to the CR.
TEST_F(QuestionFileTest, CrAtTheEndOfABlockBeforeAnotherByteIsALineEnd) {
    const std::string first(kQuestionFileBlockSize - 1, 'a');
    directory.write("q.txt", first + "\rnext");
    EXPECT_EQ(readLines("q.txt"), (Lines{first, "next"}));
    directory.write("q.txt", first + "\r");
    EXPECT_EQ(readLines("q.txt"), (Lines{first}));
    directory.write("q.txt", first + "\r\n");
    EXPECT_EQ(readLines("q.txt"), (Lines{first}));
}

TEST_F(QuestionFileTest, LinesAroundBlockBoundariesFollowTheRules) {
    // Lines that start a block, and lines that start inside one and must be
    // moved to its front or read from the file in one piece.
    const std::string befores[] = {"", "q\n", std::string(kQuestionFileBlockSize / 2, 'h') + "\r",
                                   std::string(kQuestionFileBlockSize - 1, 'h') + "\r"};
    const char* ends[] = {"\n", "\r", "\r\n", "\n\r", "\x1A"};
    for (const std::string& before : befores) {
        // Six lengths around the block size move the line end over the boundary a byte at a time.
        // With nothing before it, a line of block size - 1 puts the CR of a CR LF on the last byte
        // of the block and the LF on the next one.
        for (std::size_t length = kQuestionFileBlockSize - 3; length <= kQuestionFileBlockSize + 2;
             ++length) {
            // With the byte 26 as end, the expected lines stop after the first long one: the y and
            // z texts behind it must not appear.
            for (const char* end : ends) {
                const std::string bytes = before + std::string(length, 'x') + end + "y\r\n" +
                                          std::string(length, 'z') + end;
                directory.write("q.txt", bytes);
                EXPECT_EQ(readLines("q.txt"), expectedLines(bytes))
                    << "length " << length << " after " << before.size() << " bytes";
            }
        }
    }
}

TEST_F(QuestionFileTest, ShortLinesAcrossManyBlocksAreAllWhole) {
    std::string bytes;
    const char* ends[] = {"\n", "\r", "\r\n"};
    // The lengths run through all values from 1 to 150, as 7 and 150 share no factor: 1, 8, 15 and
    // so on, with i = 22 giving 154 % 150 + 1 = 5. Line starts thus fall at many different places
    // in the blocks.
    for (std::size_t i = 0; bytes.size() < 3 * kQuestionFileBlockSize; ++i)
        bytes += std::string(1 + i * 7 % 150, static_cast<char>('a' + i % 26)) + ends[i % 3];
    directory.write("q.txt", bytes);
    EXPECT_EQ(readLines("q.txt"), expectedLines(bytes));
}

TEST_F(QuestionFileTest, LineLongerThanManyBlocksIsWhole) {
    std::string line;
    // A running alphabet rather than one repeated letter, so that a piece put in the wrong place
    // or read twice shows, unless it is shifted by a multiple of 26.
    for (std::size_t i = 0; i < 5 * kQuestionFileBlockSize + 17; ++i)
        line.push_back(static_cast<char>('a' + i % 26));
    directory.write("q.txt", "-Q\n" + line + "\r\n*1");
    EXPECT_EQ(readLines("q.txt"), (Lines{"-Q", line, "*1"}));
    directory.write("q.txt", "-Q\n" + line);
    EXPECT_EQ(readLines("q.txt"), (Lines{"-Q", line}));
    // Here the byte 26 ends the long line itself: all that was gathered over the blocks before it
    // must still be given.
    directory.write("q.txt", line + "\x1A" + "hidden");
    EXPECT_EQ(readLines("q.txt"), (Lines{line}));
}

// What a line kept in bounded memory must hold of the whole line.
void expectKeptOf(const TLine& kept, const std::string& whole) {
    // Up to this many bytes a line is kept whole, and Start and End both give all of it. Of a
    // longer line, Start gives the first wholeKept bytes and End the last kLineEndKept. At
    // wholeKept + 1 bytes the two still overlap; further on, the middle is known only through
    // size().
    const std::size_t wholeKept = kLineStartKept + kLineEndKept;
    EXPECT_EQ(kept.size(), whole.size());
    EXPECT_EQ(kept.IsWhole(), whole.size() <= wholeKept);
    EXPECT_EQ(kept.Start(), std::string_view(whole).substr(0, wholeKept));
    EXPECT_EQ(kept.Shown(), std::string_view(whole).substr(0, kLineStartKept));
    const std::size_t end = whole.size() <= wholeKept ? whole.size() : kLineEndKept;
    EXPECT_EQ(kept.End(), std::string_view(whole).substr(whole.size() - end));
}

TEST_F(QuestionFileTest, LineKeptInBoundedMemoryHoldsItsStartItsEndAndItsLength) {
    // Lengths at the bound of what is kept whole and of a read, line ends
    // of every kind split across reads.
    const std::size_t wholeKept = kLineStartKept + kLineEndKept;
    std::string content;
    // The digit added after the text makes these lines a byte longer than length, from 3 up. So
    // wholeKept - 1 gives a line of exactly wholeKept bytes, the longest kept whole, and wholeKept
    // gives the shortest that is not.
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{1}, wholeKept - 1, wholeKept, wholeKept + 1,
          kQuestionFileBlockSize - 1, kQuestionFileBlockSize + 1, 3 * kQuestionFileBlockSize + 7})
        for (const char* end : {"\n", "\r\n", "\r"})
            content +=
                std::string(length, 'x').replace(0, std::min<std::size_t>(length, 3), "abc") +
                std::to_string(length % 10) + end;
    directory.write("q.txt", content + "*1");
    // The lines read into strings are the measure for those read into a TLine, so this test relies
    // on the string way, which other tests compare with expectedLines.
    const Lines whole = readLines("q.txt");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    // One TLine serves for all lines, so anything left over from a longer line would show in a
    // shorter one, at the latest when "*1" follows the longest.
    TLine line;
    for (const std::string& expected : whole) {
        file.ReadLn(line);
        expectKeptOf(line, expected);
    }
    EXPECT_TRUE(file.Eof());
}

TEST_F(QuestionFileTest, DroppedBytesOfALongLineLeaveTheRestAndItsStartIsTakenAgain) {
    std::string text(4 * kLineStartKept, ' ');
    for (std::size_t at = 0; at < text.size(); ++at)
        text[at] = static_cast<char>('a' + at % 26);
    directory.write("q.txt", "-Q\n" + text + "\n*1");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    TLine line;
    // The first call takes "-Q"; the second leaves the long text in line.
    file.ReadLn(line);
    file.ReadLn(line);
    // Stops with one byte left, because front() is asked in every round and needs a byte to give.
    for (std::size_t dropped = 1; dropped <= text.size() - 1; ++dropped) {
        line.DropFirstByte();
        // Dropping uses up the kept start, and this call takes it again from the file. It has to
        // come while the reader still stands after this line, before another ReadLn.
        file.ReadStartAgain(line);
        const std::string_view rest = std::string_view(text).substr(dropped);
        ASSERT_EQ(line.size(), rest.size());
        ASSERT_EQ(line.front(), rest.front()) << dropped;
        ASSERT_FALSE(line.Start().empty()) << dropped;
        // Start may hold fewer bytes than the rest of the line, so as many are compared as it
        // gives; the check before it rules out that it gives none.
        ASSERT_EQ(line.Start(), rest.substr(0, line.Start().size())) << dropped;
        if (line.IsWhole()) {
            ASSERT_EQ(line.Whole(), rest) << dropped;
        }
    }
    // The single byte that is left must count as a whole line, although the line was far too long
    // for that when it was read.
    EXPECT_TRUE(line.IsWhole());
}

TEST_F(QuestionFileTest, LineOfGigabytesIsReadInBoundedMemory) {
    // 128 MiB of letters, then a hole of 2 GiB that takes no disk and reads
    // as zeros; read in a process of its own, whose peak memory is its own.
    constexpr std::uintmax_t kLetters = std::uintmax_t{128} << 20, kLine = std::uintmax_t{2} << 30;
    {
        // The inner block closes the stream, so that all letters are in the file before it is
        // resized.
        std::ofstream out("q.txt", std::ios::binary);
        out << '-';
        const std::string letters(1 << 20, 'x');
        // Counting starts at 1 for the "-" already written, and the last piece is cut to 1 MiB - 1
        // byte, so that the file has exactly 128 MiB.
        for (std::uintmax_t written = 1; written < kLetters; written += letters.size())
            out.write(letters.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(
                                          letters.size(), kLetters - written)));
    }
    // Growing the file to 2 GiB makes the hole. With "end" appended the line has 2^31 + 3 bytes,
    // more than an int32_t can count.
    std::filesystem::resize_file("q.txt", kLine);
    std::ofstream("q.txt", std::ios::app) << "end\n*1";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child gathers its findings in plain values and leaves through _Exit. A gtest assertion
    // here would be recorded in the child's copy of the test program, where the parent cannot see
    // it.
    if (child == 0) {
        TQuestionFile file;
        file.AssignFile("q.txt");
        file.Reset();
        TLine line;
        file.ReadLn(line);
        // Linux gives ru_maxrss in KiB, so the bound of 100 * 1024 below is 100 MiB, against 128
        // MiB of letters.
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        // The end kept reaches back from "end" into the hole, hence the zero bytes before it.
        const bool kept = line.size() == kLine + 3 &&
                          line.Shown() == "-" + std::string(kLineStartKept - 1, 'x') &&
                          line.End() == std::string(kLineEndKept - 3, '\0') + "end";
        file.ReadLn(line);
        const bool next = line.Whole() == "*1" && file.Eof();
        // Less than the letters alone: a read buffer and what is kept.
        std::_Exit(kept && next && usage.ru_maxrss < 100 * 1024 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED matters too: a child killed by a signal, as when memory runs out, has not exited
    // by itself and must count as a failure.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Reset needs a name and gives 102 without one. The other three need an open file and give 103,
// whether or not there is a name.
TEST_F(QuestionFileTest, NewReaderHasNoName) {
    TQuestionFile file;
    EXPECT_EQ(failureCode([&] { file.Reset(); }), 102);
    EXPECT_EQ(failureCode([&] { file.ReadLn(); }), 103);
    EXPECT_EQ(failureCode([&] { file.Eof(); }), 103);
    EXPECT_EQ(failureCode([&] { file.CloseFile(); }), 103);
}

// Closing keeps the name: the second Reset needs no new AssignFile and begins again at the first
// line. Closing twice is a failure, 103.
TEST_F(QuestionFileTest, NamedReaderIsClosedUntilReset) {
    directory.write("q.txt", "a\nb");
    TQuestionFile file;
    file.AssignFile("q.txt");
    EXPECT_EQ(failureCode([&] { file.ReadLn(); }), 103);
    file.Reset();
    EXPECT_EQ(file.ReadLn(), "a");
    file.CloseFile();
    EXPECT_EQ(failureCode([&] { file.ReadLn(); }), 103);
    EXPECT_EQ(failureCode([&] { file.Eof(); }), 103);
    EXPECT_EQ(failureCode([&] { file.CloseFile(); }), 103);
    file.Reset();
    EXPECT_EQ(file.ReadLn(), "a");
}

TEST_F(QuestionFileTest, ResetOfAnOpenReaderStartsAgainWithoutLeakingTheFile) {
    directory.write("q.txt", "a\nb");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    // Counted while the file is open, so a second Reset must leave the number as it is, and
    // AssignFile, which closes the file without opening another, must lower it by one.
    const std::size_t descriptors = openDescriptorCount();
    EXPECT_EQ(file.ReadLn(), "a");
    file.Reset();
    EXPECT_EQ(openDescriptorCount(), descriptors);
    EXPECT_EQ(file.ReadLn(), "a");
    file.AssignFile("q.txt");
    EXPECT_EQ(openDescriptorCount(), descriptors - 1);
}

TEST_F(QuestionFileTest, FailedResetLeavesTheReaderNamedAndClosed) {
    TQuestionFile file;
    file.AssignFile("later.txt");
    EXPECT_EQ(failureCode([&] { file.Reset(); }), 2);
    EXPECT_EQ(failureCode([&] { file.ReadLn(); }), 103);
    directory.write("later.txt", "now");
    // No AssignFile comes before this Reset: it works only because the failed one kept the name.
    file.Reset();
    EXPECT_EQ(file.ReadLn(), "now");
}

TEST_F(QuestionFileTest, DestroyingAnOpenReaderClosesTheFile) {
    directory.write("q.txt", "a");
    const std::size_t descriptors = openDescriptorCount();
    {
        TQuestionFile file;
        file.AssignFile("q.txt");
        file.Reset();
        // Shows that the file really was open inside the block; without this, the equal counts at
        // the end would prove nothing.
        EXPECT_EQ(openDescriptorCount(), descriptors + 1);
    }
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST_F(QuestionFileTest, FileIsOpenedForReadingOnlyAndNeverCreated) {
    directory.write("q.txt", "a");
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a link that cannot be read gives an empty path, which matches
        // nothing, instead of an exception that ends the test.
        std::error_code error;
        // The system gives the path with its links resolved, so this finds the reader's descriptor
        // only as long as directory.path() contains no symbolic link.
        if (std::filesystem::read_symlink(entry.path(), error) != directory.path() / "q.txt")
            continue;
        found = true;
        const int flags = ::fcntl(std::stoi(entry.path().filename().string()), F_GETFL);
        // O_RDONLY is 0 on Linux and cannot be tested as a bit; the access mode has to be masked
        // out and compared.
        EXPECT_EQ(flags & O_ACCMODE, O_RDONLY);
    }
    // Without this the test would also pass if the loop had met no descriptor of q.txt and so
    // checked nothing.
    EXPECT_TRUE(found);
    EXPECT_EQ(resetFailure("absent.txt"), 2);
    EXPECT_FALSE(std::filesystem::exists("absent.txt"));
}

TEST_F(QuestionFileTest, OpeningFailuresMapToTheirCodes) {
    directory.write("plain.txt", "a");
    std::filesystem::create_directory("folder");
    // Two links that point at each other; following either never ends, and the system gives up
    // with ELOOP, which is 40 on Linux.
    std::filesystem::create_symlink("loop-b", "loop-a");
    std::filesystem::create_symlink("loop-a", "loop-b");
    // A missing last part of the path is 2, but a missing folder, a file used as one, or a name
    // over the system's length limit is 3. The name with a byte 0 must fail as well: as a C string
    // it would be cut to "plain.txt", which exists and would be opened.
    const struct {
        std::string name;
        int32_t code;
    } cases[] = {
        {"missing.txt", 2},
        {"", 2},
        {"no-such-folder/variant1.txt", 3},
        {"plain.txt/variant1.txt", 3},
        {std::string(300, 'n'), 3},
        {"plain.txt\0.txt"s, 3},
        {"folder", 5},
        {"loop-a", 40}, // the system's own number, "Unknown Run-Time error : 040"
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(resetFailure(name), code) << "name \"" << name << "\"";
}

// A read error of the disk cannot be caused here at will (the kernel's files
// that gave one are refused now), so its code is asked for directly: 100,
// which the code table does not name.
TEST(ReadFailureCodeTest, AnInputOutputErrorIsADiskReadErrorAndOthersKeepTheirNumber) {
    // EIO is 5 on Linux, and 5 means "Access denied" in the code table, so passing the number on
    // would give the wrong message.
    EXPECT_EQ(ReadFailureCode(EIO), 100);
    EXPECT_EQ(EInOutError(ReadFailureCode(EIO)).Message(), "Unknown Run-Time error : 100");
    EXPECT_EQ(ReadFailureCode(EBADF), EBADF);
    EXPECT_EQ(ReadFailureCode(EISDIR), EISDIR);
}

TEST_F(QuestionFileTest, FilesOfTheKernelAreRefusedAsDevicesAre) {
    // Regular files by their kind, but endless (pagemap), unreadable (mem)
    // or of changing size; a link to one is refused the same.
    std::filesystem::create_symlink("/proc/self/pagemap", "variant1.txt");
    for (const char* name : {"/proc/self/mem", "/proc/self/pagemap", "/proc/cpuinfo",
                             "/sys/kernel/mm/transparent_hugepage/enabled", "variant1.txt"}) {
        // Not every kernel or container has all of these. The check follows links, so variant1.txt
        // is left out too where pagemap is missing.
        if (!std::filesystem::exists(name))
            continue;
        EXPECT_EQ(resetFailure(name), 5) << name;
    }
}

TEST_F(QuestionFileTest, FifoAndDeviceAreRefusedAtOnce) {
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    // A link to /dev/zero looks like a text file by its name, but gives zeros without end, so a
    // line read from it would never be complete.
    std::filesystem::create_symlink("/dev/zero", "zero.txt");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(resetFailure("fifo.txt"), 5);
    EXPECT_EQ(resetFailure("zero.txt"), 5);
    // Blocking on the FIFO would hang here for good, not merely be slow.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(QuestionFileTest, FifoIsRefusedWithoutBeingOpened) {
    // Opening a FIFO for reading would let a writer waiting on it go on. The
    // system tells a watch of every opening as it happens, so what the watch
    // holds afterwards is the whole story, however slow the machine.
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    // IN_NONBLOCK lets the reading below stop when no event is left; otherwise the read would wait
    // for one, and for good if the FIFO is never opened.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, "fifo.txt", IN_OPEN), 0);
    // Gives the number of openings since the last call, as reading the events also removes them
    // from the queue.
    const auto openings = [watch] {
        int count = 0;
        // The bytes are looked at as inotify_event below, so the buffer needs the alignment of
        // that type.
        alignas(inotify_event) char events[4096];
        for (ssize_t size; (size = ::read(watch, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                count += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                // An event is followed by len bytes of name, so a fixed step of the structure's
                // size could land inside a name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return count;
    };
    EXPECT_EQ(resetFailure("fifo.txt"), 5);
    EXPECT_EQ(openings(), 0);
    // The watch sees an opening for reading: its silence above counts.
    ::close(::open("fifo.txt", O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // One and not a running total: the call before emptied the queue.
    EXPECT_EQ(openings(), 1);
    ::close(watch);
}

TEST_F(QuestionFileTest, MemoryOfAHugeLineGoesBackWithTheNextLine) {
    const std::string huge(5 * kLineMemoryKept, 'h');
    const std::string longer(2 * kLineMemoryKept, 'l');
    directory.write("q.txt", huge + "\nshort\n" + huge + "\n" + longer + "\n" + huge);
    TQuestionFile file;
    file.AssignFile("q.txt");
    file.Reset();
    // The same string is handed to every ReadLn, so its capacity carries over from line to line; a
    // new one each time would hide memory that is kept.
    std::string line;
    file.ReadLn(line);
    EXPECT_EQ(line, huge);
    file.ReadLn(line);
    EXPECT_EQ(line, "short");
    EXPECT_LE(line.capacity(), kLineMemoryKept);
    file.ReadLn(line);
    file.ReadLn(line);
    EXPECT_EQ(line, longer);
    // This line is itself longer than kLineMemoryKept, so its capacity may exceed that bound, but
    // it must not still be that of the huge line.
    EXPECT_LT(line.capacity(), huge.size());
    // At the end of the file too: the empty line keeps no memory of the last.
    file.ReadLn(line);
    EXPECT_EQ(line, huge);
    file.ReadLn(line);
    EXPECT_EQ(line, "");
    EXPECT_LE(line.capacity(), kLineMemoryKept);
}

TEST_F(QuestionFileTest, UnreadableFileIsAccessDenied) {
    directory.write("secret.txt", "a");
    // Write permission alone: the owner, who runs the test, may not read the file either.
    std::filesystem::permissions("secret.txt", std::filesystem::perms::owner_write);
    if (::geteuid() != 0) {
        EXPECT_EQ(resetFailure("secret.txt"), 5);
        return;
    }
    // Root may read any file: try it as the unprivileged user instead.
    std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
    // The user is changed in a child because a process that has given up root cannot take it back,
    // and the tests after this one would run without it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, as setgid is no longer allowed once the user is changed. If either
        // call fails the child exits with -1, which the parent sees as 255 and not as the expected
        // 5.
        const int32_t code =
            ::setgid(65534) == 0 && ::setuid(65534) == 0 ? resetFailure("secret.txt") : -1;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
}

TEST_F(QuestionFileTest, NoMoreDescriptorsIsTooManyOpenFiles) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own checks need free descriptors";
#endif
    directory.write("q.txt", "a");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    // The soft limit is lowered to a little above what is in use, so that a few openings reach it.
    // The hard limit stays, which allows the old value to be set again.
    lowered.rlim_cur = openDescriptorCount() + 8;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> held;
    // Opens the file until the system refuses, so that no descriptor is left for the reader.
    for (int descriptor; (descriptor = ::open("q.txt", O_RDONLY | O_CLOEXEC)) >= 0;)
        held.push_back(descriptor);
    // The code is kept and compared only after the descriptors are closed and the limit is
    // restored, so that gtest need not report a failure while no file can be opened.
    const int32_t code = resetFailure("q.txt");
    for (const int descriptor : held)
        ::close(descriptor);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(code, 4);
}

} // namespace

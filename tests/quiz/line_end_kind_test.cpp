// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader tells a checking tool of the lines it reads: the line end
// of each, also where a CR LF is split between two reads, and what lies
// past a byte 26.
#include "quiz/question_file.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Read {
    std::string line;
    LineEnd end;
    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* stream) {
    *stream << '"' << read.line.size() << " bytes\" end " << static_cast<int>(read.end);
}

// The lines of bytes and their ends, one byte at a time.
std::vector<Read> expected(const std::string& bytes) {
    std::vector<Read> reads;
    std::string line;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\x1A')
            break;
        if (bytes[at] == '\n') {
            reads.push_back({line, LineEnd::LineFeed});
        } else if (bytes[at] == '\r') {
            const bool pair = at + 1 < bytes.size() && bytes[at + 1] == '\n';
            reads.push_back(
                {line, pair ? LineEnd::CarriageReturnLineFeed : LineEnd::CarriageReturn});
            at += pair ? 1 : 0;
        } else {
            line += bytes[at];
            continue;
        }
        line.clear();
    }
    if (!line.empty() || (!bytes.empty() && bytes.find('\x1A') != std::string::npos &&
                          (reads.empty() || !line.empty())))
        reads.push_back({line, LineEnd::None});
    return reads;
}

// The lines as the reader gives them, into a string or into a line kept in
// bounded memory (then as many bytes of the line's length, the bytes being
// the program's to keep).
template <typename Line>
std::vector<Read> readAll(const std::string& name) {
    TQuestionFile reader;
    reader.AssignFile(name);
    reader.Reset();
    std::vector<Read> reads;
    Line line;
    while (!reader.Eof()) {
        reader.ReadLn(line);
        if constexpr (std::is_same_v<Line, std::string>)
            reads.push_back({line, reader.LastLineEnd()});
        else
            reads.push_back({std::string(line.size(), 'x'), reader.LastLineEnd()});
    }
    return reads;
}

// The same with each line's bytes as that many "x": what a kept line says.
std::vector<Read> asLengths(std::vector<Read> reads) {
    for (Read& read : reads)
        read.line.assign(read.line.size(), 'x');
    return reads;
}

TEST(LineEndKindTest, EachLineEndIsToldAlsoWhereACrLfIsSplitBetweenReads) {
    TemporaryWorkingDirectory directory;
    const std::size_t block = kQuestionFileBlockSize;
    for (const std::size_t at : {block - 2, block - 1, block, block + 1}) {
        for (const char* ends : {"\r\n", "\r", "\n", "\n\r", "\r\r\n"}) {
            std::string bytes = "-Q\r\nA\nB\r" + std::string(at - 8, 'x') + ends + "*1";
            directory.write("q.txt", bytes);
            EXPECT_EQ(readAll<std::string>("q.txt"), expected(bytes))
                << "at " << at << " ends " << ends;
            EXPECT_EQ(readAll<TLine>("q.txt"), asLengths(expected(bytes)))
                << "at " << at << " ends " << ends;
        }
    }
}

TEST(LineEndKindTest, PastAByte26TheRestIsReadAsLines) {
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", "-Q\nA\x1A"
                             "B\n-R\x1A\x1A\n*1");
    TQuestionFile reader;
    reader.AssignFile("q.txt");
    reader.Reset();
    std::vector<std::string> lines;
    for (;;) {
        if (reader.Eof()) {
            if (!reader.SkipEndOfFileMark())
                break;
            lines.emplace_back("<26>");
            continue;
        }
        lines.push_back(reader.ReadLn());
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"-Q", "A", "<26>", "B", "-R", "<26>", "<26>", "", "*1"}));
    // Elsewhere it does nothing.
    EXPECT_FALSE(reader.SkipEndOfFileMark());
}

} // namespace

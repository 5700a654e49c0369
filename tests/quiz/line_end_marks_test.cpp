// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/line_end_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The marks the simplest way: what every marker must give.
std::vector<uint64_t> expectedMarks(const std::string& bytes) {
    std::vector<uint64_t> marks((bytes.size() + 63) / 64);
    for (std::size_t at = 0; at < bytes.size(); ++at)
        if (bytes[at] == '\n' || bytes[at] == '\r' || bytes[at] == 26)
            marks[at / 64] |= uint64_t{1} << (at % 64);
    return marks;
}

TEST(LineEndMarksTest, EveryMarkerOfThisProcessorMarksExactlyTheLineEnds) {
    std::mt19937 random(5);
    // Mostly line-end bytes and their neighbours in value, so that every
    // lane of a vector sees hits and near misses.
    const char alphabet[] = {'\n', '\r', 26, 9, 11, 12, 14, 25, 27, 'a', 0, '\xFF'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
    for (const NamedLineEndMarker& marker : AvailableLineEndMarkers()) {
        for (const std::size_t size :
             {0, 1, 15, 16, 31, 32, 33, 63, 64, 65, 127, 128, 200, 4096, 131072}) {
            std::string bytes(size, 'x');
            for (char& byte : bytes)
                byte = alphabet[pick(random)];
            const std::vector<uint64_t> expected = expectedMarks(bytes);
            // Stale bits in the words written must be cleared.
            std::vector<uint64_t> marks(expected.size() + 1, ~uint64_t{0});
            marker.marker(bytes.data(), bytes.size(), marks.data());
            marks.pop_back();
            ASSERT_EQ(marks, expected) << marker.name << ", " << size << " bytes";
        }
    }
}

TEST(LineEndMarksTest, LineEndsAreMarkedWithTheFastestMarkerOfThisProcessor) {
    EXPECT_STREQ(FastestLineEndMarker().name, AvailableLineEndMarkers().back().name);
    // Long enough for whole vectors and a tail a byte at a time.
    std::string bytes;
    while (bytes.size() < 1000)
        bytes += "a\nbc\rdef\x1A\r\n";
    const std::vector<uint64_t> expected = expectedMarks(bytes);
    std::vector<uint64_t> marks(expected.size(), ~uint64_t{0});
    MarkLineEnds(bytes.data(), bytes.size(), marks.data());
    EXPECT_EQ(marks, expected);
}

} // namespace

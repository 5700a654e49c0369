// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/findings.h"

#include <cstdint>
#include <cstdio>
#include <string>

// A line longer than this is not a question, an answer or a key: the check
// reports it and goes no further, so that its memory stays within a few
// times this size whatever the file holds.
inline constexpr int64_t kLongestCheckedLine = 1 << 20;

// What the bytes of a question file say before it is read as lines: its
// encoding, its line ends, a Ctrl-Z inside it, how many lines it has and
// where a line runs past the longest that is checked. Reads the file in blocks, in memory of its
// own size.
class ByteScan {
public:
    // Reads the file and reports what is wrong with its bytes. Returns false
    // when the file cannot be read; errno then says why.
    bool run(const std::string& name, Findings& findings);

    bool empty() const { return lines_ == 0; }
    // Saved as UTF-16: nothing in it reads as meant, so nothing more is said.
    bool utf16() const { return utf16_; }
    bool startsWithByteOrderMark() const { return byteOrderMark_; }
    // LF CR line ends, each making an empty line that is reported with them.
    bool lfCrLineEnds() const { return lfCrLine_ != 0; }
    // The line at which a Ctrl-Z ends the file with more than line ends
    // after it, or 0.
    int64_t cutByCtrlZ() const { return lostAfterCtrlZ_ ? ctrlZLine_ : 0; }
    // The lines after the line of that Ctrl-Z that begin as questions do:
    // questions the teacher wrote that the program never reads.
    int64_t questionLinesAfterCtrlZ() const { return questionLinesAfterCtrlZ_; }
    // A line too long to be checked as text (its number), or 0.
    int64_t tooLongLine() const { return tooLongLine_; }
    int64_t lines() const { return lines_; }
    int64_t bytes() const { return bytes_; }

private:
    void scan(const unsigned char* block, std::size_t count, bool& stopped);
    // What follows a Ctrl-Z: whether anything but line ends, and the rest
    // of its line.
    void scanAfterCtrlZ(const unsigned char* block, std::size_t count);
    void lookForUtf16(const unsigned char* block, std::size_t count);
    void report(Findings& findings) const;

    int64_t lines_ = 0;
    int64_t bytes_ = 0;
    int64_t lineLength_ = 0;
    int64_t tooLongLine_ = 0;
    int64_t lfCrLine_ = 0;
    int64_t ctrlZLine_ = 0;
    bool lostAfterCtrlZ_ = false;
    int64_t questionLinesAfterCtrlZ_ = 0;
    bool atLineStart_ = false;
    // The line of the Ctrl-Z as an editor shows it, without the Ctrl-Z:
    // kept while it is short enough to be written back.
    std::string ctrlZLineText_;
    bool ctrlZLineEnded_ = false;
    bool ctrlZLineKept_ = true;
    std::string lineStart_; // the current line, while it is that short
    bool utf16_ = false;
    bool byteOrderMark_ = false;
    unsigned char previous_ = 0;
    unsigned char beforePrevious_ = 0;
};

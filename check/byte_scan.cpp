// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/byte_scan.h"

#include "quiz/line_kind.h"
#include "quiz/question_file.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr unsigned char kLineFeed = question_file_bytes::kLineFeed;
constexpr unsigned char kCarriageReturn = question_file_bytes::kCarriageReturn;
constexpr unsigned char kEndOfFile = question_file_bytes::kEndOfFile; // Ctrl-Z

// A line of a question file that a fix writes back is no longer than this.
constexpr std::size_t kLongestFixedLine = 64 * 1024;

} // namespace

bool ByteScan::run(const std::string& name, Findings& findings) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr)
        return false;
    static constexpr std::size_t kBlockSize = 64 * 1024;
    unsigned char block[kBlockSize];
    bool stopped = false;
    bool first = true;
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        if (first)
            lookForUtf16(block, count);
        first = false;
        if (ctrlZLine_ != 0)
            scanAfterCtrlZ(block, count);
        else
            scan(block, count, stopped);
        if (stopped)
            break;
    }
    const int error = errno;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        errno = error;
        return false;
    }
    if (lineLength_ > 0 && ctrlZLine_ == 0)
        ++lines_; // the last line, without a line end
    report(findings);
    return true;
}

void ByteScan::report(Findings& findings) const {
    // Nothing read from UTF-16 means anything: not a Ctrl-Z or line end in it.
    if (utf16_) {
        findings.error(FindingKind::Utf16, 1);
        return;
    }
    if (lfCrLine_ != 0)
        findings.error(FindingKind::LfCrLineEnds, lfCrLine_);
    if (lostAfterCtrlZ_) {
        Finding& finding = findings.error(FindingKind::CtrlZ, ctrlZLine_);
        if (ctrlZLineKept_)
            Findings::fixedBy(finding, ctrlZLineText_.empty() ? Lines{} : Lines{ctrlZLineText_});
    }
    if (tooLongLine_ != 0)
        findings.error(FindingKind::LongLine, tooLongLine_).number = kLongestCheckedLine;
}

void ByteScan::lookForUtf16(const unsigned char* block, std::size_t count) {
    if (count >= 2 &&
        ((block[0] == 0xFF && block[1] == 0xFE) || (block[0] == 0xFE && block[1] == 0xFF))) {
        utf16_ = true;
        return;
    }
    byteOrderMark_ = count >= 3 && block[0] == 0xEF && block[1] == 0xBB && block[2] == 0xBF;
    // Without its mark, UTF-16 text of Latin or Cyrillic letters has a byte 0
    // (or 4, for Cyrillic) in every other place, and text of ours has none.
    std::size_t zeros[2] = {0, 0};
    const std::size_t looked = count < 4096 ? count : 4096;
    for (std::size_t at = 0; at < looked; ++at)
        zeros[at % 2] += block[at] == 0 ? 1 : 0;
    utf16_ = looked >= 4 && (zeros[0] + zeros[1]) * 4 >= looked && (zeros[0] == 0 || zeros[1] == 0);
}

void ByteScan::scan(const unsigned char* block, std::size_t count, bool& stopped) {
    for (std::size_t at = 0; at < count; ++at) {
        const unsigned char byte = block[at];
        if (byte == kEndOfFile) {
            ctrlZLine_ = lines_ + 1;
            if (lineLength_ > 0)
                ++lines_; // the reader ends this line at the Ctrl-Z
            ctrlZLineText_ = lineStart_;
            ctrlZLineKept_ = lineLength_ <= static_cast<int64_t>(kLongestFixedLine);
            scanAfterCtrlZ(block + at + 1, count - at - 1);
            return;
        }
        ++bytes_;
        if (byte == kCarriageReturn) {
            // An LF CR that is not the end of a CR LF: line ends of that kind.
            if (previous_ == kLineFeed && beforePrevious_ != kCarriageReturn && lfCrLine_ == 0)
                lfCrLine_ = lines_ + 1;
            ++lines_;
            lineLength_ = 0;
            lineStart_.clear();
        } else if (byte == kLineFeed) {
            if (previous_ != kCarriageReturn)
                ++lines_;
            lineLength_ = 0;
            lineStart_.clear();
        } else if (++lineLength_ > kLongestCheckedLine) {
            // Nothing more is checked: the rest need not be read.
            tooLongLine_ = lines_ + 1;
            stopped = true;
            return;
        } else if (lineStart_.size() < kLongestFixedLine) {
            lineStart_ += static_cast<char>(byte);
        }
        beforePrevious_ = previous_;
        previous_ = byte;
    }
}

void ByteScan::scanAfterCtrlZ(const unsigned char* block, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
        const unsigned char byte = block[at];
        if (byte == kLineFeed || byte == kCarriageReturn) {
            ctrlZLineEnded_ = true;
            atLineStart_ = true;
            continue;
        }
        if (byte == kEndOfFile)
            continue;
        lostAfterCtrlZ_ = true;
        if (ctrlZLineEnded_ && atLineStart_ && byte == static_cast<unsigned char>(kQuestionMark))
            ++questionLinesAfterCtrlZ_;
        atLineStart_ = false;
        if (ctrlZLineEnded_)
            continue;
        if (ctrlZLineText_.size() < kLongestFixedLine)
            ctrlZLineText_ += static_cast<char>(byte);
        else
            ctrlZLineKept_ = false;
    }
}

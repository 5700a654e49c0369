// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

// The reader takes the file in reads of this many bytes.
inline constexpr std::size_t kQuestionFileBlockSize = 128 * 1024;

// A line read into a string whose memory was used again keeps at most this
// much of it: after a line of gigabytes the memory goes back.
inline constexpr std::size_t kLineMemoryKept = 1024 * 1024;

// No more of a line is ever shown than its first this many bytes (at least
// 5,000 letters, wider than any window).
inline constexpr std::size_t kLineStartKept = 16 * 1024;

// What shows of a line whose first bytes are start and whose length is
// size: start up to kLineStartKept bytes, less a character of UTF-8 that
// the cut splits when the line goes on past them. Every screen shows this
// much of a line and no more.
std::string_view ShownPart(std::string_view start, uint64_t size);
// The same for a whole line.
inline std::string_view ShownPart(std::string_view line) {
    return ShownPart(line, line.size());
}
// A line longer than kLineStartKept + kLineEndKept bytes keeps only its
// first kLineStartKept and its last kLineEndKept bytes: what a key's
// failure quotes of its end, and the whole of a key text once its leading
// bytes have been dropped down to a number's length.
inline constexpr std::size_t kLineEndKept = 1024;

// A line of a question file as the attempt keeps it, in bounded memory
// whatever its length: a line of at most kLineStartKept + kLineEndKept bytes
// whole; of a longer one its start, its end and its length. Leading bytes
// are dropped by a count, without moving the rest.
class TLine {
public:
    // The length of the line, less the bytes dropped.
    uint64_t size() const { return length_ - dropped_; }
    bool empty() const { return size() == 0; }
    // The first byte; the line must not be empty.
    char front() const {
        // Inline: the attempt asks for every line.
        const uint64_t into = dropped_ - startFrom_;
        if (dropped_ >= startFrom_ && into < start_.size()) [[likely]]
            return start_[static_cast<std::size_t>(into)];
        return frontOfTheEnd();
    }
    // The line from its first byte on, as far as it is kept in one piece:
    // the whole line, or the kept start of a long one (empty once its
    // leading bytes have been dropped past the kept start).
    std::string_view Start() const;
    // The last bytes of the line: the whole line, or the kept end.
    std::string_view End() const;
    // True when the whole line is at hand, as Whole(): a line kept whole, or
    // a long one dropped down to what is kept of its start or its end.
    bool IsWhole() const { return Start().size() == size() || size() <= End().size(); }
    // The whole line, when IsWhole().
    std::string_view Whole() const {
        const std::string_view start = Start();
        return start.size() == size() ? start : End();
    }
    // What shows of the line: ShownPart of its start.
    std::string_view Shown() const { return ShownPart(Start(), size()); }
    // The same as a string: the line's own memory when nothing of it was
    // dropped and it is shown whole, otherwise a copy in shown, whose memory
    // is used again.
    const std::string& Shown(std::string& shown) const {
        if (dropped_ == 0 && start_.size() <= kLineStartKept) [[likely]]
            return start_;
        const std::string_view text = Shown();
        shown.assign(text.data(), text.size());
        return shown;
    }

    void DropFirstByte();

private:
    friend class TQuestionFile;

    static constexpr std::size_t kLineWholeKept = kLineStartKept + kLineEndKept;

    // All of a short line, or the start of a long one, taken from the byte
    // startFrom_ of the line.
    std::string start_;
    uint64_t startFrom_ = 0;
    // The last bytes read, at most kLineEndKept of them.
    std::string end_;
    uint64_t length_ = 0;
    uint64_t dropped_ = 0;
    // Where the line begins in its file.
    long long offset_ = 0;

    // An empty line, and the line's bytes as they are read.
    void clear();
    // The whole line, of at most kLineWholeKept bytes, at offset.
    void assignShort(const char* bytes, std::size_t count, long long offset) {
        start_.assign(bytes, count);
        startFrom_ = 0;
        end_.clear();
        length_ = count;
        dropped_ = 0;
        offset_ = offset;
    }
    char frontOfTheEnd() const;
    void append(const char* bytes, std::size_t count);
    // count zeros at the end of a line longer than is kept whole.
    void appendZeros(uint64_t count);
};

// The code of the EInOutError for a read that failed with the system's
// error number error: 100 for an input/output error of the disk, whose own
// number (5) would read as "Access denied" (the code table names no 100, so
// the pupil reads "Unknown Run-Time error : 100"); the system's number for
// any other.
int32_t ReadFailureCode(int error);

// True when the named file lies in a file system of the kernel's own state
// (/proc, /sys and what is mounted under it), whose files Reset refuses.
bool IsKernelFile(const std::string& name);

namespace question_file_bytes {
inline constexpr char kLineFeed = 10;
inline constexpr char kCarriageReturn = 13;
inline constexpr char kEndOfFile = 26; // Ctrl-Z
inline bool IsLineEnd(char byte) {
    // One comparison for most bytes: every line end is below 27.
    return static_cast<unsigned char>(byte) <= static_cast<unsigned char>(kEndOfFile) &&
           (byte == kLineFeed || byte == kCarriageReturn || byte == kEndOfFile);
}
} // namespace question_file_bytes

// What ended a line that was read: a line end, or nothing (the end of the
// file, or byte 26).
enum class LineEnd { None, LineFeed, CarriageReturn, CarriageReturnLineFeed };

// The line reader of a question file. It is without a name, named and
// closed, or open for reading; a new reader has no name.
//
// Lines end at LF, at CR, or at CR LF (one line end, also where the two bytes
// come in different reads). LF CR is two line ends. Byte 26 ends the file:
// nothing from it on is ever read. Every other byte, byte 0 included, belongs
// to the line; a line may be of any length.
class TQuestionFile {
public:
    TQuestionFile();
    TQuestionFile(const TQuestionFile&) = delete;
    TQuestionFile& operator=(const TQuestionFile&) = delete;
    // Closes an open file.
    ~TQuestionFile();

    // Gives the reader a file name, relative names meaning the working
    // directory at the time of Reset. Closes a file the reader holds open, so
    // the reader is named and closed; the named file is not touched.
    void AssignFile(const std::string& name);

    // Opens the named file for reading only, at its first byte; an open reader
    // is closed first and opened again from the start. Fails with 102 without a
    // name; with 2 when the file does not exist; with 3 when a directory in the
    // name does not exist or is no directory, or the name is too long; with 4
    // when no more files may be opened; with 5 when the file may not be read or
    // is not a regular file (a directory, a FIFO, a device, a file of /proc or
    // /sys: IsKernelFile); with the system's own error number for anything
    // else. After a failure the reader is named and closed.
    void Reset();

    // Returns the bytes up to the next line end and moves past it. At the end
    // of the file, or at byte 26, returns an empty line and stays there. Fails
    // with 103 when the file is not open, and with the system's error number
    // when a read fails.
    std::string ReadLn();
    // The same into line, whose memory is used again: a loop over a file then
    // allocates only for a line longer than every line before, up to
    // kLineMemoryKept; memory beyond that and the line's length is given back.
    // When a read fails, line holds what was read of the line before the
    // failure.
    void ReadLn(std::string& line) {
        // Inline up to the copy: most lines end within the buffer.
        if (descriptor_ == kClosed) [[unlikely]]
            failNotOpen();
        if (position_ < filled_) [[likely]] {
            const std::size_t end = lineEndFrom(position_);
            if (end != filled_) [[likely]] {
                takeLine(line, end);
                return;
            }
        }
        readLineSlowly(line);
    }

    // True when no byte is left to read or the next byte is 26. Fails with 103
    // when the file is not open, and like ReadLn when a read fails.
    bool Eof() {
        // Inline: the attempt asks after every line.
        if (descriptor_ == kClosed) [[unlikely]]
            failNotOpen();
        if (position_ == filled_ && !fillBuffer())
            return true;
        return buffer_[position_] == question_file_bytes::kEndOfFile;
    }

    // The same into a line kept in bounded memory (TLine), the bytes of the
    // file read once and in order, whatever the line's length; a hole of a
    // sparse file within a long line is taken as the zeros it reads as,
    // without reading it.
    void ReadLn(TLine& line) {
        // Inline up to the copy, as for a string.
        if (descriptor_ == kClosed) [[unlikely]]
            failNotOpen();
        if (position_ < filled_) [[likely]] {
            const std::size_t end = lineEndFrom(position_);
            if (end != filled_ && end - position_ <= TLine::kLineWholeKept) [[likely]] {
                line.assignShort(buffer_.get() + position_, end - position_,
                                 bufferOffset_ + static_cast<long long>(position_));
                position_ = end;
                passLineEnd();
                return;
            }
        }
        readLineBlockwise(line);
    }

    // Takes the start of a long line again from the file once its leading
    // bytes have been dropped past what was kept of it; does nothing for
    // any other line. Fails with the system's error number when a read
    // fails.
    void ReadStartAgain(TLine& line);

    // Closes the file; the reader is named and closed. Fails with 103 when the
    // file is not open.
    void CloseFile();

    // For a tool that checks a file as the program reads it. The line end
    // that ended the line read last: a CR at the end of the data read so far
    // is told from a CR LF by reading on. Fails like ReadLn.
    LineEnd LastLineEnd();
    // Moves past a byte 26 at the reading position, so that what the program
    // never reads can be read on as lines; returns false, and does nothing,
    // anywhere else. Fails like ReadLn.
    bool SkipEndOfFileMark();
    // Reads end at byte bytes of the file, as if it ended there, so that a
    // file that grows while it is checked is read as it was; a negative
    // count reads to the end. Kept until changed.
    void LimitTo(long long bytes) { limit_ = bytes; }

private:
    static constexpr int kClosed = -1;

    [[noreturn]] static void failNotOpen();
    void requireOpen() const;
    void closeDescriptor() noexcept;
    void forgetBuffer() noexcept;
    // Starts the buffer afresh with the next read, past the LF of a CR LF
    // pair; returns false at the end of the file. Fails with the system's
    // error number.
    bool fillBuffer();
    // How many bytes the next read may take: the room in the buffer, within
    // the limit.
    std::size_t roomToRead() const;
    // ReadLn where the buffer is empty or holds no line end.
    void readLineSlowly(std::string& line);
    // Takes the line from the current position up to end, a line end or the
    // end of the buffer's data, and moves past the line end.
    void takeLine(std::string& line, std::size_t end);
    // Moves past the line end at the current position, if there is one.
    void passLineEnd();
    // Gives back the memory of line when it holds more than kLineMemoryKept,
    // left from a long line before.
    static void forgetLongLine(std::string& line) noexcept {
        if (line.capacity() > kLineMemoryKept) [[unlikely]]
            std::string().swap(line);
    }
    // ReadLn of a line that may be long or may not end within the buffer.
    void readLineBlockwise(TLine& line);
    // Moves the reading past the holes of a sparse file that lie ahead,
    // their zeros appended to the long line being read: a file of a few
    // bytes on disk may read as a line of terabytes, and reading its zeros
    // takes about 2 s for each GiB.
    void skipHoles(TLine& line);
    // Returns the position in the buffer of the first line end (LF, CR or
    // byte 26) at or after from, or filled_ when there is none.
    std::size_t lineEndFrom(std::size_t from) const;

    std::string name_;
    bool named_ = false;
    int descriptor_ = kClosed;
    // Page-aligned: the system copies into an unaligned buffer several times
    // slower.
    struct AlignedDelete {
        void operator()(char* bytes) const { ::operator delete[](bytes, kBufferAlignment); }
    };
    static constexpr std::align_val_t kBufferAlignment{4096};
    std::unique_ptr<char[], AlignedDelete> buffer_;
    std::size_t position_ = 0;   // next unread byte in buffer_
    std::size_t filled_ = 0;     // bytes of buffer_ that hold file data
    long long bufferOffset_ = 0; // offset in the file of buffer_[0]
    // A CR ended the last read: an LF at the start of the next read belongs
    // to the same line end.
    bool afterCarriageReturn_ = false;
    LineEnd lastLineEnd_ = LineEnd::None;
    long long limit_ = -1;
};

// The hot path of reading, inline so that a line of a few dozen bytes costs
// no more calls than the copy into its string.

inline std::size_t TQuestionFile::lineEndFrom(std::size_t from) const {
    // A plain loop: the compiler makes it several times faster than
    // std::find_if.
    while (from < filled_ && !question_file_bytes::IsLineEnd(buffer_[from]))
        ++from;
    return from;
}

inline void TQuestionFile::passLineEnd() {
    lastLineEnd_ = LineEnd::None;
    if (position_ == filled_)
        return;
    switch (buffer_[position_]) {
    case question_file_bytes::kLineFeed:
        ++position_;
        lastLineEnd_ = LineEnd::LineFeed;
        break;
    case question_file_bytes::kCarriageReturn:
        ++position_;
        lastLineEnd_ = LineEnd::CarriageReturn;
        if (position_ == filled_) {
            afterCarriageReturn_ = true;
        } else if (buffer_[position_] == question_file_bytes::kLineFeed) {
            ++position_;
            lastLineEnd_ = LineEnd::CarriageReturnLineFeed;
        }
        break;
    default: // byte 26 stays unread
        break;
    }
}

inline void TQuestionFile::takeLine(std::string& line, std::size_t end) {
    forgetLongLine(line);
    // Cheaper than assign, which must allow for the source lying in line.
    line.clear();
    line.append(buffer_.get() + position_, end - position_);
    position_ = end;
    passLineEnd();
}

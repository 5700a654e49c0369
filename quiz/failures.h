// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The failures of the quiz engine. They are raised where they happen and never
// caught in the engine; the application object reports them to the pupil.

// A message quotes at most this many bytes of the start of a text from the
// file, and this many of its end: more than the error dialog shows.
inline constexpr std::size_t kQuotedStartKept = 2048;
inline constexpr std::size_t kQuotedEndKept = 512;

// Where a message quotes a text from the question file: Size bytes from
// From. A text longer than kQuotedStartKept + kQuotedEndKept bytes is quoted
// by its start and its end, which meet at CutAt; LeftOut bytes of the text
// are left out there (none when the text is quoted whole).
struct QuotedText {
    std::size_t From = 0;
    std::size_t Size = 0;
    std::size_t CutAt = 0;
    uint64_t LeftOut = 0;

    // The length of the text, whole.
    uint64_t TextSize() const { return Size + LeftOut; }
};

// Any failure with a message for the pupil. The message is any bytes, byte 0
// included: Message() gives all of them, what() stops at the first byte 0.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message)
        , messageSize_(message.size()) {}
    explicit Exception(const char* message)
        : Exception(std::string(message)) {}
    // The program's words before and after a text from the file, of which
    // textStart and textEnd are the start and the end, with leftOut bytes
    // between them left out (textEnd is empty and leftOut 0 for a text
    // quoted whole). The message is built once, in its final size.
    Exception(std::string_view before, std::string_view textStart, std::string_view textEnd,
              uint64_t leftOut, std::string_view after);

    // The whole message. The standard library keeps every byte of the string
    // it was given behind what(), so nothing is copied twice.
    std::string_view Message() const noexcept { return {what(), messageSize_}; }
    // Where the message quotes a text from the file, if it does.
    const std::optional<QuotedText>& Quoted() const noexcept { return quoted_; }

private:
    Exception(const std::string& message, const QuotedText& quoted)
        : std::runtime_error(message)
        , messageSize_(message.size())
        , quoted_(quoted) {}

    std::size_t messageSize_;
    std::optional<QuotedText> quoted_;
};

// The codes of EInOutError that the question file's operations give.
namespace in_out_codes {
inline constexpr int32_t kFileNotFound = 2;
inline constexpr int32_t kInvalidFilename = 3;
inline constexpr int32_t kTooManyOpenFiles = 4;
inline constexpr int32_t kAccessDenied = 5;
// An input/output error of the disk, which the system's own number would
// show as "Access denied".
inline constexpr int32_t kDiskReadError = 100;
inline constexpr int32_t kFileNotAssigned = 102;
inline constexpr int32_t kFileNotOpen = 103;
} // namespace in_out_codes

// A failure of the question file's operations. The message is the one of the
// code table: 2 "File not found", 3 "Invalid filename", 4 "Too many open
// files", 5 "Access denied", 102 "File not assigned", 103 "File not open";
// any other code gives "Unknown Run-Time error : %3.3d".
class EInOutError : public Exception {
public:
    explicit EInOutError(int32_t code);

    int32_t ErrorCode;
};

// A key text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Returns the message of an input/output error code, as EInOutError shows it.
std::string InOutErrorMessage(int32_t code);

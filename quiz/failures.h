// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The failures of the quiz engine. They are raised where they happen and never
// caught in the engine; the application object reports them to the pupil.

// Any failure with a message for the pupil. The message is any bytes, byte 0
// included: Message() gives all of them, what() stops at the first byte 0.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message)
        , messageSize_(message.size()) {}
    explicit Exception(const char* message)
        : Exception(std::string(message)) {}

    // The whole message. The standard library keeps every byte of the string
    // it was given behind what(), so nothing is copied twice.
    std::string_view Message() const noexcept { return {what(), messageSize_}; }

private:
    std::size_t messageSize_;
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

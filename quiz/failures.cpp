// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/failures.h"

#include <cstdio>

std::string InOutErrorMessage(int32_t code) {
    switch (code) {
    case in_out_codes::kFileNotFound:
        return "File not found";
    case in_out_codes::kInvalidFilename:
        return "Invalid filename";
    case in_out_codes::kTooManyOpenFiles:
        return "Too many open files";
    case in_out_codes::kAccessDenied:
        return "Access denied";
    case in_out_codes::kFileNotAssigned:
        return "File not assigned";
    case in_out_codes::kFileNotOpen:
        return "File not open";
    default: {
        char text[48];
        // The precision pads with zeros to three digits: 7 ends in "007", while kDiskReadError,
        // which has no case above, ends in "100". The longest text, for -2147483648, takes 36
        // characters and a closing zero, so it fits.
        std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", static_cast<int>(code));
        return text;
    }
    }
}

namespace {

std::string joined(std::string_view before, std::string_view textStart, std::string_view textEnd,
                   std::string_view after) {
    std::string message;
    message.reserve(before.size() + textStart.size() + textEnd.size() + after.size());
    message.append(before).append(textStart).append(textEnd).append(after);
    return message;
}

} // namespace

// The offsets count from the start of the message: with 1 byte before, a start of 2048 and an end
// of 512, From is 1, Size 2560 and CutAt 2049. With textEnd empty, CutAt is where the quoted text
// ends.
Exception::Exception(std::string_view before, std::string_view textStart, std::string_view textEnd,
                     uint64_t leftOut, std::string_view after)
    : Exception(joined(before, textStart, textEnd, after),
                QuotedText{before.size(), textStart.size() + textEnd.size(),
                           before.size() + textStart.size(), leftOut}) {}

EInOutError::EInOutError(int32_t code)
    : Exception(InOutErrorMessage(code))
    , ErrorCode(code) {}

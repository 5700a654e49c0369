// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/failures.h"

#include <cstdio>

std::string InOutErrorMessage(int32_t code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "Access denied";
    case 102:
        return "File not assigned";
    case 103:
        return "File not open";
    default: {
        char text[48];
        std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", static_cast<int>(code));
        return text;
    }
    }
}

EInOutError::EInOutError(int32_t code)
    : Exception(InOutErrorMessage(code))
    , ErrorCode(code) {}

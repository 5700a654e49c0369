// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/finding.h"

#include <cstdint>
#include <optional>
#include <string>

// What a key text that StrToInt refuses means, as a teacher wrote it.
struct KeyAdvice {
    FindingKind kind = FindingKind::KeyNotNumber;
    std::string found;  // as Finding::found of that kind
    std::string detail; // as Finding::detail
    bool keyTooLong = false;
    // The key text to write instead, when the fix is mechanical.
    std::optional<std::string> fixedKey;
    // The line is an answer that the teacher marked as the right one with
    // "*" ("*20 м/с"): the fix makes it an answer and adds its key.
    bool markedAnswer = false;
};

// Why key, the text after the "*" of a key line that StrToInt refuses, is not
// a number, and how to make it one. answerNumber is the number the line would
// have as the next answer of its question.
KeyAdvice AdviseOnKey(const std::string& key, int64_t answerNumber);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/finding.h"

#include <cstdint>
#include <optional>
#include <string>

// Why a question file does not open, and the number that goes with it.
struct OpenRefusal {
    OpenFailure failure = OpenFailure::SystemError;
    int64_t number = 0; // the system's error number, or the reader's code
};

// Why the question file of that name cannot be read as the program reads it:
// not found, a folder, not a regular file, no permission; nothing when it
// opens.
std::optional<OpenRefusal> WhyFileDoesNotOpen(const std::string& name);

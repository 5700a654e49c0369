// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/best_score.h"
#include "check/checker.h"

#include <cstdint>
#include <vector>

// A report and, for the preview, what the attempt showed and where in the
// file each of its questions begins.
struct CheckedFile {
    FileReport report;
    std::vector<Screen> screens;
    std::vector<int64_t> questionLines;
};

CheckedFile CheckFile(const std::string& name, bool forPreview);

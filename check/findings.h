// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/checker.h"

#include <string>

// Collects the findings of one file into its report, keeping at most a
// bounded number and counting the rest.
class Findings {
public:
    explicit Findings(FileReport& report)
        : report_(report) {}

    void error(int64_t line, std::string message) { add(line, true, std::move(message)); }
    void warning(int64_t line, std::string message) { add(line, false, std::move(message)); }

    // Puts the findings in the order of their lines, those of the file as a
    // whole first; findings of one line keep the order they were found in.
    void sort();

private:
    void add(int64_t line, bool error, std::string message);

    FileReport& report_;
};

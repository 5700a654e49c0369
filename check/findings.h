// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/checker.h"

#include <optional>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// Collects the findings of one file into its report, keeping at most a
// bounded number and counting the rest.
class Findings {
public:
    explicit Findings(FileReport& report)
        : report_(report) {}

    // fix, when given, is what the line becomes when the advice is followed.
    void error(int64_t line, std::string message, std::optional<Lines> fix = std::nullopt) {
        add(line, true, std::move(message), std::move(fix));
    }
    void warning(int64_t line, std::string message, std::optional<Lines> fix = std::nullopt) {
        add(line, false, std::move(message), std::move(fix));
    }
    void add(int64_t line, bool error, std::string message, std::optional<Lines> fix);

    bool anyError() const { return report_.anyError; }

    // Puts the findings in the order of their lines, those of the file as a
    // whole first; findings of one line keep the order they were found in.
    void sort();

private:
    FileReport& report_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/checker.h"

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// Collects the findings of one file into its report, keeping at most a
// bounded number and counting the rest.
class Findings {
public:
    explicit Findings(FileReport& report)
        : report_(report) {}

    // A finding of that kind at line, without a fix; its fields are set on
    // what this returns, which stays valid until the next finding.
    Finding& error(FindingKind kind, int64_t line) { return add(kind, line, true); }
    Finding& warning(FindingKind kind, int64_t line) { return add(kind, line, false); }
    Finding& add(FindingKind kind, int64_t line, bool error);

    // Makes the finding fixable: its line becomes fixedLines.
    static Finding& fixedBy(Finding& finding, Lines fixedLines) {
        finding.fixable = true;
        finding.fixedLines = std::move(fixedLines);
        return finding;
    }

    bool anyError() const { return report_.anyError; }
    // Whether a finding added now is only counted.
    bool full() const;

    // Puts the findings in the order of their lines, those of the file as a
    // whole first; findings of one line keep the order they were found in.
    void sort();

private:
    FileReport& report_;
    // Where a finding beyond the limit is made, to be dropped.
    Finding omitted_;
};

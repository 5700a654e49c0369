// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/findings.h"

#include <algorithm>

namespace {

// Beyond this many findings a file is broken enough; the rest is counted.
constexpr std::size_t kMostFindings = 1000;

} // namespace

void Findings::add(int64_t line, bool error, std::string message, std::optional<Lines> fix) {
    if (report_.findings.size() < kMostFindings) {
        Finding finding;
        finding.line = line;
        finding.error = error;
        finding.message = std::move(message);
        finding.fixable = fix.has_value();
        if (fix)
            finding.fixedLines = std::move(*fix);
        report_.findings.push_back(std::move(finding));
    } else {
        ++report_.omittedFindings;
    }
    report_.anyError = report_.anyError || error;
}

void Findings::sort() {
    std::stable_sort(report_.findings.begin(), report_.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

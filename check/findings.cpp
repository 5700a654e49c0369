// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/findings.h"

#include <algorithm>

namespace {

// Beyond this many findings a file is broken enough; the rest is counted.
constexpr std::size_t kMostFindings = 1000;

} // namespace

void Findings::add(int64_t line, bool error, std::string message) {
    if (report_.findings.size() < kMostFindings)
        report_.findings.push_back({line, error, std::move(message)});
    else
        ++report_.omittedFindings;
    report_.anyError = report_.anyError || error;
}

void Findings::sort() {
    std::stable_sort(report_.findings.begin(), report_.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

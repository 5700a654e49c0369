// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/findings.h"

#include <algorithm>

namespace {

// Beyond this many findings a file is broken enough; the rest is counted.
constexpr std::size_t kMostFindings = 1000;

} // namespace

bool Findings::full() const {
    return report_.findings.size() >= kMostFindings;
}

Finding& Findings::add(FindingKind kind, int64_t line, bool error) {
    report_.anyError = report_.anyError || error;
    Finding* finding = &omitted_;
    if (!full()) {
        finding = &report_.findings.emplace_back();
    } else {
        ++report_.omittedFindings;
        omitted_ = Finding{};
    }
    finding->kind = kind;
    finding->line = line;
    finding->error = error;
    return *finding;
}

namespace {

// What the bytes of a line say comes before what its text says.
bool ofTheBytes(const Finding& finding) {
    return finding.kind == FindingKind::Utf16 || finding.kind == FindingKind::LfCrLineEnds ||
           finding.kind == FindingKind::CtrlZ || finding.kind == FindingKind::LongLine;
}

} // namespace

void Findings::sort() {
    std::stable_sort(report_.findings.begin(), report_.findings.end(),
                     [](const Finding& a, const Finding& b) {
                         if (a.line != b.line)
                             return a.line < b.line;
                         return ofTheBytes(a) && !ofTheBytes(b);
                     });
}

// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the input is a question file for the checker, which
// checks it and formats every finding and the summary as quiz-check prints
// them. The file lives in memory and goes to the checker by a name under
// /proc/self/fd, as any named file would.
#include "check/checker.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

int fileDescriptor = -1;
std::string fileName;

void writeWholeFile(const uint8_t* data, std::size_t size) {
    if (::ftruncate(fileDescriptor, 0) != 0)
        std::abort();
    for (std::size_t written = 0; written < size;) {
        const ssize_t count =
            ::pwrite(fileDescriptor, data + written, size - written, static_cast<off_t>(written));
        if (count <= 0)
            std::abort();
        written += static_cast<std::size_t>(count);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fileDescriptor = ::memfd_create("question-file", MFD_CLOEXEC);
    if (fileDescriptor < 0)
        std::abort();
    fileName = "/proc/self/fd/" + std::to_string(fileDescriptor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    writeWholeFile(data, size);
    const FileReport report = CheckQuestionFile(fileName);
    // A file that is there and readable is always checked to the end.
    if (report.unreadable)
        std::abort();
    std::string printed;
    for (const Finding& finding : report.findings)
        printed += FormatFinding(fileName, finding) + "\n";
    printed += FormatSummary(fileName, report) + "\n";
    return 0;
}

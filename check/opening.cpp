// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/opening.h"

#include "quiz/failures.h"
#include "quiz/question_file.h"

#include <cerrno>
#include <sys/stat.h>

// Finds the reason a file does not open by going from what stat tells to a trial opening with the
// program's own reader. The kind of the file is settled first, so a named pipe, whose opening
// could wait for a writer, does not reach the reader. Links are followed: a link to a folder
// counts as a folder.
std::optional<OpenRefusal> WhyFileDoesNotOpen(const std::string& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0)
        return OpenRefusal{OpenFailure::SystemError, errno};
    if (S_ISDIR(status.st_mode))
        return OpenRefusal{OpenFailure::Folder, 0};
    if (!S_ISREG(status.st_mode))
        return OpenRefusal{OpenFailure::NotRegularFile, 0};
    if (IsKernelFile(name))
        return OpenRefusal{OpenFailure::KernelFile, 0};
    try {
        TQuestionFile file;
        file.AssignFile(name);
        file.Reset();
    } catch (const EInOutError& failure) {
        // Reader codes with a plain counterpart become errno values, so that they read like a
        // failure of stat; the rest keep their own number under ReaderCode.
        switch (failure.ErrorCode) {
        case in_out_codes::kFileNotFound:
            return OpenRefusal{OpenFailure::SystemError, ENOENT};
        case in_out_codes::kTooManyOpenFiles:
            return OpenRefusal{OpenFailure::SystemError, EMFILE};
        case in_out_codes::kAccessDenied:
            return OpenRefusal{OpenFailure::SystemError, EACCES};
        default:
            return OpenRefusal{OpenFailure::ReaderCode, failure.ErrorCode};
        }
    }
    return std::nullopt;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/checker.h"

#include <array>

// The exit statuses of quiz-check, with what each means in the words of its
// help (the README and the manual page say the same); of several files, the
// highest counts.
enum class ExitStatus : int {
    Clean = 0,
    ErrorsFound = 1,
    FileUnreadable = 2,
    UsageError = 3,
    CheckFailed = 4,
};

struct ExitStatusMeaning {
    ExitStatus status;
    const char* meaning;
};

inline constexpr std::array<ExitStatusMeaning, 5> kExitStatuses{{
    {ExitStatus::Clean, "помилок немає (попередження можуть бути)"},
    {ExitStatus::ErrorsFound, "є помилки"},
    {ExitStatus::FileUnreadable, "файл не вдалося прочитати"},
    {ExitStatus::UsageError, "неправильний виклик (невідомий параметр)"},
    {ExitStatus::CheckFailed, "перевірку не вдалося виконати з причини, що не залежить від "
                              "файлу (наприклад, не вдалося записати результат)"},
}};

// The exit status for one checked file.
inline ExitStatus ExitStatusOf(const FileReport& report) {
    if (report.unreadable)
        return ExitStatus::FileUnreadable;
    if (report.CheckFailed())
        return ExitStatus::CheckFailed;
    return report.HasErrors() ? ExitStatus::ErrorsFound : ExitStatus::Clean;
}

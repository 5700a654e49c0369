// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/opening.h"

#include "quiz/failures.h"
#include "quiz/question_file.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

std::string systemError(int error) {
    switch (error) {
    case ENOENT:
        return "такого файлу немає; перевірте назву і теку";
    case ENOTDIR:
        return "частина шляху до файлу — не тека";
    case EACCES:
    case EPERM:
        return "немає дозволу читати цей файл або відкривати його теку";
    case ENAMETOOLONG:
        return "назва файлу задовга";
    case ELOOP:
        return "у шляху до файлу забагато символьних посилань";
    case EMFILE:
    case ENFILE:
        return "система не дає відкрити ще один файл";
    case EIO:
        return "помилка введення-виведення: диск не віддає файл";
    case ENOMEM:
        return "не вистачило пам'яті";
    default:
        return "системна помилка " + std::to_string(error);
    }
}

} // namespace

std::string WhyFileDoesNotOpen(const std::string& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0)
        return "файл не відкривається: " + systemError(errno);
    if (S_ISDIR(status.st_mode))
        return "це тека, а не файл; назвіть файл з питаннями в ній";
    if (!S_ISREG(status.st_mode))
        return "це не звичайний файл (пристрій, канал чи сокет); програма такого не відкриє";
    if (IsKernelFile(name))
        return "це файл ядра системи (з /proc чи /sys), а не файл з питаннями; програма такого не "
               "відкриє";
    try {
        TQuestionFile file;
        file.AssignFile(name);
        file.Reset();
    } catch (const EInOutError& failure) {
        switch (failure.ErrorCode) {
        case in_out_codes::kFileNotFound:
            return "файл не відкривається: " + systemError(ENOENT);
        case in_out_codes::kTooManyOpenFiles:
            return "файл не відкривається: " + systemError(EMFILE);
        case in_out_codes::kAccessDenied:
            return "файл не відкривається: " + systemError(EACCES);
        default:
            return "файл не відкривається (код " + std::to_string(failure.ErrorCode) + ")";
        }
    }
    return {};
}

std::string WhyFileIsNotRead(int error) {
    return "файл не читається: " + systemError(error);
}

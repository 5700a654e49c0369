// quiz-check: tells a teacher what is wrong with a question file before a
// pupil meets it.
#include "check/checker.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kHelp =
    "Використання: quiz-check [ФАЙЛ]...\n"
    "Перевіряє файли з питаннями для тесту з фізики так, як їх прочитає програма,\n"
    "і повідомляє про кожну ваду з номером рядка: «помилка» — тест зламається\n"
    "або учень не зможе його закінчити; «попередження» — тест пройде, але оцінка\n"
    "чи вигляд будуть не такими, як ви задумали.\n"
    "Без ФАЙЛІВ перевіряє variant1.txt і variant2.txt у поточній теці.\n"
    "\n"
    "Код завершення: 0 — помилок немає (попередження можуть бути), 1 — є помилки,\n"
    "2 — файл не вдалося прочитати.\n";

} // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> files;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--help") == 0 || std::strcmp(argv[index], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        files.emplace_back(argv[index]);
    }
    if (files.empty())
        files = {"variant1.txt", "variant2.txt"};

    int status = 0;
    for (const std::string& file : files) {
        const FileReport report = CheckQuestionFile(file);
        for (const Finding& finding : report.findings)
            std::printf("%s\n", FormatFinding(file, finding).c_str());
        if (report.omittedFindings > 0)
            std::printf("%s: і ще %lld зауважень\n", file.c_str(),
                        static_cast<long long>(report.omittedFindings));
        if (report.unreadable) {
            status = 2;
            continue;
        }
        std::printf("%s\n", FormatSummary(file, report).c_str());
        if (report.HasErrors() && status == 0)
            status = 1;
    }
    return status;
}

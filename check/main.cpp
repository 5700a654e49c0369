// SPDX-License-Identifier: GPL-3.0-or-later
// quiz-check: tells a teacher what is wrong with a question file before a
// pupil meets it.
#include "check/checker.h"
#include "check/exit_status.h"
#include "check/terminal_text.h"
#include "check/window_width.h"
#include "quiz/variant_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns the command line into a run over question files and an exit status. parse sorts the
// arguments into Options, run answers for help or version or hands the files one by one to
// checkFile, and main maps exceptions and failed output to a status of their own. Reports go to
// stdout and troubles of the run itself to stderr, so the two can be redirected apart. The
// statuses are plain ints because run compares them and keeps the largest.
constexpr int kClean = static_cast<int>(ExitStatus::Clean);
constexpr int kUsageError = static_cast<int>(ExitStatus::UsageError);
constexpr int kCheckFailed = static_cast<int>(ExitStatus::CheckFailed);

constexpr const char* kHelp =
    "Використання: quiz-check [--preview] [--] [ФАЙЛ]...\n"
    "Перевіряє файли з питаннями для тесту з фізики самою програмою тесту і про\n"
    "кожну ваду каже в її рядку, що станеться з учнем і як її виправити:\n"
    "«помилка» — тест не можна закінчити, учень не прочитає питання або отримає\n"
    "менше балів, ніж написано питань, хоч відповідає правильно;\n"
    "«попередження» — тест пройде й оцінить так, як написано, але щось дивне.\n"
    "Підсумковий рядок для кожного файлу каже, скільки питань побачить учень і\n"
    "яку найбільшу оцінку дасть програма.\n"
    "Без ФАЙЛІВ перевіряє variant1.txt і variant2.txt у поточній теці.\n"
    "\n"
    "  --preview   показати тест так, як його побачить учень: питання за питанням,\n"
    "              з пронумерованими відповідями; правильну позначено «✓»\n"
    "  -h, --help  показати цю довідку\n"
    "  --version   показати версію\n"
    "  --          далі лише назви файлів, навіть ті, що починаються з «-»\n"
    "\n"
    "Код завершення:\n";

// The help, its exit statuses from their one table.
std::string help() {
    // kHelp ends with the heading of the exit codes, so the table's lines must follow it directly.
    std::string text = kHelp;
    for (const ExitStatusMeaning& each : kExitStatuses)
        text += "  " + std::to_string(static_cast<int>(each.status)) + " — " + each.meaning + "\n";
    return text;
}

struct Options {
    bool help = false;
    bool version = false;
    bool preview = false;
    std::vector<std::string> files;
};

// Returns the unknown option, or nothing when all are known.
std::string parse(int argc, char* argv[], Options& options) {
    // Set by "--" and not cleared again: in "-- --help" the second argument is a file name, and so
    // is a second "--".
    bool namesOnly = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // The length test stands before argument[0], which an empty argument does not have. It
        // also makes a lone "-" a file name.
        if (namesOnly || argument.size() < 2 || argument[0] != '-')
            options.files.emplace_back(argument);
        else if (argument == "--")
            namesOnly = true;
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--version")
            options.version = true;
        else if (argument == "--preview")
            options.preview = true;
        else
            return std::string(argument);
    }
    // Empty can stand for "all known", as an option that is returned has at least two characters.
    return {};
}

void print(const std::string& text) {
    // The length is passed along, so a zero byte does not end the text and "%" has no meaning in
    // it. A failed write is not noticed here: it stays in the stream's error flag, which main
    // reads at the end.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int statusOf(const FileReport& report) {
    return static_cast<int>(ExitStatusOf(report));
}

int checkFile(const std::string& file, bool preview, TextWidth* width) {
    FileReport report;
    if (preview) {
        // The preview fills report as it is built, so the status can be taken only after this
        // call. Findings and summary are already within its text and are not printed again.
        print(PreviewQuestionFile(file, report, width));
        return statusOf(report);
    }
    report = CheckQuestionFile(file, width);
    for (const Finding& finding : report.findings)
        print(FormatFinding(file, finding) + "\n");
    if (!report.unreadable)
        print(FormatSummary(file, report) + "\n");
    // Asked for outside the test above: an unreadable file gets no summary, but findings that were
    // left out are still mentioned.
    if (const std::string omitted = FormatOmitted(file, report); !omitted.empty())
        print(omitted + "\n");
    return statusOf(report);
}

int run(int argc, char* argv[]) {
    Options options;
    const std::string unknown = parse(argc, argv, options);
    // Comes before help and version, so "--help --bad" is a usage error although --help was
    // understood.
    if (!unknown.empty()) {
        std::fprintf(stderr,
                     "quiz-check: невідомий параметр %s\n"
                     "Використання: quiz-check [--preview] [--] [ФАЙЛ]...\n"
                     "Докладніше: quiz-check --help\n",
                     Quoted(unknown).c_str());
        return kUsageError;
    }
    if (options.help) {
        print(help());
        return kClean;
    }
    if (options.version) {
        print("quiz-check " QUIZ_VERSION "\n");
        return kClean;
    }
    if (options.files.empty())
        options.files.assign(kVariantFileNames.begin(), kVariantFileNames.end());
    // Whether a line fits is asked of the test window itself.
    const std::unique_ptr<WindowTextWidth> width = WindowTextWidth::Open(argv[0]);
    // The largest number wins, whatever the order of the files: after a 2, a file that ends in 1
    // leaves the status at 2.
    int status = kClean;
    for (const std::string& file : options.files)
        status = std::max(status, checkFile(file, options.preview, width.get()));
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    int status;
    try {
        // std::bad_alloc derives from std::exception, so its handler has to stand first or the
        // general one would take it.
        status = run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Pushes out what was already reported, so that on a shared terminal it comes before the
        // message on stderr.
        std::fflush(stdout);
        std::fputs("quiz-check: не вистачило пам'яті для перевірки\n", stderr);
        return kCheckFailed;
    } catch (const std::exception&) {
        std::fflush(stdout);
        std::fputs("quiz-check: перевірку не вдалося виконати через збій самої програми\n", stderr);
        return kCheckFailed;
    }
    // stdout is buffered, so a full disk may show up only at this flush; ferror adds a write that
    // failed earlier. Either one replaces the status of the check, as the teacher did not get the
    // whole report.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "quiz-check: не вдалося записати результат%s\n",
                     error == ENOSPC ? ": на пристрої немає місця" : "");
        return kCheckFailed;
    }
    return status;
}

#include "check/checker.h"

#include "quiz/failures.h"
#include "quiz/numbers.h"
#include "quiz/question_file.h"
#include "quiz/quiz_attempt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

// Beyond this many findings a file is broken enough; the rest is counted.
constexpr std::size_t kMostFindings = 1000;
// About as many letters as the answer group shows on one line, in the
// program's window font; the rest of a longer line is cut off on screen.
constexpr int64_t kShownLetters = 115;

class Findings {
public:
    explicit Findings(FileReport& report)
        : report_(report) {}
    void error(int64_t line, std::string message) { add(line, true, std::move(message)); }
    void warning(int64_t line, std::string message) { add(line, false, std::move(message)); }

private:
    void add(int64_t line, bool error, std::string message) {
        if (report_.findings.size() < kMostFindings)
            report_.findings.push_back({line, error, std::move(message)});
        else
            ++report_.omittedFindings;
    }
    FileReport& report_;
};

bool isValidUtf8(const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || at + length > bytes.size())
            return false;
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3F);
        }
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

// Whether the bytes read as the single-byte Cyrillic code page windows-1251,
// which leaves only 0x98 undefined, with at least one Cyrillic letter.
bool looksLikeWindows1251(const std::string& bytes) {
    bool cyrillic = false;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value == 0x98)
            return false;
        cyrillic = cyrillic || value >= 0xC0 || value == 0xA8 || value == 0xB8 || value == 0xAA ||
                   value == 0xBA || value == 0xAF || value == 0xBF || value == 0xB2 ||
                   value == 0xB3;
    }
    return cyrillic;
}

int64_t letterCount(const std::string& bytes) {
    return std::count_if(bytes.begin(), bytes.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
}

std::string quoted(const std::string& text) {
    return "«" + text + "»";
}

// Why a key text is not a number, in words a teacher understands.
std::string whyNotANumber(const std::string& key) {
    if (key.empty())
        return "після «*» немає номера правильної відповіді";
    if (key.find_first_not_of(" \t") == std::string::npos)
        return "після «*» стоять лише пробіли, а номера немає";
    const std::size_t last = key.find_last_not_of(" \t");
    if (last + 1 < key.size()) {
        try {
            StrToInt(key.substr(0, last + 1));
            return "після номера стоїть пробіл або табуляція — видаліть їх";
        } catch (const EConvertError&) {
        }
    }
    std::size_t at = key.find_first_not_of(" \t");
    if (key[at] == '+' || key[at] == '-')
        ++at;
    const std::size_t wrong = key.find_first_not_of("0123456789", at);
    if (wrong == std::string::npos)
        return "номер завеликий";
    const auto byte = static_cast<unsigned char>(key[wrong]);
    if (byte >= 0x80 || (byte >= 0x21 && byte < 0x7F)) {
        std::size_t length = 1;
        while (wrong + length < key.size() &&
               (static_cast<unsigned char>(key[wrong + length]) & 0xC0) == 0x80)
            ++length;
        return "знак " + quoted(key.substr(wrong, length)) + " не є цифрою";
    }
    return "у номері є невидимий знак (код " + std::to_string(byte) + ")";
}

// The bytes as such: where a line feed comes before a carriage return, and
// a Ctrl-Z with more after it. Numbers the lines as the reader does.
class ByteScan {
public:
    // Returns false when the file cannot be read.
    bool run(const std::string& name, Findings& findings) {
        std::FILE* file = std::fopen(name.c_str(), "rb");
        if (file == nullptr)
            return false;
        char block[64 * 1024];
        int64_t line = 1;
        char previous = 0;
        bool stopped = false;
        std::size_t count;
        while (!stopped && (count = std::fread(block, 1, sizeof block, file)) > 0) {
            for (std::size_t at = 0; at < count; ++at) {
                const char byte = block[at];
                if (byte == 26) {
                    const bool more = at + 1 < count || std::fgetc(file) != EOF;
                    if (more)
                        findings.error(
                            line, "знак Ctrl-Z (байт 26): програма не прочитає нічого, що стоїть "
                                  "після нього; видаліть цей знак");
                    stopped = true;
                    break;
                }
                if (byte == '\r') {
                    if (previous == '\n') {
                        findings.error(
                            line,
                            "рядок закінчується переведенням рядка і поверненням каретки (LF CR): "
                            "це два кінці рядка, і між ними виходить порожній рядок; збережіть "
                            "файл із кінцями рядків LF або CR LF");
                        if (lfCrLines_.size() < kMostFindings)
                            lfCrLines_.push_back(line);
                    }
                    ++line;
                } else if (byte == '\n' && previous != '\r') {
                    ++line;
                }
                previous = byte;
            }
        }
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        return !failed;
    }

    // An empty line that an LF CR has made, already reported.
    bool madeByLfCr(int64_t line) const {
        return std::find(lfCrLines_.begin(), lfCrLines_.end(), line) != lfCrLines_.end();
    }

private:
    std::vector<int64_t> lfCrLines_;
};

// The lines as the program's reader gives them, one question at a time.
class LineCheck {
public:
    LineCheck(const std::string& name, const ByteScan& bytes, Findings& findings,
              FileReport& report)
        : bytes_(bytes)
        , findings_(findings)
        , report_(report) {
        reader_.AssignFile(name);
        reader_.Reset();
        reader_.ReadLn(next_);
        haveNext_ = true;
    }

    // Reads on until question number index (0: the lines before the first
    // question) is complete; false when the file ended first.
    bool completeQuestion(int64_t index) {
        while (completed_ < index && haveNext_)
            step();
        return completed_ >= index;
    }
    void completeFile() {
        while (haveNext_)
            step();
    }

    // The question last completed: what the attempt scores it against, how
    // many answers it has, and whether it is the file's last.
    int32_t completedKey() const { return completedKey_; }
    int64_t completedAnswers() const { return completedAnswers_; }
    bool completedIsLast() const { return !haveNext_; }
    int64_t lines() const { return number_; }

private:
    void step() {
        std::string line = std::move(next_);
        ++number_;
        haveNext_ = !reader_.Eof();
        if (haveNext_)
            reader_.ReadLn(next_);
        checkLine(line);
        if (!haveNext_)
            completeBlock();
    }

    void checkLine(const std::string& line) {
        const int64_t number = number_;
        const bool last = !haveNext_;
        if (number == 1)
            checkFirstLine(line, last);
        if (!isValidUtf8(line)) {
            std::string message = "рядок не в кодуванні UTF-8 — літери покажуться неправильно";
            if (looksLikeWindows1251(line))
                message +=
                    "; схоже, файл збережено в кодуванні Windows-1251, перетворіть його так: "
                    "iconv -f WINDOWS-1251 -t UTF-8 старий.txt > новий.txt";
            findings_.warning(number, message);
        }
        const bool lastIsKey = !line.empty() && line[0] == '*';
        lastLineIsNoKey_ = last && !lastIsKey;
        if (lastLineIsNoKey_ && number > 1)
            findings_.error(number, "останній рядок файлу має бути ключем останнього питання: "
                                    "«*» і номер правильної відповіді після всіх відповідей");
        if (line.empty()) {
            if (!bytes_.madeByLfCr(number))
                findings_.error(number, "порожній рядок: на ньому тест зупиниться; видаліть його");
            return;
        }
        if (last) {
            // The program takes the last line as the last key, whatever it
            // begins with; one that is no key line is reported above.
            if (lastIsKey)
                readKey(line.substr(1), number);
            return;
        }
        switch (line[0]) {
        case '-':
            completeBlock();
            startBlock(line, number);
            break;
        case '*':
            readKey(line.substr(1), number);
            break;
        default:
            ++answers_;
            if (letterCount(line) > kShownLetters)
                findings_.warning(number, "відповідь довша за приблизно " +
                                              std::to_string(kShownLetters) +
                                              " знаків: на екрані її кінець буде обрізано");
        }
    }

    void checkFirstLine(const std::string& line, bool last) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0)
            findings_.error(1,
                            "файл починається з позначки порядку байтів (BOM): перше питання стане "
                            "відповіддю; збережіть файл у кодуванні «UTF-8 без BOM»");
        else if (line.empty() || line[0] != '-')
            findings_.error(1, "перший рядок має бути питанням: рядком, що починається знаком «-»");
        if (last)
            findings_.error(
                1, "у файлі лише один рядок, а потрібні щонайменше питання, відповідь і ключ");
    }

    void startBlock(const std::string& line, int64_t number) {
        ++block_;
        blockLine_ = number;
        answers_ = 0;
        keyLines_ = 0;
        keyLine_ = 0;
        keyKnown_ = false;
        if (line.size() == 1)
            findings_.warning(number, "порожній текст питання: учень побачить лише відповіді");
        else if (letterCount(line) - 1 > kShownLetters)
            findings_.warning(number, "питання довше за приблизно " +
                                          std::to_string(kShownLetters) +
                                          " знаків: на екрані його кінець буде обрізано");
    }

    void readKey(const std::string& key, int64_t number) {
        ++keyLines_;
        if (keyLines_ > 1)
            findings_.warning(number,
                              "ще один ключ у тому самому питанні: зараховується лише останній");
        keyLine_ = number;
        try {
            nvern_ = StrToInt(key);
            keyKnown_ = true;
        } catch (const EConvertError&) {
            keyKnown_ = false;
            findings_.error(number, "ключ " + quoted(key) +
                                        " не є номером відповіді: " + whyNotANumber(key));
        }
    }

    void completeBlock() {
        if (block_ > completed_) {
            const bool last = !haveNext_;
            if (block_ > 0) {
                if (answers_ == 0 && !last)
                    findings_.error(
                        blockLine_,
                        "питання без жодної відповіді: учень не зможе вибрати відповідь "
                        "і перейти далі; додайте відповіді");
                // A last line that is no key is reported as such already.
                if (keyLines_ == 0 && !(last && lastLineIsNoKey_))
                    findings_.warning(blockLine_,
                                      block_ == 1
                                          ? "у питанні немає ключа: воно не зарахується ніколи"
                                          : "у питанні немає ключа: його оцінять за ключем "
                                            "попереднього питання (" +
                                                std::to_string(nvern_) + ")");
                else if (keyKnown_ && answers_ > 0 && (nvern_ < 1 || nvern_ > answers_))
                    findings_.warning(keyLine_, "ключ " + std::to_string(nvern_) +
                                                    ", а відповідей у питанні " +
                                                    std::to_string(answers_) +
                                                    ": це питання не зарахується ніколи");
                report_.fewestAnswers =
                    report_.questions == 0 ? answers_ : std::min(report_.fewestAnswers, answers_);
                report_.mostAnswers = std::max(report_.mostAnswers, answers_);
                ++report_.questions;
            }
            completedKey_ = nvern_;
            completedAnswers_ = answers_;
            completed_ = block_;
        }
    }

    TQuestionFile reader_;
    const ByteScan& bytes_;
    Findings& findings_;
    FileReport& report_;
    std::string next_;
    bool haveNext_ = false;
    int64_t number_ = 0;
    int64_t block_ = 0; // 0 until the first question line
    int64_t completed_ = -1;
    int64_t blockLine_ = 0;
    int64_t answers_ = 0;
    int64_t keyLines_ = 0;
    int64_t keyLine_ = 0;
    bool keyKnown_ = false;
    bool lastLineIsNoKey_ = false;
    int32_t nvern_ = 0;
    int32_t completedKey_ = 0;
    int64_t completedAnswers_ = 0;
};

// A question view that picks, for each question, the answer its key names.
class KeyPickingView final : public TQuestionView {
public:
    explicit KeyPickingView(LineCheck& lines)
        : lines_(lines) {}

    void SetQuestionText(const std::string&) override { ++question_; }
    void AddAnswer(const std::string&) override {}
    void ClearAnswers() override {}
    int32_t PickedAnswer() override {
        lines_.completeQuestion(question_);
        const int32_t key = lines_.completedKey();
        if (key >= 1 && key <= lines_.completedAnswers())
            return key - 1;
        // At the end, nothing picked matches the key 0.
        return lines_.completedIsLast() && key == 0 ? -1 : 0;
    }
    void SetScoreLabel(const std::string& text) override { score_ = text; }
    void SetVariantChoiceEnabled(bool) override {}
    void SetAnswersEnabled(bool) override {}
    void SetNextEnabled(bool enabled) override { finished_ = !enabled; }

    bool finished() const { return finished_; }
    const std::string& score() const { return score_; }

private:
    LineCheck& lines_;
    int64_t question_ = 0;
    std::string score_;
    bool finished_ = false;
};

// The attempt opens only variant1.txt of its working directory: give it a
// folder of its own in which that name leads to the file.
class AttemptFolder {
public:
    explicit AttemptFolder(const std::string& name)
        : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quiz-check-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder_ = pattern;
        std::error_code error;
        std::filesystem::create_symlink(std::filesystem::absolute(name), folder_ / "variant1.txt",
                                        error);
        std::filesystem::current_path(folder_, error);
        ready_ = !error;
    }
    ~AttemptFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    bool ready() const { return ready_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
    bool ready_ = false;
};

} // namespace

bool FileReport::HasErrors() const {
    return unreadable ||
           std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.error; });
}

FileReport CheckQuestionFile(const std::string& name) {
    FileReport report;
    Findings findings(report);
    try {
        TQuestionFile probe;
        probe.AssignFile(name);
        probe.Reset();
    } catch (const EInOutError& failure) {
        report.unreadable = true;
        findings.error(0, std::string("файл не відкривається: ") + failure.what());
        return report;
    }
    ByteScan bytes;
    if (!bytes.run(name, findings)) {
        report.unreadable = true;
        findings.error(0, "файл не читається");
        return report;
    }
    try {
        LineCheck lines(name, bytes, findings, report);
        {
            AttemptFolder folder(name);
            KeyPickingView view(lines);
            TQuizAttempt attempt(view);
            if (folder.ready()) {
                try {
                    attempt.StartVariant(0);
                    // Every press with an answer picked reads a line: the test
                    // ends within as many presses as the file has lines.
                    for (int64_t presses = 0; !view.finished() && presses <= lines.lines() + 2;
                         ++presses)
                        attempt.NextQuestion();
                } catch (const Exception&) {
                    // The findings say why; no score can be given.
                }
            }
            if (view.finished()) {
                report.scoreKnown = true;
                report.highestScore = StrToInt(view.score());
            }
        }
        lines.completeFile();
    } catch (const EInOutError& failure) {
        report.unreadable = true;
        findings.error(0, std::string("файл не читається: ") + failure.what());
    }
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return report;
}

std::string FormatFinding(const std::string& name, const Finding& finding) {
    std::string text = name;
    if (finding.line > 0) {
        text += ':';
        text += std::to_string(finding.line);
    }
    text += finding.error ? ": помилка: " : ": попередження: ";
    text += finding.message;
    return text;
}

std::string FormatSummary(const std::string& name, const FileReport& report) {
    std::string text = name + ": питань: " + std::to_string(report.questions);
    if (report.questions > 0) {
        text += "; відповідей у питанні: ";
        text += report.fewestAnswers == report.mostAnswers
                    ? std::to_string(report.mostAnswers)
                    : "від " + std::to_string(report.fewestAnswers) + " до " +
                          std::to_string(report.mostAnswers);
    }
    text += "; найбільша можлива оцінка: ";
    text +=
        report.scoreKnown ? std::to_string(report.highestScore) : "невідома, бо тест обривається";
    return text;
}

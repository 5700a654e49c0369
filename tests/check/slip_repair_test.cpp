// SPDX-License-Identifier: GPL-3.0-or-later
// The slips teachers make, in the bytes their editors write: each gets its
// findings at the slip's line, of the kind its effect deserves; the advice,
// applied as written, leaves no error, and the program then shows the pupil
// the test the teacher meant.
#include "check/checker.h"
#include "check/file_check.h"
#include "quiz/failures.h"
#include "quiz/numbers.h"
#include "quiz/quiz_attempt.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A finding as its line, kind and a piece of its message, and whether its
// advice is an edit.
struct Expected {
    int64_t line;
    bool error;
    const char* says;
    bool fixable;
};

struct Slip {
    const char* name;
    std::string bytes; // the file as the editor saved it
    std::string meant; // the file the teacher meant, "\n" after each line
    std::vector<Expected> findings;
};

void PrintTo(const Slip& slip, std::ostream* stream) {
    *stream << slip.name;
}

// The variant a teacher writes by the guide: three questions.
const std::vector<std::string> kVariant = {
    "-Тіло за 2 с пройшло 10 м. Яка його швидкість?",
    "2 м/с",
    "5 м/с",
    "20 м/с",
    "*2",
    "-Що є одиницею швидкості в СІ?",
    "м/с",
    "км/год",
    "*1",
    "-Автомобіль їде зі швидкістю 72 км/год. Скільки це м/с?",
    "72 м/с",
    "20 м/с",
    "7,2 м/с",
    "*2",
};

// The lines joined, each followed by end.
std::string joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// The variant with line (counted from 1) replaced by replacement.
std::vector<std::string> with(std::size_t line, const std::vector<std::string>& replacement,
                              std::vector<std::string> lines = kVariant) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line - 1));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line - 1), replacement.begin(),
                 replacement.end());
    return lines;
}

// The variant's bytes in windows-1251, with CR LF, as Notepad of old saved it.
std::string inWindows1251() {
    std::string text;
    const std::string utf8 = joined(kVariant);
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            text += utf8[at] == '\n' ? "\r\n" : std::string(1, utf8[at]);
            ++at;
            continue;
        }
        const unsigned point =
            (lead & 0x1F) << 6 | (static_cast<unsigned char>(utf8[at + 1]) & 0x3F);
        at += 2;
        if (point >= 0x410 && point <= 0x44F)
            text += static_cast<char>(point - 0x410 + 0xC0);
        else if (point == 0x456)
            text += '\xB3'; // і
        else if (point == 0x406)
            text += '\xB2'; // І
        else if (point == 0x457)
            text += '\xBF'; // ї
        else if (point == 0x454)
            text += '\xBA'; // є
        else
            text += '?';
    }
    return text;
}

// The variant in UTF-16 with its mark and CR LF, as Notepad's "Юнікод".
std::string inUtf16() {
    std::string text = "\xFF\xFE";
    const std::string utf8 = joined(kVariant, "\r\n");
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        unsigned point = lead;
        std::size_t length = 1;
        if (lead >= 0xE0) {
            point = (lead & 0x0F) << 12 | (static_cast<unsigned char>(utf8[at + 1]) & 0x3F) << 6 |
                    (static_cast<unsigned char>(utf8[at + 2]) & 0x3F);
            length = 3;
        } else if (lead >= 0xC0) {
            point = (lead & 0x1F) << 6 | (static_cast<unsigned char>(utf8[at + 1]) & 0x3F);
            length = 2;
        }
        text += static_cast<char>(point & 0xFF);
        text += static_cast<char>(point >> 8);
        at += length;
    }
    return text;
}

// The lines of a file as an editor shows them: ended by CR LF, LF or CR,
// and the line end the file uses.
std::vector<std::string> editorLines(const std::string& bytes, std::string& end) {
    std::vector<std::string> lines;
    std::string line;
    end.clear();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\r' && bytes[at] != '\n') {
            line += bytes[at];
            continue;
        }
        const bool crLf = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
        if (end.empty())
            end = crLf ? "\r\n" : std::string(1, bytes[at]);
        at += crLf ? 1 : 0;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    if (end.empty())
        end = "\n";
    return lines;
}

// The file with the edit of each fixable finding made, as an editor makes
// it: the lines it replaces become its fixed lines. Of several at one line,
// the last one's, which is made on what the earlier ones left.
std::string repaired(const std::string& bytes, const std::vector<Finding>& findings) {
    std::string end;
    std::vector<std::string> lines = editorLines(bytes, end);
    // From the last line up, so that the line numbers above stay right.
    int64_t done = 0;
    for (auto finding = findings.rbegin(); finding != findings.rend(); ++finding) {
        if (!finding->fixable || finding->line == done)
            continue;
        done = finding->line;
        const auto from = lines.begin() + static_cast<std::ptrdiff_t>(finding->line - 1);
        auto at = lines.erase(from, from + static_cast<std::ptrdiff_t>(finding->replacedLines));
        lines.insert(at, finding->fixedLines.begin(), finding->fixedLines.end());
    }
    return joined(lines, end);
}

// A pupil who knows the physics, not the keys: on each question, the answer
// that the teacher meant as the right one (the question found by its text,
// else by its place), else the first; on through every error message.
class HonestPupil final : public TQuestionView {
public:
    explicit HonestPupil(const std::vector<Screen>& meant) {
        for (const Screen& screen : meant) {
            const std::string right =
                screen.keyedAnswer >= 0
                    ? screen.answers[static_cast<std::size_t>(screen.keyedAnswer)]
                    : std::string();
            byText_[screen.question] = right;
            byPlace_.push_back(right);
        }
    }

    void SetQuestionText(const std::string& text) override {
        question_ = text;
        ++place_;
    }
    void AddAnswer(const std::string& text) override { answers_.push_back(text); }
    void ClearAnswers() override { answers_.clear(); }
    int32_t PickedAnswer() override {
        const auto byText = byText_.find(question_);
        const std::size_t place = place_ == 0 ? 0 : place_ - 1;
        const std::string right = byText != byText_.end()   ? byText->second
                                  : place < byPlace_.size() ? byPlace_[place]
                                                            : std::string();
        for (std::size_t index = 0; index < answers_.size(); ++index)
            if (answers_[index] == right)
                return static_cast<int32_t>(index);
        return answers_.empty() ? -1 : 0;
    }
    void SetScoreLabel(const std::string& text) override { score_ = text; }
    void SetVariantChoiceEnabled(bool) override {}
    void SetAnswersEnabled(bool) override {}
    void SetNextEnabled(bool enabled) override { finished_ = !enabled; }

    bool finished() const { return finished_; }
    const std::string& score() const { return score_; }

private:
    std::map<std::string, std::string> byText_;
    std::vector<std::string> byPlace_;
    std::string question_;
    std::size_t place_ = 0;
    std::vector<std::string> answers_;
    std::string score_;
    bool finished_ = false;
};

// The honest pupil's score, or -1 when the test does not end for them.
int32_t honestScore(const std::string& name, const std::vector<Screen>& meant) {
    HonestPupil pupil(meant);
    TQuizAttempt attempt(pupil, name);
    try {
        attempt.StartVariant(0);
    } catch (const Exception&) {
    }
    for (int presses = 0; !pupil.finished() && presses < 1000; ++presses) {
        try {
            attempt.NextQuestion();
        } catch (const Exception&) {
        }
    }
    return pupil.finished() ? StrToInt(pupil.score()) : -1;
}

class SlipRepairTest : public testing::TestWithParam<Slip> {
protected:
    TemporaryWorkingDirectory directory;
};

std::string listed(const std::vector<Finding>& findings) {
    std::string all;
    for (const Finding& finding : findings)
        all += FormatFinding("q.txt", finding) + (finding.fixable ? " [fixable]\n" : "\n");
    return all;
}

void expectSameScreens(const std::vector<Screen>& shown, const std::vector<Screen>& meant) {
    ASSERT_EQ(shown.size(), meant.size());
    for (std::size_t index = 0; index < shown.size(); ++index) {
        EXPECT_EQ(shown[index].question, meant[index].question) << "screen " << index + 1;
        EXPECT_EQ(shown[index].answers, meant[index].answers) << "screen " << index + 1;
        EXPECT_EQ(shown[index].keyedAnswer, meant[index].keyedAnswer) << "screen " << index + 1;
    }
}

TEST_P(SlipRepairTest, FindsTheSlipAndItsAdviceRepairsIt) {
    const Slip& slip = GetParam();
    directory.write("q.txt", slip.bytes);
    const CheckedFile checked = CheckFile("q.txt", true);
    const std::vector<Finding>& findings = checked.report.findings;
    ASSERT_EQ(findings.size(), slip.findings.size()) << listed(findings);
    bool repairable = true;
    for (std::size_t index = 0; index < findings.size(); ++index) {
        const Expected& expected = slip.findings[index];
        EXPECT_EQ(findings[index].line, expected.line) << findings[index].message;
        EXPECT_EQ(findings[index].error, expected.error) << findings[index].message;
        EXPECT_NE(findings[index].message.find(expected.says), std::string::npos)
            << findings[index].message;
        EXPECT_EQ(findings[index].fixable, expected.fixable) << findings[index].message;
        repairable = repairable && (findings[index].fixable || !findings[index].error);
    }

    directory.write("meant.txt", slip.meant);
    const CheckedFile meant = CheckFile("meant.txt", true);
    ASSERT_TRUE(meant.report.findings.empty()) << listed(meant.report.findings);
    // The questions the teacher wrote are counted as a person reads them, in
    // all but a file of UTF-16 or a document, where nothing reads as meant.
    const bool noise = std::any_of(findings.begin(), findings.end(), [](const Finding& finding) {
        return finding.kind == FindingKind::Utf16 || finding.kind == FindingKind::Document;
    });
    if (!noise) {
        EXPECT_EQ(checked.report.questionsWritten, meant.report.questionsWritten);
    }
    // An error, and only an error, costs the honest pupil a point or the end.
    const int32_t honest = honestScore("q.txt", meant.screens);
    EXPECT_EQ(checked.report.HasErrors(), honest < meant.report.questionsWritten)
        << "honest score " << honest << "\n"
        << listed(findings);
    // The checker's own honest pupil, who reads the teacher's intent from the
    // file, gets what this one gets from the file the teacher meant.
    if (checked.report.honestScore) {
        EXPECT_EQ(*checked.report.honestScore, honest) << listed(findings);
    }
    if (findings.empty()) {
        expectSameScreens(checked.screens, meant.screens);
        return;
    }
    const bool anyFix = std::any_of(findings.begin(), findings.end(),
                                    [](const Finding& finding) { return finding.fixable; });
    if (!repairable || !anyFix)
        return; // the teacher saves the file anew, or a warning is left as it is
    const std::string fixed = repaired(slip.bytes, findings);
    directory.write("fixed.txt", fixed);
    const CheckedFile again = CheckFile("fixed.txt", true);
    EXPECT_FALSE(again.report.HasErrors()) << listed(again.report.findings) << fixed;
    expectSameScreens(again.screens, meant.screens);
    EXPECT_EQ(honestScore("fixed.txt", meant.screens), meant.report.questionsWritten);
    EXPECT_EQ(again.report.highestScore, again.report.questionsWritten);
    EXPECT_EQ(again.report.questions, meant.report.questions);
}

const std::string kMeant = joined(kVariant);
const std::string kBom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Editors, SlipRepairTest,
    testing::Values(
        // Notepad's "UTF-8 з BOM", with its CR LF: the first question becomes
        // an answer and its point is lost.
        Slip{"notepad_utf8_with_bom",
             kBom + joined(kVariant, "\r\n"),
             kMeant,
             {{1, true, "«UTF-8», не «UTF-8 з BOM»", true}}},
        // LibreOffice Writer's text export: a BOM, and the empty paragraph
        // that ends the document as an empty last line.
        Slip{"libreoffice_text_export",
             kBom + joined(kVariant) + "\n",
             kMeant,
             {{1, true, "BOM", true}, {15, true, "порожній рядок у кінці файлу", true}}},
        Slip{"notepad_utf8_crlf", joined(kVariant, "\r\n"), kMeant, {}},
        Slip{"windows_1251", inWindows1251(), kMeant, {{1, true, "Windows-1251", false}}},
        // Nothing else is said of a file that reads as nothing but noise.
        Slip{"notepad_unicode", inUtf16(), kMeant, {{1, true, "UTF-16", false}}},
        // What old editors write at the end: the test still runs to its end.
        Slip{"ctrl_z_and_line_end_at_the_end", joined(kVariant, "\r\n") + "\x1A\r\n", kMeant, {}},
        Slip{"ctrl_z_inside", joined(with(5, {"*2\x1A"})), kMeant, {{5, true, "Ctrl-Z", true}}},
        Slip{"empty_line_between_questions",
             joined(with(5, {"*2", ""}), "\r\n"),
             kMeant,
             {{6, true, "порожній рядок", true}}},
        // Documents saved in their own format and renamed to .txt: one
        // finding says what the file is, and nothing of the noise in it.
        Slip{"word_docx_renamed",
             "PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00\xDF\xA4\xD2lZ\x01\x00\x00 "
             "\x05\x00\x00\x13\x00\x08\x02[Content_Types].xml \xA2\x04\x02("s +
                 std::string("\x00\x1A\xFF\xFE\r\n\n-\x00\x00*x", 12) + "\r\n*",
             kMeant,
             {{0, true, "«Звичайний текст (.txt)»", false}}},
        Slip{"libreoffice_odt_renamed",
             "PK\x03\x04\x14\x00\x00\x08\x00\x00\x8B\x5C\x9AV^\xC6"
             "2\x0C'\x00\x00\x00'"
             "\x00\x00\x00\x08\x00\x00\x00mimetypeapplication/vnd.oasis.opendocument.text"s,
             kMeant,
             {{0, true, "LibreOffice (.odt)", false}}},
        Slip{"rtf_renamed",
             "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n"
             "\\pard -\\'d2\\'b3\\'eb\\'ee\\par\r\n2 \\'ec/\\'f1\\par\r\n*2\\par\r\n}\r\n",
             kMeant,
             {{0, true, "RTF", false}}},
        Slip{"word_97_doc_renamed",
             "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(504, '\0') + "-\xD2\xB3\xEB\xEE",
             kMeant,
             {{0, true, "Word 97–2003 (.doc)", false}}},
        Slip{"pdf_renamed",
             "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n",
             kMeant,
             {{0, true, "PDF", false}}},
        // A picture pasted as base64: the pupil sees the start of a line of
        // megabytes, and the test runs as written.
        Slip{"picture_pasted_as_base64",
             joined(with(5, {"*2", "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJ" +
                                       std::string(2 << 20, 'Q')})),
             kMeant,
             {{6, false, "рядок довжиною 2 МіБ", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Keys, SlipRepairTest,
    testing::Values(
        Slip{"key_with_a_dot", joined(with(5, {"*2."})), kMeant, {{5, true, "крапка", true}}},
        // StrToInt skips the blank: the key reads as 2.
        Slip{"key_with_a_space_after_the_star", joined(with(5, {"* 2"})), kMeant, {}},
        Slip{"key_with_a_space_after",
             joined(with(5, {"*2 "})),
             kMeant,
             {{5, true, "стоїть пробіл", true}}},
        Slip{"key_with_a_tab_after",
             joined(with(5, {"*2\t"})),
             kMeant,
             {{5, true, "стоїть табуляція", true}}},
        Slip{"key_with_a_bracket", joined(with(5, {"*2)"})), kMeant, {{5, true, "дужка", true}}},
        Slip{"key_as_a_cyrillic_letter",
             joined(with(9, {"*а"})),
             kMeant,
             {{9, true, "а → 1, б → 2", true}}},
        Slip{"key_as_a_capital_letter", joined(with(5, {"*Б"})), kMeant, {{5, true, "«*2»", true}}},
        Slip{"key_with_a_no_break_space",
             joined(with(5, {"*2\xC2\xA0"})),
             kMeant,
             {{5, true, "нерозривний пробіл (U+00A0)", true}}},
        Slip{"key_with_a_zero_width_space",
             joined(with(5, {"*\xE2\x80\x8B"
                             "2"})),
             kMeant,
             {{5, true, "пробіл нульової ширини (U+200B)", true}}},
        // The right answer marked with "*" instead of a key line.
        Slip{"answer_written_as_a_key",
             joined(with(3, {"*5 м/с", "20 м/с"}, with(4, {}, with(5, {})))),
             kMeant,
             {{3, true, "програма візьме його за ключ, а не за відповідь «5 м/с»", true}}},
        // As the first answer, its key line kept: the question is left with
        // no answers, and the test stops there.
        Slip{"first_answer_written_as_a_key_with_its_key_line",
             joined(with(11, {"*20 м/с", "72 м/с"}, with(12, {}, with(14, {"*1"})))),
             joined(with(11, {"20 м/с", "72 м/с"}, with(12, {}, with(14, {"*1"})))),
             {{11, true, "ключ: «*1» (на цьому питанні тест зупиниться)", true}}},
        Slip{"key_with_a_remark",
             joined(with(14, {"*2 (20 м/с)"})),
             kMeant,
             {{14, true, "«(20 м/с)»", true}}},
        Slip{"middle_key_with_a_dot_scores_more_than_the_questions",
             joined(with(9, {"*1."})),
             kMeant,
             {{9, true, "крапка", true}}},
        // Two right answers in one key: the program scores one answer per
        // question, and the fix keeps one number.
        Slip{"two_answers_with_a_comma",
             joined(with(5, {"*2,3"})),
             kMeant,
             {{5, true, "кілька номерів", true}}},
        Slip{"two_answers_with_and",
             joined(with(5, {"*2 і 3"})),
             kMeant,
             {{5, true, "залиште один номер: «*2»", true}}},
        Slip{"two_answers_with_ta",
             joined(with(14, {"*2 та 3"})),
             kMeant,
             {{14, true, "лише одну відповідь", true}}},
        Slip{"two_answers_with_a_space",
             joined(with(5, {"*2 3"})),
             kMeant,
             {{5, true, "розділіть питання на два", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Lines, SlipRepairTest,
    testing::Values(
        // The question's text joins the answers of the one before, and the
        // keys of both fall into one question.
        Slip{"forgotten_minus",
             joined(with(6, {"Що є одиницею швидкості в СІ?"})),
             kMeant,
             {{6, true, "забули знак «-»", true}}},
        Slip{"forgotten_minus_on_the_first_line",
             joined(with(1, {"Тіло за 2 с пройшло 10 м. Яка його швидкість?"})),
             kMeant,
             {{1, true, "забули знак «-»", true}}},
        Slip{"answer_beginning_with_a_hyphen",
             joined(with(3, {"-5 м/с"})),
             joined(with(3, {"−5 м/с"})),
             {{3, true, "знак мінус «−» (U+2212)", true}}},
        // The first question, whose right answer is not the first one.
        Slip{"access_key_mark",
             joined(with(1, {"-Тіло за 2 с пройшло 10 м & зупинилося. Яка його швидкість?"})),
             joined(with(1, {"-Тіло за 2 с пройшло 10 м && зупинилося. Яка його швидкість?"})),
             {{1, false, "«&&»", true}}},
        // A title before the first question: a screen more, every point kept.
        Slip{"title_line_before_the_first_question",
             "Варіант 1\n" + kMeant,
             kMeant,
             {{1, false, "перший рядок не питання", false}}},
        // Left to the teacher: which answer is the right one.
        Slip{"key_beyond_the_answers",
             joined(with(9, {"*3"})),
             kMeant,
             {{9, true, "ключ 3, а відповідей у питанні 2", false}}},
        Slip{"two_keys",
             joined(with(5, {"*2", "*3"})),
             kMeant,
             {{6, true, "у цьому питанні вже є ключ: діє лише останній", false}}},
        // Dashes pasted from Word, and a blank before the "-": the line is an
        // answer, and the fix puts the program's "-" in the dash's place.
        Slip{"en_dash_for_the_hyphen",
             joined(with(10, {"–Автомобіль їде зі швидкістю 72 км/год. Скільки це м/с?"})),
             kMeant,
             {{10, true, "тире «–» (U+2013)", true}}},
        Slip{"en_dash_on_the_first_line",
             joined(with(1, {"–Тіло за 2 с пройшло 10 м. Яка його швидкість?"})),
             kMeant,
             {{1, true, "тире «–» (U+2013)", true}}},
        Slip{"em_dash_for_the_hyphen",
             joined(with(6, {"— Що є одиницею швидкості в СІ?"})),
             kMeant,
             {{6, true, "«-Що є одиницею швидкості в СІ?»", true}}},
        Slip{"non_breaking_hyphen",
             joined(with(6, {"‑Що є одиницею швидкості в СІ?"})),
             kMeant,
             {{6, true, "U+2011", true}}},
        Slip{"space_before_the_hyphen",
             joined(with(6, {" -Що є одиницею швидкості в СІ?"})),
             kMeant,
             {{6, true, "«-», перед яким стоїть пробіл", true}}},
        // The minus sign, as the guide advises for "−5 м/с", stays an answer.
        Slip{"minus_sign_answer", joined(with(2, {"−2 м/с"})), joined(with(2, {"−2 м/с"})), {}},
        // An Enter inside the question: its end becomes answer 1, and the
        // key marks the answer before the meant one.
        Slip{"question_broken_over_two_lines",
             joined(with(1, {"-Тіло за 2 с пройшло 10 м.", "Яка його швидкість?"})),
             kMeant,
             {{1, true, "розірване на два рядки", true}}},
        Slip{"question_broken_over_two_lines_crlf",
             joined(with(6, {"-Що є одиницею", "швидкості в СІ?"}), "\r\n"),
             kMeant,
             {{6, true, "не ту відповідь", true}}},
        // Lines of spaces: blank to the pupil, and what they do.
        Slip{"spaces_between_questions",
             joined(with(5, {"*2", "   "})),
             kMeant,
             {{6, false, "рядок з самих пробілів", true}}},
        Slip{"spaces_among_the_answers",
             joined(with(2, {" \t ", "2 м/с"})),
             kMeant,
             {{2, true, "зсунуться на один", true}}},
        Slip{"spaces_as_the_last_line",
             joined(kVariant) + "  \n",
             kMeant,
             {{15, true, "тест не закінчиться", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

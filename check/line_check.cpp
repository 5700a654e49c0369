// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/line_check.h"

#include "check/access_key_marks.h"
#include "check/key_text.h"
#include "check/terminal_text.h"
#include "check/utf8.h"
#include "quiz/failures.h"
#include "quiz/line_kind.h"
#include "quiz/numbers.h"
#include "quiz/question_file.h"
#include "quiz/quiz_attempt.h"

#include <algorithm>

namespace {

// An answer that is a number with its unit is no longer than this.
constexpr std::size_t kLongestNumberAnswer = 40;
// Of a text cut by the window, this much of what is lost is quoted.
constexpr std::size_t kQuotedLostLetters = 30;

const std::string kByteOrderMark = "\xEF\xBB\xBF";
// The marks that begin a question line and a key line.
const std::string kQuestion(1, kQuestionMark);
const std::string kKey(1, kKeyMark);
const std::string kMinusSign = "−"; // U+2212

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

bool isAsciiDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

std::string numberFrom1To(int64_t answers) {
    return answers == 1 ? "напишіть «*1»" : "напишіть номер від 1 до " + std::to_string(answers);
}

} // namespace

LineCheck::LineCheck(const ByteScan& bytes, Findings& findings, FileReport& report,
                     TextWidth& width, std::vector<int64_t>* questionLines)
    : bytes_(bytes)
    , findings_(findings)
    , report_(report)
    , width_(width)
    , questionLines_(questionLines) {}

void LineCheck::run(const std::string& name) {
    TQuestionFile reader;
    reader.AssignFile(name);
    reader.Reset();
    std::string line, next;
    reader.ReadLn(next);
    bool haveNext = !bytes_.empty();
    while (haveNext) {
        std::swap(line, next);
        haveNext = !reader.Eof();
        if (haveNext)
            reader.ReadLn(next);
        else
            next.clear();
        ++number_;
        if (questionLines_ != nullptr) {
            // Where the program begins a new question: at its question lines,
            // and at the first line whatever it is.
            const bool questionLine = haveNext && KindOfLine(line) == LineKind::Question;
            if (questionLine || number_ == 1)
                questionLines_->push_back(number_);
        }
        checkLine(line, !haveNext, next);
    }
    if (lastTextLine_ == 0) {
        if (number_ > 0)
            findings_.error(1, "у файлі немає нічого, крім порожніх рядків; напишіть питання, "
                               "відповіді й ключі");
        return;
    }
    reportEmptyLines(true);
    if (inBlock_)
        completeBlock(true);
    if (number_ == 1)
        findings_.error(1, "у файлі лише один рядок, а потрібні щонайменше питання, відповідь і "
                           "ключ, кожне в своєму рядку");
    else if (lastTextKind_ != Kind::Key && lastTextLine_ != bytes_.cutByCtrlZ())
        findings_.error(lastTextLine_,
                        "останній рядок файлу має бути ключем останнього питання: «*» і номер "
                        "правильної відповіді після всіх відповідей; без нього тест не "
                        "закінчиться");
    reportEncoding();
}

void LineCheck::checkLine(std::string& line, bool last, const std::string& next) {
    if (number_ == 1 && bytes_.startsWithByteOrderMark()) {
        line.erase(0, kByteOrderMark.size());
        findings_.error(1,
                        "файл починається з позначки порядку байтів (BOM): програма покаже перше "
                        "питання як відповідь, і бал за нього учень не отримає; збережіть файл у "
                        "кодуванні UTF-8 без BOM (у Блокноті — «UTF-8», не «UTF-8 з BOM»)",
                        Lines{line});
    }
    if (line.empty()) {
        if (emptyCount_++ == 0)
            emptyFrom_ = number_;
        return;
    }
    reportEmptyLines(false);
    checkEncoding(line);
    lastTextLine_ = number_;
    const LineKind kind = KindOfLine(line);
    if (number_ == 1 && kind != LineKind::Question) {
        // Answers follow it: the first question, without its "-".
        const LineKind nextKind = KindOfLine(next);
        if (!last && kind == LineKind::Answer &&
            (nextKind == LineKind::Answer || nextKind == LineKind::Key)) {
            findings_.error(1,
                            "перший рядок схожий на питання, у якого забули знак «-»: програма "
                            "покаже його як відповідь під написом «Питання», і бал за перше "
                            "питання учень не отримає; допишіть «-» на початку рядка: " +
                                Quoted(kQuestion + line),
                            Lines{kQuestion + line});
            startBlock(line, false);
            previous_ = lastTextKind_ = Kind::Question;
            return;
        }
        findings_.warning(1, "перший рядок не питання: учень побачить його як відповідь під "
                             "написом «Питання», окремим екраном перед першим питанням; "
                             "видаліть цей рядок або допишіть «-» на його початку");
    }
    if (last) {
        // The program takes the last line as the last key, whatever it begins
        // with; one that is no key line is reported at the end.
        lastTextKind_ = kind == LineKind::Key ? Kind::Key : Kind::Answer;
        if (kind == LineKind::Key)
            readKey(line);
        else if (kind == LineKind::Answer && inBlock_)
            answer(line);
        return;
    }
    switch (kind) {
    case LineKind::Question:
        if (isAnswerWithMinus(line)) {
            // Its kind depends on whether answers follow it in the question.
            minusAnswers_.push_back({number_, line, 0});
            previous_ = Kind::Answer;
            ++answers_;
            checkText(line, false);
            break;
        }
        if (inBlock_)
            completeBlock(false);
        startBlock(line.substr(1), true);
        previous_ = Kind::Question;
        break;
    case LineKind::Key:
        // An answer marked with "*" is read on as the answer it is.
        previous_ = readKey(line) ? Kind::Key : Kind::Answer;
        break;
    case LineKind::Answer:
    case LineKind::Empty:
        answer(line);
        previous_ = Kind::Answer;
        break;
    }
    lastTextKind_ = previous_;
}

void LineCheck::answer(const std::string& line) {
    if (inBlock_ && previous_ == Kind::Key && afterKey_.line == 0)
        afterKey_ = {number_, line, answers_, keys_};
    ++answers_;
    if (!minusAnswers_.empty())
        ++minusAnswers_.back().answersAfter;
    checkText(line, false);
}

bool LineCheck::isAnswerWithMinus(const std::string& line) const {
    // A short number after the "-", right after another answer of the
    // question: "-5 м/с", "-0,5". A question that begins with a number is
    // longer, or asks.
    if (!inBlock_ || previous_ != Kind::Answer || line.size() < 2 || line.back() == '?' ||
        LetterCount(line) > kLongestNumberAnswer)
        return false;
    std::size_t at = 1;
    if (line[at] == ',' || line[at] == '.')
        ++at;
    return at < line.size() && isAsciiDigit(line[at]);
}

void LineCheck::checkEncoding(const std::string& line) {
    const bool utf8 = IsUtf8(line);
    if (utf8) {
        anyUtf8Letter_ = anyUtf8Letter_ || std::any_of(line.begin(), line.end(), [](char byte) {
                             return static_cast<unsigned char>(byte) >= 0x80;
                         });
        return;
    }
    if (linesNotUtf8_++ == 0)
        firstNotUtf8_ = number_;
    allLookLikeWindows1251_ = allLookLikeWindows1251_ && looksLikeWindows1251(line);
}

void LineCheck::reportEncoding() {
    if (linesNotUtf8_ == 0)
        return;
    if (allLookLikeWindows1251_ && !anyUtf8Letter_) {
        findings_.error(firstNotUtf8_,
                        "файл збережено не в кодуванні UTF-8, а, схоже, у Windows-1251: учень "
                        "побачить замість українських літер знаки «�»; збережіть файл у "
                        "кодуванні UTF-8 (у Блокноті — «UTF-8», не «UTF-8 з BOM»; або: iconv -f "
                        "WINDOWS-1251 -t UTF-8 старий.txt > новий.txt)");
        return;
    }
    std::string message = "рядок не в кодуванні UTF-8: деякі знаки покажуться в програмі як «�»";
    if (linesNotUtf8_ > 1)
        message += " (так само ще рядків: " + std::to_string(linesNotUtf8_ - 1) + ")";
    findings_.warning(firstNotUtf8_, message + "; збережіть файл у кодуванні UTF-8");
}

void LineCheck::reportEmptyLines(bool atTheEnd) {
    if (emptyCount_ == 0)
        return;
    // LF CR line ends make these lines; they are reported as such.
    if (!bytes_.lfCrLineEnds()) {
        for (int64_t line = emptyFrom_; line < emptyFrom_ + emptyCount_; ++line)
            if (atTheEnd)
                findings_.error(line,
                                "порожній рядок у кінці файлу: через нього тест не закінчиться "
                                "і учень не побачить оцінки; видаліть цей рядок",
                                Lines{});
            else
                findings_.error(line,
                                std::string("порожній рядок: на ньому тест зупиниться з "
                                            "повідомленням «") +
                                    kEmptyLineMessage + "»; видаліть цей рядок",
                                Lines{});
    }
    emptyCount_ = 0;
}

void LineCheck::checkText(const std::string& text, bool question) {
    if (HasAccessKeyMark(text)) {
        const std::string line = question ? kQuestion + text : text;
        findings_.warning(number_,
                          "знак «&» програма не покаже, а наступну літеру підкреслить («AT&T» "
                          "стане «ATT»); щоб показати «&», напишіть «&&»",
                          Lines{WithAccessKeyMarksDoubled(line)});
    }
    // A line that is not UTF-8 changes with its encoding: its width then.
    if (!IsUtf8(text))
        return;
    const std::string shown = WithoutAccessKeyMarks(text);
    const std::size_t letters = LetterCount(shown);
    const std::size_t kept = width_.ShownLetters(text, question);
    if (kept >= letters)
        return;
    const std::size_t from = OffsetOfLetter(shown, kept);
    findings_.warning(number_, std::string(question ? "питання задовге" : "відповідь задовга") +
                                   " для вікна: учень не побачить кінця, від " +
                                   Quoted(shown.substr(from), kQuotedLostLetters) + "; скоротіть " +
                                   (question ? "питання" : "відповідь"));
}

void LineCheck::startBlock(const std::string& text, bool withMinus) {
    inBlock_ = true;
    blockLine_ = number_;
    answers_ = 0;
    keys_ = Keys{};
    keys_.previous = nvern_;
    afterKey_ = AfterKey{};
    if (withMinus && text.empty())
        findings_.error(number_, "порожній текст питання: учень побачить лише відповіді, без "
                                 "питання; напишіть питання після «-»");
    else
        checkText(text, true);
}

bool LineCheck::readKey(const std::string& line) {
    // A key, answers, then another key: the first of those answers is a
    // question without its "-".
    if (afterKey_.line != 0 && answers_ > afterKey_.answersBefore + 1)
        splitAtForgottenMinus();
    afterKey_ = AfterKey{};
    reportMarkedAnswer(true);
    const std::string key = line.substr(1);
    const bool another = keys_.lines++ > 0;
    const Keys before = keys_;
    keys_.line = number_;
    try {
        const int32_t number = StrToInt(key);
        // A key like that of the marked answer before it stays: that fix
        // leaves it as the question's key.
        const bool sameAsMarked = before.marked && number == before.number;
        if (!sameAsMarked && another && before.known && number == before.number)
            findings_.warning(number_,
                              "у цьому питанні вже є ключ: діє лише останній; цей такий самий, "
                              "тож видаліть його",
                              Lines{});
        else if (!sameAsMarked && another && before.known)
            findings_.error(number_, "у цьому питанні вже є ключ: діє лише останній (" +
                                         std::to_string(number) + ", а не " +
                                         std::to_string(before.number) +
                                         "); залиште один ключ з номером правильної відповіді");
        keys_.number = nvern_ = number;
        keys_.known = true;
        keys_.marked = false;
        return true;
    } catch (const EConvertError&) {
    }
    const KeyAdvice advice = AdviseOnKey(key, answers_ + 1);
    if (advice.markedAnswer)
        marked_ = {number_, key, advice.message, kKey + *advice.fixedKey};
    else
        findings_.error(number_, advice.message,
                        advice.fixedKey ? std::optional<Lines>(Lines{kKey + *advice.fixedKey})
                                        : std::nullopt);
    keys_.marked = advice.markedAnswer;
    // Read on as the teacher meant it.
    if (advice.markedAnswer)
        ++answers_;
    keys_.known = advice.fixedKey.has_value();
    if (keys_.known)
        keys_.number = nvern_ = StrToInt(*advice.fixedKey);
    return !advice.markedAnswer;
}

void LineCheck::reportMarkedAnswer(bool keyFollows) {
    if (marked_.line == 0)
        return;
    // With its question's key line after it, the "*" goes and nothing more.
    findings_.error(marked_.line, marked_.message,
                    keyFollows ? Lines{marked_.text} : Lines{marked_.text, marked_.key});
    marked_ = MarkedAnswer{};
}

void LineCheck::splitAtForgottenMinus() {
    const AfterKey question = afterKey_;
    findings_.error(question.line,
                    "рядок схожий на питання, у якого забули знак «-»: програма покаже його й "
                    "відповіді після нього як ще відповіді попереднього питання, діятиме лише "
                    "ключ цього питання, а саме питання учень не побачить; допишіть «-» на "
                    "початку рядка: " +
                        Quoted(kQuestion + question.text),
                    Lines{kQuestion + question.text});
    // The question before it ends there, with the answers and keys it had.
    const int64_t answersAfter = answers_ - question.answersBefore - 1;
    std::vector<MinusAnswer> later;
    for (auto at = minusAnswers_.begin(); at != minusAnswers_.end();)
        if (at->line > question.line) {
            later.push_back(*at);
            at = minusAnswers_.erase(at);
        } else {
            ++at;
        }
    answers_ = question.answersBefore;
    keys_ = question.keys;
    completeBlock(false);
    const int64_t line = number_;
    number_ = question.line;
    inBlock_ = true;
    blockLine_ = question.line;
    keys_ = Keys{};
    keys_.previous = nvern_;
    number_ = line;
    answers_ = answersAfter;
    minusAnswers_ = std::move(later);
}

void LineCheck::reportMinusAnswers(bool last) {
    for (std::size_t index = 0; index < minusAnswers_.size(); ++index) {
        const MinusAnswer& answer = minusAnswers_[index];
        std::string message = "рядок починається дефісом, тому програма візьме його за нове "
                              "питання, а не за відповідь " +
                              Quoted(answer.text) +
                              ": учень побачить зайве питання, у цьому питанні цієї відповіді не "
                              "буде, а ключ діятиме вже в новому";
        // Without answers after it, the question it makes cannot be left.
        if (answer.answersAfter == 0 && !(last && index + 1 == minusAnswers_.size()))
            message += "; у новому питанні не буде жодної відповіді, тож учень не зможе перейти "
                       "далі";
        const std::string fixed = kMinusSign + answer.text.substr(1);
        message += "; щоб відповідь починалася мінусом, напишіть замість дефіса знак мінус «−» "
                   "(U+2212): " +
                   Quoted(fixed);
        findings_.error(answer.line, message, Lines{fixed});
    }
    minusAnswers_.clear();
}

void LineCheck::completeBlock(bool last) {
    inBlock_ = false;
    reportMarkedAnswer(false);
    reportMinusAnswers(last);
    ++report_.questionsWritten;
    if (answers_ == 0) {
        if (last)
            findings_.error(blockLine_, "останнє питання без жодної відповіді: учень не зможе "
                                        "нічого вибрати, і бал за це питання не нарахується; "
                                        "додайте відповіді");
        else
            findings_.error(blockLine_, "питання без жодної відповіді: учень не зможе вибрати "
                                        "відповідь і перейти далі; додайте відповіді");
    } else if (keys_.lines == 0 && !(last && lastTextKind_ != Kind::Key)) {
        findings_.error(blockLine_,
                        report_.questionsWritten == 1
                            ? "у питанні немає ключа: бал за це питання не нарахується ніколи; "
                              "додайте рядок «*» з номером правильної відповіді"
                            : "у питанні немає ключа: його оцінять за ключем попереднього питання "
                              "(" +
                                  std::to_string(keys_.previous) +
                                  "), тож бал дасть не та відповідь; додайте рядок «*» з номером "
                                  "правильної відповіді");
    } else if (keys_.known && (keys_.number < 1 || keys_.number > answers_)) {
        if (last && keys_.number == 0)
            findings_.error(keys_.line, "ключ 0: бал за це питання учень отримає, лише якщо не "
                                        "вибере жодної відповіді; " +
                                            numberFrom1To(answers_));
        else
            findings_.error(keys_.line, "ключ " + std::to_string(keys_.number) +
                                            ", а відповідей у питанні " + std::to_string(answers_) +
                                            ": бал за це питання не нарахується ніколи; " +
                                            numberFrom1To(answers_));
    }
}

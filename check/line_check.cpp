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
// Of a text cut by the window, this much of what is lost is kept.
constexpr std::size_t kKeptLostLetters = 31;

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
            findings_.error(FindingKind::OnlyEmptyLines, 1);
        return;
    }
    reportEmptyLines(true);
    if (inBlock_)
        completeBlock(true);
    if (number_ == 1)
        findings_.error(FindingKind::OneLine, 1);
    else if (lastTextKind_ != Kind::Key && lastTextLine_ != bytes_.cutByCtrlZ())
        findings_.error(FindingKind::LastLineNotKey, lastTextLine_);
    reportEncoding();
}

void LineCheck::checkLine(std::string& line, bool last, const std::string& next) {
    if (number_ == 1 && bytes_.startsWithByteOrderMark()) {
        line.erase(0, kByteOrderMark.size());
        Findings::fixedBy(findings_.error(FindingKind::ByteOrderMark, 1), Lines{line});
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
            Finding& finding = findings_.error(FindingKind::FirstLineMinusForgotten, 1);
            finding.corrected = kQuestion + line;
            Findings::fixedBy(finding, Lines{finding.corrected});
            startBlock(line, false);
            previous_ = lastTextKind_ = Kind::Question;
            return;
        }
        findings_.warning(FindingKind::FirstLineNotQuestion, 1);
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
    return at < line.size() && IsAsciiDigit(line[at]);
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
        findings_.error(FindingKind::Windows1251, firstNotUtf8_);
        return;
    }
    findings_.warning(FindingKind::NotUtf8, firstNotUtf8_).number = linesNotUtf8_ - 1;
}

void LineCheck::reportEmptyLines(bool atTheEnd) {
    if (emptyCount_ == 0)
        return;
    // LF CR line ends make these lines; they are reported as such.
    if (!bytes_.lfCrLineEnds()) {
        for (int64_t line = emptyFrom_; line < emptyFrom_ + emptyCount_; ++line)
            Findings::fixedBy(
                findings_.error(atTheEnd ? FindingKind::EmptyLineAtTheEnd : FindingKind::EmptyLine,
                                line),
                Lines{});
    }
    emptyCount_ = 0;
}

void LineCheck::checkText(const std::string& text, bool question) {
    if (HasAccessKeyMark(text)) {
        const std::string line = question ? kQuestion + text : text;
        Findings::fixedBy(findings_.warning(FindingKind::AccessKeyMark, number_),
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
    Finding& finding = findings_.warning(FindingKind::TooLongForWindow, number_);
    finding.found = shown.substr(from, OffsetOfLetter(shown.substr(from), kKeptLostLetters));
    finding.number = question ? 1 : 0;
}

void LineCheck::startBlock(const std::string& text, bool withMinus) {
    inBlock_ = true;
    blockLine_ = number_;
    answers_ = 0;
    keys_ = Keys{};
    keys_.previous = nvern_;
    afterKey_ = AfterKey{};
    if (withMinus && text.empty())
        findings_.error(FindingKind::EmptyQuestionText, number_);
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
            Findings::fixedBy(findings_.warning(FindingKind::SameKeyAgain, number_), Lines{});
        else if (!sameAsMarked && another && before.known) {
            Finding& finding = findings_.error(FindingKind::AnotherKey, number_);
            finding.number = number;
            finding.otherNumber = before.number;
        }
        keys_.number = nvern_ = number;
        keys_.known = true;
        keys_.marked = false;
        return true;
    } catch (const EConvertError&) {
    }
    const KeyAdvice advice = AdviseOnKey(key, answers_ + 1);
    if (advice.markedAnswer) {
        marked_ = {number_, key, kKey + *advice.fixedKey, *advice.fixedKey};
    } else {
        Finding& finding = findings_.error(advice.kind, number_);
        finding.found = advice.found;
        finding.detail = advice.detail;
        finding.keyTooLong = advice.keyTooLong;
        if (advice.fixedKey) {
            finding.corrected = *advice.fixedKey;
            Findings::fixedBy(finding, Lines{kKey + *advice.fixedKey});
        }
    }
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
    Finding& finding = findings_.error(FindingKind::KeyMarkedAnswer, marked_.line);
    finding.found = marked_.text;
    finding.corrected = marked_.number;
    Findings::fixedBy(finding, keyFollows ? Lines{marked_.text} : Lines{marked_.text, marked_.key});
    marked_ = MarkedAnswer{};
}

void LineCheck::splitAtForgottenMinus() {
    const AfterKey question = afterKey_;
    Finding& finding = findings_.error(FindingKind::MinusForgotten, question.line);
    finding.corrected = kQuestion + question.text;
    Findings::fixedBy(finding, Lines{finding.corrected});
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
        Finding& finding = findings_.error(FindingKind::AnswerWithHyphen, answer.line);
        finding.found = answer.text;
        // Without answers after it, the question it makes cannot be left.
        finding.number =
            answer.answersAfter == 0 && !(last && index + 1 == minusAnswers_.size()) ? 1 : 0;
        finding.corrected = kMinusSign + answer.text.substr(1);
        Findings::fixedBy(finding, Lines{finding.corrected});
    }
    minusAnswers_.clear();
}

void LineCheck::completeBlock(bool last) {
    inBlock_ = false;
    reportMarkedAnswer(false);
    reportMinusAnswers(last);
    ++report_.questionsWritten;
    if (answers_ == 0) {
        findings_.error(FindingKind::QuestionWithoutAnswers, blockLine_).number = last ? 1 : 0;
    } else if (keys_.lines == 0 && !(last && lastTextKind_ != Kind::Key)) {
        Finding& finding = findings_.error(FindingKind::QuestionWithoutKey, blockLine_);
        finding.number = report_.questionsWritten == 1 ? 1 : 0;
        finding.otherNumber = keys_.previous;
    } else if (keys_.known && (keys_.number < 1 || keys_.number > answers_)) {
        if (last && keys_.number == 0) {
            findings_.error(FindingKind::KeyZeroAtTheEnd, keys_.line).number = answers_;
        } else {
            Finding& finding = findings_.error(FindingKind::KeyBeyondAnswers, keys_.line);
            finding.number = keys_.number;
            finding.otherNumber = answers_;
        }
    }
}

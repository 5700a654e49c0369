// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/line_check.h"

#include "check/key_text.h"
#include "check/terminal_text.h"
#include "check/utf8.h"
#include "quiz/failures.h"
#include "quiz/numbers.h"

#include <algorithm>

namespace {

// An answer that is a number with its unit is no longer than this.
constexpr std::size_t kLongestNumberAnswer = 40;

const std::string kByteOrderMark = "\xEF\xBB\xBF";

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

// A single "&", which the window takes as the mark of an access key.
bool hasAccessKeyMark(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '&')
            continue;
        if (at + 1 < text.size() && text[at + 1] == '&')
            ++at;
        else
            return true;
    }
    return false;
}

} // namespace

LineCheck::LineCheck(const ByteScan& bytes, Findings& findings, FileReport& report,
                     std::vector<int64_t>* questionLines)
    : bytes_(bytes)
    , findings_(findings)
    , report_(report)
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
        ++number_;
        if (questionLines_ != nullptr) {
            // Where the program begins a new question: at its question lines,
            // and at the first line whatever it is.
            const bool questionLine = haveNext && !line.empty() && line[0] == '-';
            if (questionLine || number_ == 1)
                questionLines_->push_back(number_);
        }
        checkLine(line, !haveNext);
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
    else if (lastTextKind_ != Kind::Key && lastTextLine_ != 0 &&
             lastTextLine_ != bytes_.cutByCtrlZ())
        findings_.error(lastTextLine_,
                        "останній рядок файлу має бути ключем останнього питання: «*» і номер "
                        "правильної відповіді після всіх відповідей; без нього тест не "
                        "закінчиться");
    reportEncoding();
}

void LineCheck::checkLine(std::string& line, bool last) {
    if (number_ == 1 && bytes_.startsWithByteOrderMark()) {
        findings_.warning(1, "файл починається з позначки порядку байтів (BOM): програма покаже "
                             "перше питання як відповідь; збережіть файл у кодуванні «UTF-8 без "
                             "BOM»");
        line.erase(0, kByteOrderMark.size());
    }
    if (line.empty()) {
        if (emptyCount_++ == 0)
            emptyFrom_ = number_;
        return;
    }
    reportEmptyLines(false);
    checkEncoding(line);
    if (number_ == 1 && line[0] != '-')
        findings_.warning(1, "перший рядок має бути питанням, що починається знаком «-»: без "
                             "нього рядки до першого питання стануть відповідями під написом "
                             "«Питання»");
    lastTextLine_ = number_;
    if (last) {
        // The program takes the last line as the last key, whatever it begins
        // with; one that is no key line is reported at the end.
        lastTextKind_ = line[0] == '*' ? Kind::Key : Kind::Answer;
        if (line[0] == '*')
            readKey(line.substr(1));
        else if (line[0] != '-' && inBlock_)
            ++answers_;
        return;
    }
    switch (line[0]) {
    case '-':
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
        startBlock(line);
        previous_ = Kind::Question;
        break;
    case '*':
        readKey(line.substr(1));
        previous_ = Kind::Key;
        break;
    default:
        ++answers_;
        if (!minusAnswers_.empty())
            ++minusAnswers_.back().answersAfter;
        checkText(line, false);
        previous_ = Kind::Answer;
    }
    lastTextKind_ = previous_;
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
                        "файл збережено не в кодуванні UTF-8, а, схоже, у Windows-1251: у "
                        "програмі українські літери покажуться знаками «�»; збережіть файл у "
                        "кодуванні UTF-8 (наприклад: iconv -f WINDOWS-1251 -t UTF-8 старий.txt "
                        "> новий.txt)");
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
        if (atTheEnd)
            findings_.error(emptyFrom_,
                            emptyCount_ == 1
                                ? "порожній рядок у кінці файлу: через нього тест не "
                                  "закінчиться і учень не побачить оцінки; видаліть його"
                                : "порожні рядки в кінці файлу: через них тест не закінчиться і "
                                  "учень не побачить оцінки; видаліть їх");
        else
            for (int64_t line = emptyFrom_; line < emptyFrom_ + emptyCount_; ++line)
                findings_.error(line, "порожній рядок: на ньому тест зупиниться з повідомленням "
                                      "«Empty line in question file»; видаліть цей рядок");
    }
    emptyCount_ = 0;
}

void LineCheck::checkText(const std::string& text, bool question) {
    if (hasAccessKeyMark(text))
        findings_.warning(number_, "знак «&» програма не покаже, а наступну літеру підкреслить "
                                   "(«AT&T» стане «ATT»); щоб показати «&», напишіть «&&»");
    if (LetterCount(text) > kShownLetters)
        findings_.warning(number_, std::string(question ? "питання довше" : "відповідь довша") +
                                       " за приблизно " + std::to_string(kShownLetters) +
                                       " знаків: у вікні кінець рядка буде обрізано");
}

void LineCheck::startBlock(const std::string& line) {
    inBlock_ = true;
    blockLine_ = number_;
    answers_ = 0;
    keyLines_ = 0;
    keyLine_ = 0;
    keyKnown_ = false;
    if (line.size() == 1)
        findings_.warning(number_, "порожній текст питання: учень побачить лише відповіді; "
                                   "напишіть питання після «-»");
    else
        checkText(line.substr(1), true);
}

void LineCheck::readKey(const std::string& key) {
    ++keyLines_;
    if (keyLines_ > 1)
        findings_.warning(number_, "ще один ключ у тому самому питанні: зараховується лише "
                                   "останній; залиште один");
    keyLine_ = number_;
    try {
        nvern_ = StrToInt(key);
        keyKnown_ = true;
    } catch (const EConvertError&) {
        keyKnown_ = false;
        findings_.error(number_, "ключ " + Quoted(key) +
                                     " не є номером відповіді: " + WhyKeyIsNotANumber(key));
    }
}

void LineCheck::reportMinusAnswers(bool last) {
    for (std::size_t index = 0; index < minusAnswers_.size(); ++index) {
        const MinusAnswer& answer = minusAnswers_[index];
        std::string message = "рядок починається знаком «-», тому програма візьме його за нове "
                              "питання, а не за відповідь " +
                              Quoted(answer.text);
        // Without answers after it, the question it makes cannot be left.
        const bool blocks =
            answer.answersAfter == 0 && !(last && index + 1 == minusAnswers_.size());
        if (blocks)
            message += ", і в цьому питанні не буде жодної відповіді: учень не зможе перейти далі";
        message += "; щоб відповідь починалася мінусом, напишіть замість дефіса знак мінус «−» "
                   "(U+2212): " +
                   Quoted("−" + answer.text.substr(1));
        if (blocks)
            findings_.error(answer.line, message);
        else
            findings_.warning(answer.line, message);
    }
    minusAnswers_.clear();
}

void LineCheck::completeBlock(bool last) {
    inBlock_ = false;
    reportMinusAnswers(last);
    if (answers_ == 0) {
        if (last)
            findings_.warning(blockLine_, "останнє питання без жодної відповіді: учень не зможе "
                                          "нічого вибрати; додайте відповіді");
        else
            findings_.error(blockLine_, "питання без жодної відповіді: учень не зможе вибрати "
                                        "відповідь і перейти далі; додайте відповіді");
    } else if (keyLines_ == 0 && !(last && lastTextKind_ != Kind::Key)) {
        findings_.warning(blockLine_, report_.questions == 0
                                          ? "у питанні немає ключа: воно не зарахується ніколи; "
                                            "додайте рядок «*» з номером правильної відповіді"
                                          : "у питанні немає ключа: його оцінять за ключем "
                                            "попереднього питання (" +
                                                std::to_string(nvern_) +
                                                "); додайте рядок «*» з номером правильної "
                                                "відповіді");
    } else if (keyKnown_ && (nvern_ < 1 || nvern_ > answers_)) {
        if (last && nvern_ == 0)
            findings_.warning(keyLine_, "ключ 0: питання зарахується, лише якщо учень не "
                                        "вибере жодної відповіді; напишіть номер від 1 до " +
                                            std::to_string(answers_));
        else
            findings_.warning(keyLine_, "ключ " + std::to_string(nvern_) +
                                            ", а відповідей у питанні " + std::to_string(answers_) +
                                            ": це питання не зарахується ніколи; напишіть номер "
                                            "від 1 до " +
                                            std::to_string(answers_));
    }
    report_.fewestAnswers =
        report_.questions == 0 ? answers_ : std::min(report_.fewestAnswers, answers_);
    report_.mostAnswers = std::max(report_.mostAnswers, answers_);
    ++report_.questions;
}

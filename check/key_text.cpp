// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/key_text.h"

#include "check/terminal_text.h"
#include "check/utf8.h"
#include "quiz/failures.h"
#include "quiz/numbers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool isNumber(const std::string& text) {
    try {
        StrToInt(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Characters that a teacher does not see in an editor, with their names.
struct Invisible {
    const char* bytes;
    const char* name;
};
constexpr std::array<Invisible, 7> kInvisibles{{
    {"\xC2\xA0", "нерозривний пробіл (U+00A0)"},
    {"\xE2\x80\x8B", "пробіл нульової ширини (U+200B)"},
    {"\xE2\x80\x8C", "роз'єднувач нульової ширини (U+200C)"},
    {"\xE2\x80\x8D", "з'єднувач нульової ширини (U+200D)"},
    {"\xE2\x81\xA0", "з'єднувач слів (U+2060)"},
    {"\xE2\x80\xAF", "вузький нерозривний пробіл (U+202F)"},
    {"\xEF\xBB\xBF", "позначка порядку байтів (U+FEFF)"},
}};

// The key without its invisible characters and control bytes (tabs stay:
// StrToInt skips them in front), and the name of the first one removed.
std::string withoutInvisibles(const std::string& key, std::string& firstName) {
    std::string kept;
    for (std::size_t at = 0; at < key.size();) {
        bool removed = false;
        for (const Invisible& invisible : kInvisibles) {
            const std::string bytes = invisible.bytes;
            if (key.compare(at, bytes.size(), bytes) == 0) {
                if (firstName.empty())
                    firstName = invisible.name;
                at += bytes.size();
                removed = true;
                break;
            }
        }
        if (removed)
            continue;
        const auto byte = static_cast<unsigned char>(key[at]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            if (firstName.empty())
                firstName = "керівний знак (код " + std::to_string(byte) + ")";
            ++at;
            continue;
        }
        kept += key[at++];
    }
    return kept;
}

// Whether text is a sign that a teacher may put after a number.
bool isSignAfterNumber(const std::string& text) {
    return text == "." || text == "," || text == ")" || text == ":";
}

// Whether what follows the first number of a key holds only more numbers of
// answers (from 1 to answers), with the blanks, signs and words that join
// numbers: "1,3", "2 і 3". "0,5" and "1,5 м/с" are no answer numbers.
bool isMoreNumbers(const std::string& rest, int64_t answers) {
    static const char* const kJoins[] = {"і", "та", "и", "або", "and", "or"};
    bool any = false;
    for (std::size_t at = 0; at < rest.size();) {
        if (IsAsciiDigit(rest[at])) {
            int64_t number = 0;
            for (; at < rest.size() && IsAsciiDigit(rest[at]) && number <= answers; ++at)
                number = number * 10 + (rest[at] - '0');
            if (number < 1 || number > answers)
                return false;
            any = true;
            continue;
        }
        if (std::string_view(" \t,;/&+").find(rest[at]) != std::string_view::npos) {
            ++at;
            continue;
        }
        bool joined = false;
        for (const char* join : kJoins) {
            const std::string_view word = join;
            if (rest.compare(at, word.size(), word) == 0) {
                at += word.size();
                joined = true;
                break;
            }
        }
        if (!joined)
            return false;
    }
    return any;
}

// The answer number of a key written as the letter of an answer: а → 1,
// б → 2 … (the letters of Ukrainian tests) or a → 1, b → 2 …; 0 for none.
int letterNumber(const std::string& letter) {
    static const char* const kCyrillic[][2] = {{"а", "А"}, {"б", "Б"}, {"в", "В"},
                                               {"г", "Г"}, {"д", "Д"}, {"е", "Е"}};
    for (std::size_t index = 0; index < std::size(kCyrillic); ++index)
        if (letter == kCyrillic[index][0] || letter == kCyrillic[index][1])
            return static_cast<int>(index) + 1;
    if (letter.size() == 1 &&
        ((letter[0] >= 'a' && letter[0] <= 'f') || (letter[0] >= 'A' && letter[0] <= 'F')))
        return (letter[0] | 0x20) - 'a' + 1;
    return 0;
}

// The first letter of text and what follows it.
std::string firstLetter(const std::string& text) {
    const std::size_t length = text.empty() ? 0 : Utf8SequenceLength(text, 0);
    return text.substr(0, length == 0 ? 1 : length);
}

std::string trimmedFront(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

KeyAdvice AdviseOnKey(const std::string& key, int64_t answerNumber) {
    KeyAdvice advice;
    advice.found = key;
    if (key.empty()) {
        advice.kind = FindingKind::KeyEmpty;
        return advice;
    }
    if (key.find_first_not_of(" \t") == std::string::npos) {
        advice.kind = FindingKind::KeyOnlyBlanks;
        return advice;
    }

    std::string invisibleName;
    const std::string visible = withoutInvisibles(key, invisibleName);
    if (!invisibleName.empty() && isNumber(visible)) {
        advice.kind = FindingKind::KeyInvisibleCharacter;
        advice.detail = invisibleName;
        advice.fixedKey = visible;
        return advice;
    }

    advice.keyTooLong = key.size() > kLongestNumberText;
    const std::string front = trimmedFront(key);
    const std::size_t signs = front[0] == '+' || front[0] == '-' ? 1 : 0;
    if (signs == front.size()) {
        advice.kind = FindingKind::KeySignWithoutDigits;
        advice.found = front;
        advice.keyTooLong = false;
        return advice;
    }
    const std::size_t digitsEnd = front.find_first_not_of("0123456789", signs);
    if (digitsEnd == std::string::npos) {
        advice.kind = FindingKind::KeyNumberTooBig;
        advice.found = front;
        return advice;
    }

    // The longest front of the key that is a number and is not followed by
    // another digit, and what follows it.
    std::size_t numberLength = std::min(key.size(), kLongestNumberText);
    while (numberLength > 0 &&
           (IsAsciiDigit(key[numberLength]) || !isNumber(key.substr(0, numberLength))))
        --numberLength;
    const std::string number = key.substr(0, numberLength);
    const std::string rest = key.substr(numberLength);
    if (numberLength > 0) {
        advice.fixedKey = trimmedFront(number);
        const std::string after = trimmedFront(rest);
        if (after.empty()) {
            advice.kind = FindingKind::KeyBlanksAfterNumber;
            advice.detail = rest;
            return advice;
        }
        advice.detail = after;
        if (isSignAfterNumber(after)) {
            advice.kind = FindingKind::KeySignAfterNumber;
            return advice;
        }
        const int64_t answers = answerNumber - 1;
        if (const int32_t first = StrToInt(number);
            first >= 1 && first <= answers && isMoreNumbers(rest, answers)) {
            advice.kind = FindingKind::KeyTwoNumbers;
            return advice;
        }
        // A letter right after the digits is a slip of the keyboard; a
        // bracket opens a remark.
        if (firstLetter(after).size() == after.size() && after == rest) {
            advice.kind = FindingKind::KeyLetterAfterNumber;
            return advice;
        }
        if (after[0] == '(') {
            advice.kind = FindingKind::KeyRemarkAfterNumber;
            return advice;
        }
        // A number with its unit: an answer, which the teacher marked as the
        // right one with the "*".
        advice.kind = FindingKind::KeyMarkedAnswer;
        advice.detail.clear();
        advice.keyTooLong = false;
        advice.fixedKey = std::to_string(answerNumber);
        advice.markedAnswer = true;
        return advice;
    }

    const std::string letter = firstLetter(front.substr(signs));
    const std::string afterLetter = front.substr(signs + letter.size());
    if (const int numberOfLetter = letterNumber(letter);
        signs == 0 && numberOfLetter > 0 &&
        (afterLetter.empty() || afterLetter == ")" || afterLetter == ".")) {
        advice.kind = FindingKind::KeyLetter;
        advice.found = front;
        advice.keyTooLong = false;
        advice.fixedKey = std::to_string(numberOfLetter);
        return advice;
    }
    advice.kind = FindingKind::KeyNotNumber;
    advice.detail = letter;
    return advice;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/key_text.h"

#include "check/terminal_text.h"
#include "check/utf8.h"
#include "quiz/failures.h"
#include "quiz/numbers.h"

#include <array>

namespace {

// What a key that is not a number does in the test.
constexpr const char* kWhatItDoes = "програма не прочитає номер і покаже учневі повідомлення про "
                                    "помилку";

bool isAsciiDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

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

// The blanks after a number, in words, with the pronoun of the fix.
std::string blanksInWords(const std::string& blanks, const char*& them) {
    const bool tabs = blanks.find('\t') != std::string::npos;
    const bool spaces = blanks.find(' ') != std::string::npos;
    if (tabs && spaces) {
        them = "їх";
        return "пробіли й табуляції";
    }
    if (blanks.size() > 1) {
        them = "їх";
        return tabs ? "табуляції" : "пробіли";
    }
    them = tabs ? "її" : "його";
    return tabs ? "табуляція" : "пробіл";
}

// The name of a sign that a teacher may put after a number, or nothing.
const char* signAfterNumber(const std::string& text) {
    if (text == ".")
        return "крапка";
    if (text == ",")
        return "кома";
    if (text == ")")
        return "дужка";
    if (text == ":")
        return "двокрапка";
    return nullptr;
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
    const std::string consequence = std::string(": ") + kWhatItDoes;
    if (key.empty())
        return {"після «*» немає номера правильної відповіді" + consequence + "; допишіть номер",
                std::nullopt};
    if (key.find_first_not_of(" \t") == std::string::npos)
        return {"після «*» стоять лише пробіли, а номера немає" + consequence + "; напишіть номер",
                std::nullopt};

    std::string invisibleName;
    const std::string visible = withoutInvisibles(key, invisibleName);
    if (!invisibleName.empty() && isNumber(visible))
        return {"у ключі є невидимий знак — " + invisibleName + consequence +
                    "; видаліть цей знак: «*" + visible + "»",
                visible};

    const std::string tooLong =
        key.size() > kLongestNumberText
            ? "ключ довший за " + std::to_string(kLongestNumberText) + " байтів, тож "
            : "";
    const std::string front = trimmedFront(key);
    const std::size_t signs = front[0] == '+' || front[0] == '-' ? 1 : 0;
    if (signs == front.size())
        return {"після знака " + Quoted(front) + " немає цифр" + consequence + "; напишіть номер",
                std::nullopt};
    const std::size_t digitsEnd = front.find_first_not_of("0123456789", signs);
    if (digitsEnd == std::string::npos)
        return {tooLong + "номер у ключі " + Quoted(front) + " завеликий" + consequence +
                    "; напишіть номер правильної відповіді",
                std::nullopt};

    // The longest front of the key that is a number and is not followed by
    // another digit, and what follows it.
    std::size_t numberLength = std::min(key.size(), kLongestNumberText);
    while (numberLength > 0 &&
           (isAsciiDigit(key[numberLength]) || !isNumber(key.substr(0, numberLength))))
        --numberLength;
    const std::string number = key.substr(0, numberLength);
    const std::string rest = key.substr(numberLength);
    if (numberLength > 0) {
        const std::string fixed = trimmedFront(number);
        if (rest.find_first_not_of(" \t") == std::string::npos) {
            const char* them = nullptr;
            const std::string blanks = blanksInWords(rest, them);
            return {tooLong + "після номера в ключі стоїть " + blanks + consequence +
                        "; видаліть " + them + ": «*" + fixed + "»",
                    fixed};
        }
        const std::string after = trimmedFront(rest);
        if (const char* sign = signAfterNumber(after))
            return {tooLong + "після номера в ключі стоїть " + sign + consequence +
                        "; залиште лише номер: «*" + fixed + "»",
                    fixed};
        // A letter right after the digits is a slip of the keyboard; a
        // bracket opens a remark.
        const bool oneLetter = firstLetter(after).size() == after.size() && after == rest;
        if (oneLetter)
            return {tooLong + "після номера в ключі стоїть ще " + Quoted(after) + consequence +
                        "; залиште лише номер: «*" + fixed + "»",
                    fixed};
        if (after[0] == '(')
            return {tooLong + "після номера в ключі стоїть ще " + Quoted(after) + consequence +
                        "; рядок, що починається зірочкою, — це завжди ключ, тож залиште в ньому "
                        "лише номер: «*" +
                        fixed +
                        "» (а якщо це сама відповідь, приберіть «*» і напишіть її номер окремим "
                        "рядком-ключем)",
                    fixed};
        // A number with its unit: an answer, which the teacher marked as the
        // right one with the "*".
        KeyAdvice advice{"рядок починається зірочкою, тому програма візьме його за ключ, а не "
                         "за відповідь " +
                             Quoted(key) +
                             ": номера в ньому вона не прочитає і покаже учневі повідомлення про "
                             "помилку; якщо це правильна "
                             "відповідь, приберіть «*» і дайте питанню ключ: «*" +
                             std::to_string(answerNumber) + "»",
                         std::to_string(answerNumber)};
        advice.markedAnswer = true;
        return advice;
    }

    const std::string letter = firstLetter(front.substr(signs));
    const std::string afterLetter = front.substr(signs + letter.size());
    if (const int numberOfLetter = letterNumber(letter);
        signs == 0 && numberOfLetter > 0 &&
        (afterLetter.empty() || afterLetter == ")" || afterLetter == ".")) {
        const std::string fixed = std::to_string(numberOfLetter);
        return {"ключ " + Quoted(front) +
                    " — літера, а програма чекає номер відповіді і покаже учневі повідомлення "
                    "про помилку; напишіть номер відповіді (а → 1, б → 2, в → 3 …): «*" +
                    fixed + "»",
                fixed};
    }
    return {tooLong + "ключ " + Quoted(key) + " не є номером відповіді: знак " + Quoted(letter) +
                " не є цифрою, і " + kWhatItDoes + "; напишіть номер правильної відповіді",
            std::nullopt};
}

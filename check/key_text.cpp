// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/key_text.h"

#include "check/terminal_text.h"
#include "quiz/failures.h"
#include "quiz/numbers.h"

namespace {

// StrToInt refuses a longer text whatever it holds.
constexpr std::size_t kLongestKeyText = 255;

bool isNumber(const std::string& text) {
    try {
        StrToInt(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

} // namespace

std::string WhyKeyIsNotANumber(const std::string& key) {
    if (key.empty())
        return "після «*» немає номера правильної відповіді; допишіть його";
    const std::size_t first = key.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "після «*» стоять лише пробіли, а номера немає; напишіть номер";
    if (key.size() > kLongestKeyText)
        return "ключ довший за " + std::to_string(kLongestKeyText) +
               " знаків; залиште в ньому лише номер";
    const std::size_t last = key.find_last_not_of(" \t");
    if (last + 1 < key.size() && isNumber(key.substr(0, last + 1)))
        return "після номера стоїть пробіл або табуляція — видаліть їх";
    std::size_t at = first;
    if (key[at] == '+' || key[at] == '-')
        ++at;
    if (at == key.size())
        return "після знака " + Quoted(key.substr(first)) + " немає цифр; напишіть номер";
    const std::size_t wrong = key.find_first_not_of("0123456789", at);
    if (wrong == std::string::npos)
        return "номер завеликий";
    const auto byte = static_cast<unsigned char>(key[wrong]);
    if (byte >= 0x80 || (byte >= 0x21 && byte < 0x7F)) {
        std::size_t length = 1;
        while (wrong + length < key.size() &&
               (static_cast<unsigned char>(key[wrong + length]) & 0xC0) == 0x80)
            ++length;
        return "знак " + Quoted(key.substr(wrong, length)) +
               " не є цифрою; залиште в ключі лише номер";
    }
    return "у номері є невидимий знак (код " + std::to_string(byte) + "); видаліть його";
}

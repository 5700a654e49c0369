// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/finding_messages.h"

#include "check/terminal_text.h"
#include "quiz/line_kind.h"
#include "quiz/numbers.h"

#include <cerrno>

namespace {

// Of a text cut by the window, this much of what is lost is quoted.
constexpr std::size_t kQuotedLostLetters = 30;

// What a key that is not a number does in the test.
const std::string kWhatAKeyDoes = "програма не прочитає номер і покаже учневі повідомлення про "
                                  "помилку";
// Built from kWhatAKeyDoes, so it must stay below it: strings at namespace scope in one source
// file are initialised in the order they are defined. The leading ": " lets a key sentence append
// it straight after naming the slip, with no punctuation of its own.
const std::string kConsequence = ": " + kWhatAKeyDoes;
// Starts in lower case and has no full stop, because it is appended after "; " as the last clause
// of a sentence.
const std::string kSaveAsUtf8 = "збережіть файл у кодуванні UTF-8 (у Блокноті — «UTF-8», не "
                                "«UTF-8 з BOM»)";

// Turns an errno value into a clause that follows "файл не відкривається: " or "файл не читається:
// ", hence the lower case and no full stop. Errors that call for the same advice share a case.
std::string systemError(int64_t error) {
    switch (error) {
    case ENOENT:
        return "такого файлу немає; перевірте назву і теку";
    case ENOTDIR:
        return "частина шляху до файлу — не тека";
    case EACCES:
    case EPERM:
        return "немає дозволу читати цей файл або відкривати його теку";
    case ENAMETOOLONG:
        return "назва файлу задовга";
    case ELOOP:
        return "у шляху до файлу забагато символьних посилань";
    case EMFILE:
    case ENFILE:
        return "система не дає відкрити ще один файл";
    // A failed read also ends here when the reader gave its own disk error code, since readError
    // in checker.cpp turns that code into EIO before storing it in the finding.
    case EIO:
        return "помилка введення-виведення: диск не віддає файл";
    case ENOMEM:
        return "не вистачило пам'яті";
    default:
        // The number is kept so that an error without words of its own can still be looked up: 28
        // gives "системна помилка 28".
        return "системна помилка " + std::to_string(error);
    }
}

// Number holds an OpenFailure that CheckFile stored as an integer, so it is cast back here. What
// otherNumber means depends on it: an errno for SystemError, the reader's code for ReaderCode, and
// nothing in the other cases, which do not read it.
std::string whyNotOpen(const Finding& finding) {
    switch (static_cast<OpenFailure>(finding.number)) {
    case OpenFailure::SystemError:
        return "файл не відкривається: " + systemError(finding.otherNumber);
    case OpenFailure::Folder:
        return "це тека, а не файл; назвіть файл з питаннями в ній";
    case OpenFailure::NotRegularFile:
        return "це не звичайний файл (пристрій, канал чи сокет); програма такого не відкриє";
    case OpenFailure::KernelFile:
        return "це файл ядра системи (з /proc чи /sys), а не файл з питаннями; програма такого не "
               "відкриє";
    case OpenFailure::ReaderCode:
        return "файл не відкривається (код " + std::to_string(finding.otherNumber) + ")";
    }
    // Reached only when number matches no enumerator. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point at a new OpenFailure without a sentence.
    return {};
}

// Only the name of the format varies by kind; the consequence and the advice are common to the
// four. PDF gets one more remark at the end, about copying the text over.
std::string document(const Finding& finding) {
    const char* what = "";
    switch (static_cast<DocumentKind>(finding.number)) {
    case DocumentKind::Zip:
        what = "документ Word (.docx) чи LibreOffice (.odt)";
        break;
    case DocumentKind::Rtf:
        what = "документ RTF (.rtf)";
        break;
    case DocumentKind::OldWord:
        what = "документ Word 97–2003 (.doc)";
        break;
    case DocumentKind::Pdf:
        what = "документ PDF";
        break;
    }
    // The explicit std::string makes the first + join text, as two character pointers cannot be
    // added. The conditional at the end needs its parentheses, because + binds tighter than both
    // == and ?:.
    return std::string("це не текстовий файл, а ") + what +
           ", якому дали назву з «.txt»: програма покаже учневі з нього лише безладні знаки; "
           "відкрийте документ у Word чи LibreOffice Writer і збережіть його через «Зберегти "
           "як» → «Звичайний текст (.txt)», у кодуванні UTF-8" +
           (static_cast<DocumentKind>(finding.number) == DocumentKind::Pdf
                ? " (з PDF скопіюйте текст у такий документ)"
                : "");
}

// Each sentence is the shared start plus what the program takes the line for. The start ends in
// "за ", so every continuation has to begin with a noun phrase that fits after it.
std::string blankEffect(const Finding& finding) {
    const std::string start = "рядок з самих пробілів: учень його не побачить, але програма "
                              "візьме його за ";
    switch (static_cast<BlankEffect>(finding.number)) {
    case BlankEffect::EmptyAnswer:
        return start + "відповідь без тексту, і учень побачить у питанні порожню відповідь; "
                       "видаліть цей рядок";
    // For example, with the answers "Львів", a line of spaces and "Київ" under the key *2, the
    // blank line counts as answer 2 and "Київ" becomes 3, so the key marks the blank.
    case BlankEffect::ShiftedAnswers:
        return start + "відповідь без тексту, тож номери відповідей після нього зсунуться на "
                       "один, і ключ позначить не ту відповідь, яку ви задумали; видаліть цей "
                       "рядок";
    case BlankEffect::FirstScreen:
        return start + "відповідь під написом «Питання», окремим екраном без тексту перед першим "
                       "питанням; видаліть цей рядок";
    // This is the one effect whose words already say that the test does not end. saysTheTestStops
    // singles it out for that reason, so the two have to change together.
    case BlankEffect::LastKey:
        return start + "останній ключ, а номера в ньому немає, тож тест не закінчиться і учень не "
                       "побачить оцінки; видаліть цей рядок";
    }
    return {};
}

// The blanks after a number, in words, with the pronoun of the fix.
std::string blanksInWords(const std::string& blanks, const char*& them) {
    // Returns the noun and sets them to the pronoun that agrees with it, on every path. A space
    // gives "пробіл" and "його", a tab "табуляція" and "її", two spaces "пробіли" and "їх", a
    // space with a tab "пробіли й табуляції" and "їх".
    const bool tabs = blanks.find('\t') != std::string::npos;
    const bool spaces = blanks.find(' ') != std::string::npos;
    if (tabs && spaces) {
        them = "їх";
        return "пробіли й табуляції";
    }
    // Only one kind of blank is left at this point, so a length above one byte means several of
    // the same and calls for the plural.
    if (blanks.size() > 1) {
        them = "їх";
        return tabs ? "табуляції" : "пробіли";
    }
    them = tabs ? "її" : "його";
    return tabs ? "табуляція" : "пробіл";
}

// The name of a sign that a teacher may put after a number.
const char* signName(const std::string& sign) {
    // Compares the whole text, so the sign must come alone. Anything other than these three is
    // called a colon, which means that a further sign needs its own test above the last return.
    if (sign == ".")
        return "крапка";
    if (sign == ",")
        return "кома";
    if (sign == ")")
        return "дужка";
    return "двокрапка";
}

// A single answer leaves no range to choose from, so the key is spelled out as «*1»; four answers
// give "напишіть номер від 1 до 4". Expects at least one answer.
std::string numberFrom1To(int64_t answers) {
    return answers == 1 ? "напишіть «*1»" : "напишіть номер від 1 до " + std::to_string(answers);
}

// Words the kinds about a key text that is not a number; sentenceOf passes on whatever it has no
// case for. The kinds whose right number is known end with the key to write, the others ask the
// teacher for a number.
std::string keyMessage(const Finding& finding) {
    // Empty unless the key is over the length limit. It ends in "тож ", so it can stand only
    // before a clause that reads as its result. The kinds that leave it out, such as KeyEmpty or
    // KeyLetter, never mention the length.
    const std::string tooLong =
        finding.keyTooLong
            ? "ключ довший за " + std::to_string(kLongestNumberText) + " байтів, тож "
            : "";
    // The whole key line as it should be typed: corrected "3" gives «*3». It is built for every
    // kind, also where corrected is empty, so a case may use it only if its kind fills corrected.
    const std::string fixed = "«*" + finding.corrected + "»";
    switch (finding.kind) {
    case FindingKind::KeyEmpty:
        return "після «*» немає номера правильної відповіді" + kConsequence + "; допишіть номер";
    case FindingKind::KeyOnlyBlanks:
        return "після «*» стоять лише пробіли, а номера немає" + kConsequence + "; напишіть номер";
    case FindingKind::KeyInvisibleCharacter:
        return "у ключі є невидимий знак — " + finding.detail + kConsequence +
               "; видаліть цей знак: " + fixed;
    case FindingKind::KeySignWithoutDigits:
        return "після знака " + Quoted(finding.found) + " немає цифр" + kConsequence +
               "; напишіть номер";
    case FindingKind::KeyNumberTooBig:
        return tooLong + "номер у ключі " + Quoted(finding.found) + " завеликий" + kConsequence +
               "; напишіть номер правильної відповіді";
    // The braces are required: without them the later case labels would jump past the
    // initialisation of these two variables, which C++ does not allow.
    case FindingKind::KeyBlanksAfterNumber: {
        const char* them = nullptr;
        // Called in a statement of its own because it also sets them. Inside the return expression
        // the pronoun could be read before it was set, as the order in which operands are
        // evaluated is not fixed.
        const std::string blanks = blanksInWords(finding.detail, them);
        return tooLong + "після номера в ключі стоїть " + blanks + kConsequence + "; видаліть " +
               them + ": " + fixed;
    }
    case FindingKind::KeySignAfterNumber:
        return tooLong + "після номера в ключі стоїть " + signName(finding.detail) + kConsequence +
               "; залиште лише номер: " + fixed;
    case FindingKind::KeyLetterAfterNumber:
        return tooLong + "після номера в ключі стоїть ще " + Quoted(finding.detail) + kConsequence +
               "; залиште лише номер: " + fixed;
    case FindingKind::KeyRemarkAfterNumber:
        // Such a line can be meant in two ways, as a key with a note or as an answer that begins
        // with an asterisk, so the advice covers both.
        return tooLong + "після номера в ключі стоїть ще " + Quoted(finding.detail) + kConsequence +
               "; рядок, що починається зірочкою, — це завжди ключ, тож залиште в ньому лише "
               "номер: " +
               fixed +
               " (а якщо це сама відповідь, приберіть «*» і напишіть її номер окремим "
               "рядком-ключем)";
    case FindingKind::KeyTwoNumbers:
        // States its own consequence instead of kConsequence, since it has more to tell: one
        // question takes one answer, and the next question is affected too. Found is quoted whole
        // so that the teacher sees all the numbers.
        return tooLong + "у ключі " + Quoted(finding.found) +
               " кілька номерів, а програма зараховує на питання лише одну відповідь: цього "
               "ключа вона не прочитає, покаже учневі повідомлення про помилку, а наступне "
               "питання оцінить за ключем цього; залиште один номер: " +
               fixed + " (а якщо правильних відповідей дві, розділіть питання на два)";
    case FindingKind::KeyMarkedAnswer:
        // Here found is the text of an answer, not a key. If "*Київ" is the second answer,
        // corrected is "2", and the advice is to drop the asterisk and add the key «*2».
        return "рядок починається зірочкою, тому програма візьме його за ключ, а не за відповідь " +
               Quoted(finding.found) +
               ": номера в ньому вона не прочитає і покаже учневі повідомлення про помилку; якщо "
               "це правильна відповідь, приберіть «*» і дайте питанню ключ: " +
               fixed;
    // Corrected holds the letter's place in the alphabet as a number, so "*б" leads to «*2».
    case FindingKind::KeyLetter:
        return "ключ " + Quoted(finding.found) +
               " — літера, а програма чекає номер відповіді і покаже учневі повідомлення про "
               "помилку; напишіть номер відповіді (а → 1, б → 2, в → 3 …): " +
               fixed;
    case FindingKind::KeyNotNumber:
        // Uses kWhatAKeyDoes without the ": " of kConsequence, because here it continues the
        // clause after ", і ".
        return tooLong + "ключ " + Quoted(finding.found) + " не є номером відповіді: знак " +
               Quoted(finding.detail) + " не є цифрою, і " + kWhatAKeyDoes +
               "; напишіть номер правильної відповіді";
    // A kind with no case here or in sentenceOf ends up with an empty message, so a new
    // FindingKind needs a case in one of the two.
    default:
        return {};
    }
}

// From 1048576 bytes on, the size is given in whole MiB, rounded down by the shift: 1048575 stays
// in bytes, and 1572864 becomes "1 МіБ". The comparison needs no parentheses, as << binds tighter
// than >=.
std::string withUnits(int64_t bytes) {
    return bytes >= 1 << 20 ? std::to_string(bytes >> 20) + " МіБ"
                            : std::to_string(bytes) + " байтів";
}

// The sentence without what the test stopping adds to it.
std::string sentenceOf(const Finding& finding) {
    // Number, otherNumber, found, detail and corrected mean something different for each kind, so
    // a case may read only what its kind fills in. Sentences start in lower case, since
    // FormatFinding puts them after "помилка: " or "попередження: ", and end without a full stop
    // so that MessageOf can add to them.
    switch (finding.kind) {
    case FindingKind::FileDoesNotOpen:
        return whyNotOpen(finding);
    case FindingKind::FileNotRead:
        return "файл не читається: " + systemError(finding.number);
    case FindingKind::EmptyFile:
        return "файл порожній: у ньому немає жодного питання";
    case FindingKind::WrongFileName:
        // Number is 1 when the name has the extension twice; then the name to type is shown
        // without its last four bytes, so "variant1.txt" becomes "variant1". This relies on
        // corrected ending in ".txt".
        return "програма тесту читає з теки лише «variant1.txt» і «variant2.txt»: файлу з назвою " +
               Quoted(finding.found) +
               " вона не знайде і покаже учневі «File not found.»; перейменуйте його на " +
               Quoted(finding.corrected) +
               (finding.number != 0
                    ? " (у Windows, де розширення файлів приховано, у назві "
                      "пишіть лише " +
                          Quoted(finding.corrected.substr(0, finding.corrected.size() - 4)) + ")"
                    : "");
    case FindingKind::Document:
        return document(finding);
    case FindingKind::Utf16:
        return "файл збережено в кодуванні UTF-16 (у Блокноті воно зветься «Юнікод»): програма "
               "прочитає з нього лише безладні знаки; " +
               kSaveAsUtf8;
    case FindingKind::LfCrLineEnds:
        return "рядки файлу закінчуються знаками LF CR (переведення рядка і повернення каретки в "
               "такому порядку): програма бачить тут два кінці рядка і порожній рядок між ними, "
               "на якому тест зупиниться; збережіть файл із кінцями рядків LF або CR LF";
    case FindingKind::CtrlZ:
        return "знак Ctrl-Z (байт 26): програма вважає його кінцем файлу і не прочитає нічого, що "
               "стоїть після нього; видаліть цей знак";
    case FindingKind::LongLine:
        return "рядок довжиною " + withUnits(finding.number) +
               ": це не питання, не відповідь і не ключ, які пише вчитель (можливо, у файл "
               "вставлено малюнок): програма прочитає його до кінця, а покаже учневі лише "
               "початок; видаліть цей рядок або залиште в ньому лише текст";
    case FindingKind::Windows1251:
        // Repeats the advice of kSaveAsUtf8 in full because the iconv command has to go inside its
        // brackets.
        return "файл збережено не в кодуванні UTF-8, а, схоже, у Windows-1251: учень побачить "
               "замість українських літер знаки «�»; збережіть файл у кодуванні UTF-8 (у Блокноті "
               "— «UTF-8», не «UTF-8 з BOM»; або: iconv -f WINDOWS-1251 -t UTF-8 старий.txt > "
               "новий.txt)";
    case FindingKind::NotUtf8:
        // One finding speaks for all such lines, and number counts the others: five bad lines give
        // number 4 and "ще рядків: 4". At 0 the bracket is left out.
        return "рядок не в кодуванні UTF-8: деякі знаки покажуться в програмі як «�»" +
               (finding.number > 0 ? " (так само ще рядків: " + std::to_string(finding.number) + ")"
                                   : std::string()) +
               "; збережіть файл у кодуванні UTF-8";
    case FindingKind::ByteOrderMark:
        return "файл починається з позначки порядку байтів (BOM): програма покаже перше питання "
               "як відповідь, і бал за нього учень не отримає; збережіть файл у кодуванні UTF-8 "
               "без BOM (у Блокноті — «UTF-8», не «UTF-8 з BOM»)";
    case FindingKind::OnlyEmptyLines:
        return "у файлі немає нічого, крім порожніх рядків; напишіть питання, відповіді й ключі";
    case FindingKind::OneLine:
        return "у файлі лише один рядок, а потрібні щонайменше питання, відповідь і ключ, кожне в "
               "своєму рядку";
    case FindingKind::LastLineNotKey:
        return "останній рядок файлу має бути ключем останнього питання: «*» і номер правильної "
               "відповіді після всіх відповідей; без нього тест не закінчиться";
    case FindingKind::EmptyLine:
        // The program's message comes from its constant instead of being typed again, so the
        // quotation follows when the constant changes.
        return std::string("порожній рядок: на ньому тест зупиниться з повідомленням «") +
               kEmptyLineMessage + "»; видаліть цей рядок";
    case FindingKind::EmptyLineAtTheEnd:
        return "порожній рядок у кінці файлу: через нього тест не закінчиться і учень не побачить "
               "оцінки; видаліть цей рядок";
    case FindingKind::BlankLine:
        return blankEffect(finding);
    case FindingKind::FirstLineMinusForgotten:
        return "перший рядок схожий на питання, у якого забули знак «-»: програма покаже його як "
               "відповідь під написом «Питання», і бал за перше питання учень не отримає; "
               "допишіть «-» на початку рядка: " +
               Quoted(finding.corrected);
    case FindingKind::FirstLineNotQuestion:
        return "перший рядок не питання: учень побачить його як відповідь під написом «Питання», "
               "окремим екраном перед першим питанням; видаліть цей рядок або допишіть «-» на його "
               "початку";
    case FindingKind::MinusForgotten:
        return "рядок схожий на питання, у якого забули знак «-»: програма покаже його й "
               "відповіді після нього як ще відповіді попереднього питання, діятиме лише ключ "
               "цього питання, а саме питання учень не побачить; допишіть «-» на початку рядка: " +
               Quoted(finding.corrected);
    case FindingKind::LookAlikeDash:
        // Detail is inserted without quotes because it is the name of the character. Shown as
        // itself, the dash could not be told from a hyphen.
        return "рядок схожий на питання, але починається не дефісом «-», а знаком " +
               finding.detail +
               ": програма візьме його за відповідь, тож питання учень не побачить, а бал за нього "
               "не отримає; напишіть замість цього знака дефіс: " +
               Quoted(finding.corrected);
    case FindingKind::BrokenQuestion:
        // Number tells whether the split moved the key. If "-Столиця" and "України?" stand on two
        // lines before "Львів" and "Київ" with the key *2, then "України?" is answer 1 and the key
        // marks "Львів" instead of "Київ".
        return std::string("питання розірване на два рядки (Enter посеред питання): програма "
                           "покаже його другу частину як першу відповідь") +
               (finding.number != 0 ? ", а ключ позначить не ту відповідь, яку ви задумали"
                                    : ", хоч ключ і зараховує ту відповідь, що треба") +
               "; з'єднайте ці рядки в один: " + Quoted(finding.corrected);
    case FindingKind::AnswerWithHyphen:
        // Number is 1 when the new question made by the hyphen has no answers after it. The pupil
        // is then stuck there, which the extra clause says.
        return "рядок починається дефісом, тому програма візьме його за нове питання, а не за "
               "відповідь " +
               Quoted(finding.found) +
               ": учень побачить зайве питання, у цьому питанні цієї відповіді не буде, а ключ "
               "діятиме вже в новому" +
               (finding.number != 0 ? "; у новому питанні не буде жодної відповіді, тож учень не "
                                      "зможе перейти далі"
                                    : "") +
               "; щоб відповідь починалася мінусом, напишіть замість дефіса знак мінус «−» "
               "(U+2212): " +
               Quoted(finding.corrected);
    case FindingKind::AccessKeyMark:
        return "знак «&» програма не покаже, а наступну літеру підкреслить («AT&T» стане «ATT»); "
               "щоб показати «&», напишіть «&&»";
    case FindingKind::TooLongForWindow:
        // The noun and its adjective are chosen together because they must agree in gender,
        // "питання задовге" but "відповідь задовга". The lost text may be long, so its quotation
        // is limited to kQuotedLostLetters.
        return std::string(finding.number != 0 ? "питання задовге" : "відповідь задовга") +
               " для вікна: учень не побачить кінця, від " +
               Quoted(finding.found, kQuotedLostLetters) + "; скоротіть " +
               (finding.number != 0 ? "питання" : "відповідь");
    case FindingKind::TooManyAnswers:
        return "у питанні " + std::to_string(finding.number) +
               " відповідей, а вікно тесту вміщає розбірливо лише " +
               std::to_string(finding.otherNumber) +
               ": решта налягатимуть одна на одну, і учень їх не прочитає; розділіть питання або "
               "залиште менше відповідей";
    case FindingKind::EmptyQuestionText:
        return "порожній текст питання: учень побачить лише відповіді, без питання; напишіть "
               "питання після «-»";
    case FindingKind::QuestionWithoutAnswers:
        // The last question has none after it to move on to, so there the sentence speaks of the
        // lost point instead of a pupil who cannot go on.
        return finding.number != 0
                   ? "останнє питання без жодної відповіді: учень не зможе нічого вибрати, і бал "
                     "за це питання не нарахується; додайте відповіді"
                   : "питання без жодної відповіді: учень не зможе вибрати відповідь і перейти "
                     "далі; додайте відповіді";
    case FindingKind::QuestionWithoutKey:
        // The first question has no earlier key to fall back on, so it can never score. A later
        // one is scored by the key still in force: after *3, its third answer gets the point
        // whatever the right one is.
        return finding.number != 0
                   ? "у питанні немає ключа: бал за це питання не нарахується ніколи; додайте "
                     "рядок «*» з номером правильної відповіді"
                   : "у питанні немає ключа: його оцінять за ключем попереднього питання (" +
                         std::to_string(finding.otherNumber) +
                         "), тож бал дасть не та відповідь; додайте рядок «*» з номером "
                         "правильної відповіді";
    case FindingKind::KeyZeroAtTheEnd:
        // Number is the count of answers here, not the key, which is known to be 0.
        return "ключ 0: бал за це питання учень отримає, лише якщо не вибере жодної відповіді; " +
               numberFrom1To(finding.number);
    case FindingKind::KeyBeyondAnswers:
        // The key is in number and the count in otherNumber: 5 and 3 give "ключ 5, а відповідей у
        // питанні 3" and the advice to write a number from 1 to 3.
        return "ключ " + std::to_string(finding.number) + ", а відповідей у питанні " +
               std::to_string(finding.otherNumber) + ": бал за це питання не нарахується ніколи; " +
               numberFrom1To(finding.otherNumber);
    case FindingKind::SameKeyAgain:
        return "у цьому питанні вже є ключ: діє лише останній; цей такий самий, тож видаліть його";
    case FindingKind::AnotherKey:
        // The later key comes first in the brackets: *2 followed by *3 gives "(3, а не 2)".
        return "у цьому питанні вже є ключ: діє лише останній (" + std::to_string(finding.number) +
               ", а не " + std::to_string(finding.otherNumber) +
               "); залиште один ключ з номером правильної відповіді";
    default:
        return keyMessage(finding);
    }
}

// Whether the sentence of the kind says already that the test stops or does
// not end.
bool saysTheTestStops(const Finding& finding) {
    // Has to agree with the wording in sentenceOf and blankEffect. A kind listed here whose
    // sentence stopped mentioning it would leave the teacher unaware that the test stops, and one
    // not listed would say so twice.
    switch (finding.kind) {
    case FindingKind::LfCrLineEnds:
    case FindingKind::LastLineNotKey:
    case FindingKind::EmptyLine:
    case FindingKind::EmptyLineAtTheEnd:
        return true;
    case FindingKind::BlankLine:
        return static_cast<BlankEffect>(finding.number) == BlankEffect::LastKey;
    default:
        return false;
    }
}

} // namespace

// testStopsHere must be final before this call, as the message is not updated afterwards.
// CheckFile therefore sorts the findings, numbers their questions and marks the stop first, and
// puts them in words last.
std::string MessageOf(const Finding& finding) {
    std::string sentence = sentenceOf(finding);
    // The remark goes only to the finding that markWhereTheTestStops chose, the first error in the
    // question where the test stops, and only if its sentence does not say so already. An
    // EmptyLine finding, for instance, stays as it is.
    if (finding.testStopsHere && !saysTheTestStops(finding))
        sentence += " (на цьому питанні тест зупиниться)";
    return sentence;
}

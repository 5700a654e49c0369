// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/line_check.h"

#include "check/check_control.h"
#include "check/key_text.h"
#include "check/utf8.h"
#include "quiz/access_key_marks.h"
#include "quiz/failures.h"
#include "quiz/line_kind.h"
#include "quiz/numbers.h"
#include "quiz/question_file.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// An answer that is a number with its unit is no longer than this.
constexpr std::size_t kLongestNumberAnswer = 40;
// Of a text cut by the window, this much of what is lost is kept.
constexpr std::size_t kKeptLostLetters = 31;
// A line longer than this is no text a teacher writes: it is reported as
// such, and not measured.
constexpr uint64_t kLongestTextLine = 1 << 20;
// The first bytes of the file, line ends included, that tell its encoding.
constexpr std::size_t kHeadBytes = 4096;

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

// Whether the first bytes of a file are UTF-16: its mark, or, without it,
// text of Latin or Cyrillic letters with a byte 0 in every other place
// (text of ours has none).
bool looksLikeUtf16(const std::string& head) {
    if (head.size() >= 2 &&
        ((head[0] == '\xFF' && head[1] == '\xFE') || (head[0] == '\xFE' && head[1] == '\xFF')))
        return true;
    std::size_t zeros[2] = {0, 0};
    const std::size_t looked = std::min(head.size(), kHeadBytes);
    for (std::size_t at = 0; at < looked; ++at)
        zeros[at % 2] += head[at] == 0 ? 1 : 0;
    return looked >= 4 && (zeros[0] + zeros[1]) * 4 >= looked && (zeros[0] == 0 || zeros[1] == 0);
}

// The document format whose first bytes these are, if any.
std::optional<DocumentKind> documentOf(const std::string& head) {
    if (head.rfind("PK\x03\x04", 0) == 0)
        return DocumentKind::Zip; // .docx, .odt
    if (head.rfind("{\\rtf", 0) == 0)
        return DocumentKind::Rtf;
    // The signature of the old Word format holds a byte 26, which ends the
    // file for the reader: its first six bytes.
    if (head.rfind("\xD0\xCF\x11\xE0\xA1\xB1", 0) == 0)
        return DocumentKind::OldWord;
    if (head.rfind("%PDF-", 0) == 0)
        return DocumentKind::Pdf;
    return std::nullopt;
}

std::string lineEndBytes(LineEnd end) {
    switch (end) {
    case LineEnd::None:
        return {};
    case LineEnd::LineFeed:
        return "\n";
    case LineEnd::CarriageReturn:
        return "\r";
    case LineEnd::CarriageReturnLineFeed:
        return "\r\n";
    }
    return {};
}

bool isBlank(const std::string& line) {
    return !line.empty() && line.find_first_not_of(" \t") == std::string::npos;
}

// Characters that look like a hyphen at the start of a line, with their names.
struct LookAlike {
    const char* bytes;
    const char* name;
};
constexpr std::array<LookAlike, 7> kLookAlikes{{
    {"\xE2\x80\x93", "тире «–» (U+2013)"},
    {"\xE2\x80\x94", "довге тире «—» (U+2014)"},
    {"\xE2\x80\x91", "нерозривний дефіс «‑» (U+2011)"},
    {"\xE2\x80\x90", "дефіс «‐» (U+2010)"},
    {"\xE2\x80\x92", "цифрове тире «‒» (U+2012)"},
    {"\xEF\xB9\xA3", "малий дефіс «﹣» (U+FE63)"},
    {"\xEF\xBC\x8D", "широкий дефіс «－» (U+FF0D)"},
}};

// When the line begins with a dash that is not the program's "-", or with
// blanks before a "-": the dash's name, and the line with a "-" in its place.
std::optional<std::pair<std::string, std::string>> lookAlikeDash(const std::string& line) {
    const std::size_t text = line.find_first_not_of(" \t");
    if (text == std::string::npos)
        return std::nullopt;
    const auto rest = [&](std::size_t from) {
        const std::size_t start = line.find_first_not_of(' ', from);
        return kQuestion + (start == std::string::npos ? std::string() : line.substr(start));
    };
    if (text > 0 && line[text] == kQuestionMark)
        return std::pair{std::string(line[0] == '\t' ? "«-», перед яким стоїть табуляція"
                                                     : "«-», перед яким стоїть пробіл"),
                         rest(text + 1)};
    for (const LookAlike& dash : kLookAlikes)
        if (line.compare(text, std::char_traits<char>::length(dash.bytes), dash.bytes) == 0)
            return std::pair{std::string(dash.name),
                             rest(text + std::char_traits<char>::length(dash.bytes))};
    return std::nullopt;
}

// Whether the line reads as the end of a question: it asks.
bool endsAsQuestion(const std::string& text) {
    const std::size_t last = text.find_last_not_of(" \t");
    return last != std::string::npos && text[last] == '?';
}

} // namespace

LineCheck::LineCheck(Findings& findings, FileReport& report, TextWidth& width,
                     int64_t questionStarts, CheckControl* control)
    : findings_(findings)
    , report_(report)
    , width_(width)
    , mostQuestionStarts_(static_cast<std::size_t>(std::max<int64_t>(questionStarts, 1)))
    , control_(control) {}

void LineCheck::run(const std::string& name, long long fileSize) {
    TQuestionFile reader;
    reader.AssignFile(name);
    reader.Reset();
    reader.LimitTo(fileSize);
    const std::size_t findingsBefore = report_.findings.size();
    const int64_t omittedBefore = report_.omittedFindings;
    TLine read;
    std::string line, next;
    auto take = [&](std::string& into) {
        reader.ReadLn(read);
        longLine_ = !read.IsWhole();
        const std::string_view text = read.IsWhole() ? read.Whole() : read.Start();
        into.assign(text.data(), text.size());
        return read.size();
    };
    bool haveNext = !reader.Eof();
    uint64_t nextSize = 0;
    LineEnd nextEnd = LineEnd::None;
    bool nextLong = false;
    if (haveNext) {
        nextSize = take(next);
        nextLong = longLine_;
        nextEnd = reader.LastLineEnd();
    }
    while (haveNext) {
        std::swap(line, next);
        const uint64_t size = nextSize;
        const LineEnd end = nextEnd;
        const bool isLong = nextLong;
        haveNext = !reader.Eof();
        if (haveNext) {
            nextSize = take(next);
            nextLong = longLine_;
            nextEnd = reader.LastLineEnd();
        } else {
            next.clear();
        }
        longLine_ = isLong;
        if (++number_ % 1024 == 0 && control_ != nullptr) {
            control_->linesRead.store(number_, std::memory_order_relaxed);
            StopIfAsked(control_);
        }
        // Where the program begins a new question: at its question lines that
        // are not the last line, and at the first line whatever it is.
        const bool startsQuestion =
            number_ == 1 || (haveNext && KindOfLine(line) == LineKind::Question);
        if (startsQuestion && questionStarts_.size() < mostQuestionStarts_)
            questionStarts_.push_back(number_);
        if (!headLooked_ && head_.size() < kHeadBytes)
            head_ += line.substr(0, kHeadBytes) + lineEndBytes(end);
        if ((head_.size() >= kHeadBytes || !haveNext) && !headLooked_) {
            headLooked_ = true;
            if (looksLikeUtf16(head_)) {
                // Nothing read from UTF-16 means anything: not a line end in it.
                report_.findings.resize(findingsBefore);
                report_.omittedFindings = omittedBefore;
                report_.questionsWritten = 0;
                findings_.error(FindingKind::Utf16, 1);
                noise_ = true;
                return;
            }
        }
        if (number_ == 1) {
            if (const auto document = documentOf(line)) {
                findings_.error(FindingKind::Document, 0).number = static_cast<int64_t>(*document);
                noise_ = true;
                return;
            }
            byteOrderMark_ = line.rfind(kByteOrderMark, 0) == 0;
        }
        // LF CR: the program sees an empty line between the two.
        if (line.empty() && previousEnd_ == LineEnd::LineFeed &&
            (end == LineEnd::CarriageReturn || end == LineEnd::CarriageReturnLineFeed) &&
            lfCrLine_ == 0)
            lfCrLine_ = number_;
        previousEnd_ = end;
        hugeLine_ = size > kLongestTextLine;
        if (hugeLine_)
            findings_.warning(FindingKind::LongLine, number_).number = static_cast<int64_t>(size);
        checkLine(line, !haveNext, next);
    }
    const bool ctrlZEndsALine = number_ > 0 && previousEnd_ == LineEnd::None;
    if (reader.SkipEndOfFileMark())
        readAfterCtrlZ(reader, read, ctrlZEndsALine);
    if (number_ == 0) {
        findings_.error(FindingKind::EmptyFile, 0);
        return;
    }
    if (lfCrLine_ != 0)
        findings_.error(FindingKind::LfCrLineEnds, lfCrLine_);
    if (lastTextLine_ == 0) {
        findings_.error(FindingKind::OnlyEmptyLines, 1);
        return;
    }
    reportEmptyLines(true);
    if (lfCrLine_ != 0) {
        // The empty lines that LF CR line ends make are reported with them.
        auto& all = report_.findings;
        all.erase(std::remove_if(all.begin() + static_cast<std::ptrdiff_t>(findingsBefore),
                                 all.end(),
                                 [](const Finding& finding) {
                                     return finding.kind == FindingKind::EmptyLine ||
                                            finding.kind == FindingKind::EmptyLineAtTheEnd;
                                 }),
                  all.end());
    }
    if (inBlock_)
        completeBlock(true);
    intended_.endQuestion(0);
    if (number_ == 1)
        findings_.error(FindingKind::OneLine, 1);
    else if (lastTextKind_ != Kind::Key && lastTextLine_ != ctrlZLine_)
        findings_.error(FindingKind::LastLineNotKey, lastTextLine_);
    reportEncoding();
}

void LineCheck::readAfterCtrlZ(TQuestionFile& reader, TLine& read, bool ctrlZEndsALine) {
    // The line of the Ctrl-Z as an editor shows it, without the Ctrl-Z: what
    // the program read of it, and the rest up to its line end.
    const int64_t line = ctrlZEndsALine ? number_ : number_ + 1;
    std::string text = ctrlZEndsALine ? lastLineText_ : std::string();
    bool kept = !(ctrlZEndsALine && longLine_);
    bool lost = false;
    bool lineEnded = false;
    int64_t questionLines = 0;
    // Reads on as lines, past every further Ctrl-Z, each line bounded as the
    // reader bounds it, so that a tail of any length costs what its data do.
    for (;;) {
        if (reader.Eof()) {
            if (!reader.SkipEndOfFileMark())
                break;
            continue;
        }
        reader.ReadLn(read);
        const LineEnd end = reader.LastLineEnd();
        if (!read.empty()) {
            lost = true;
            if (lineEnded && read.front() == kQuestionMark)
                ++questionLines;
            if (!lineEnded) {
                kept = kept && read.IsWhole();
                if (kept)
                    text += read.Whole();
            }
        }
        if (end != LineEnd::None)
            lineEnded = true;
    }
    if (!lost)
        return;
    ctrlZLine_ = line;
    report_.questionsWritten += questionLines;
    Finding& finding = findings_.error(FindingKind::CtrlZ, line);
    if (!kept)
        return;
    Findings::fixedBy(finding, text.empty() ? Lines{} : Lines{text});
}

void LineCheck::checkLine(std::string& line, bool last, const std::string& next) {
    lastLineText_ = line;
    if (number_ == 1 && byteOrderMark_) {
        line.erase(0, kByteOrderMark.size());
        lastLineText_ = line;
        Findings::fixedBy(findings_.error(FindingKind::ByteOrderMark, 1), Lines{line});
    }
    if (line.empty()) {
        if (emptyCount_++ == 0)
            emptyFrom_ = number_;
        return;
    }
    reportEmptyLines(false);
    checkEncoding(line);
    if (isBlank(line)) {
        blankLine(last);
        return;
    }
    lastTextLine_ = number_;
    const LineKind kind = KindOfLine(line);
    if (number_ == 1 && kind != LineKind::Question) {
        // Answers follow it: the first question, without its "-".
        const LineKind nextKind = KindOfLine(next);
        if (!last && kind == LineKind::Answer &&
            (nextKind == LineKind::Answer || nextKind == LineKind::Key)) {
            if (const auto dash = lookAlikeDash(line)) {
                Finding& finding = findings_.error(FindingKind::LookAlikeDash, 1);
                finding.detail = dash->first;
                finding.corrected = dash->second;
                Findings::fixedBy(finding, Lines{finding.corrected});
                startBlock(dash->second.substr(1), false);
            } else {
                Finding& finding = findings_.error(FindingKind::FirstLineMinusForgotten, 1);
                finding.corrected = kQuestion + line;
                Findings::fixedBy(finding, Lines{finding.corrected});
                startBlock(line, false);
            }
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
            reportBlankLine();
            minusAnswers_.push_back({number_, line, 0});
            previous_ = Kind::Answer;
            ++answers_;
            intended_.addAnswer(kMinusSign + line.substr(1));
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
    reportBlankLine(true);
    if (inBlock_ && previous_ == Kind::Key && afterKey_.line == 0)
        afterKey_ = {number_, line, answers_, keys_};
    if (inBlock_ && answers_ == 0 && previous_ == Kind::Question && number_ == blockLine_ + 1 &&
        endsAsQuestion(line) && !endsAsQuestion(blockText_) && !blockText_.empty()) {
        // The question's end on a line of its own, read as its first answer.
        const bool spaced = blockText_.back() == ' ' || line.front() == ' ';
        broken_ = {blockLine_, kQuestion + blockText_ + (spaced ? "" : " ") + line};
        intended_.addAnswer(line, false);
        intended_.setQuestionText(broken_.joined.substr(1));
    } else {
        intended_.addAnswer(line);
    }
    ++answers_;
    if (!minusAnswers_.empty())
        ++minusAnswers_.back().answersAfter;
    checkText(line, false);
}

void LineCheck::blankLine(bool last) {
    // The program takes it for an answer, or for the last key.
    if (last) {
        Finding& finding = findings_.error(FindingKind::BlankLine, number_);
        finding.number = static_cast<int64_t>(BlankEffect::LastKey);
        Findings::fixedBy(finding, Lines{});
        return;
    }
    if (number_ == 1) {
        Finding& finding = findings_.warning(FindingKind::BlankLine, number_);
        finding.number = static_cast<int64_t>(BlankEffect::FirstScreen);
        Findings::fixedBy(finding, Lines{});
        return;
    }
    reportBlankLine();
    if (inBlock_) {
        ++answers_;
        intended_.addAnswer({}, false);
        if (!minusAnswers_.empty())
            ++minusAnswers_.back().answersAfter;
    }
    blankLine_ = number_;
}

void LineCheck::reportBlankLine(bool answerFollows) {
    // Before the key, with an answer after it, it moves the numbers of the
    // answers after it: the key then marks another answer.
    if (blankLine_ == 0)
        return;
    const bool shifts = answerFollows && inBlock_ && keys_.lines == 0;
    Finding& finding = shifts ? findings_.error(FindingKind::BlankLine, blankLine_)
                              : findings_.warning(FindingKind::BlankLine, blankLine_);
    finding.number =
        static_cast<int64_t>(shifts ? BlankEffect::ShiftedAnswers : BlankEffect::EmptyAnswer);
    Findings::fixedBy(finding, Lines{});
    blankLine_ = 0;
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
        unreadableTexts_ = true;
        return;
    }
    findings_.warning(FindingKind::NotUtf8, firstNotUtf8_).number = linesNotUtf8_ - 1;
}

void LineCheck::reportEmptyLines(bool atTheEnd) {
    for (int64_t line = emptyFrom_; line < emptyFrom_ + emptyCount_; ++line)
        Findings::fixedBy(
            findings_.error(atTheEnd ? FindingKind::EmptyLineAtTheEnd : FindingKind::EmptyLine,
                            line),
            Lines{});
    emptyCount_ = 0;
}

void LineCheck::checkText(const std::string& text, bool question) {
    if (access_key_marks::Any(text)) {
        const std::string line = question ? kQuestion + text : text;
        Finding& finding = findings_.warning(FindingKind::AccessKeyMark, number_);
        if (!longLine_)
            Findings::fixedBy(finding, Lines{access_key_marks::Doubled(line)});
    }
    // A line that is not UTF-8 changes with its encoding: its width then. A
    // line of megabytes is reported as such.
    if (!IsUtf8(text) || hugeLine_)
        return;
    // Of a finding that is only counted, where the line is cut is not asked.
    if (findings_.full()) {
        if (width_.Cuts(text, question))
            findings_.warning(FindingKind::TooLongForWindow, number_);
        return;
    }
    const std::string shown = access_key_marks::Drawn(text);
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
    reportBlankLine();
    inBlock_ = true;
    blockLine_ = number_;
    blockText_ = text;
    answers_ = 0;
    keys_ = Keys{};
    keys_.previous = nvern_;
    afterKey_ = AfterKey{};
    broken_ = BrokenQuestion{};
    intended_.startQuestion(text);
    if (withMinus && text.empty())
        findings_.error(FindingKind::EmptyQuestionText, number_);
    else
        checkText(text, true);
}

bool LineCheck::readKey(const std::string& line) {
    reportBlankLine();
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
            keys_.differ = true;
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
            if (!longLine_)
                Findings::fixedBy(finding, Lines{kKey + *advice.fixedKey});
        }
    }
    keys_.marked = advice.markedAnswer;
    // Read on as the teacher meant it.
    if (advice.markedAnswer) {
        ++answers_;
        intended_.addAnswer(key);
    }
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
    std::string meant = kQuestion + question.text;
    if (const auto dash = lookAlikeDash(question.text)) {
        Finding& finding = findings_.error(FindingKind::LookAlikeDash, question.line);
        finding.detail = dash->first;
        finding.corrected = meant = dash->second;
        Findings::fixedBy(finding, Lines{finding.corrected});
    } else {
        Finding& finding = findings_.error(FindingKind::MinusForgotten, question.line);
        finding.corrected = meant;
        Findings::fixedBy(finding, Lines{finding.corrected});
    }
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
    completeBlock(false, question.keys.known ? question.keys.number : 0,
                  static_cast<std::size_t>(question.answersBefore));
    intended_.setQuestionText(std::string_view(meant).substr(1));
    const int64_t line = number_;
    number_ = question.line;
    inBlock_ = true;
    blockLine_ = question.line;
    blockText_ = question.text;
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

void LineCheck::reportBrokenQuestion() {
    if (broken_.line == 0)
        return;
    // The key counts the question's end as answer 1: unless it marks the
    // last answer, which the teacher then counted so, it marks another.
    const bool another = !keys_.known || (keys_.number >= 1 && keys_.number < answers_);
    Finding& finding = another ? findings_.error(FindingKind::BrokenQuestion, broken_.line)
                               : findings_.warning(FindingKind::BrokenQuestion, broken_.line);
    finding.number = another ? 1 : 0;
    finding.corrected = broken_.joined;
    if (another) {
        Findings::fixedBy(finding, Lines{broken_.joined});
        finding.replacedLines = 2;
    }
    broken_ = BrokenQuestion{};
}

void LineCheck::completeBlock(bool last, std::optional<int32_t> splitKey,
                              std::size_t splitAnswers) {
    inBlock_ = false;
    reportBlankLine();
    reportMarkedAnswer(false);
    reportMinusAnswers(last);
    reportBrokenQuestion();
    // Without a key, or with two that differ, the right answer is not known.
    if ((!keys_.known && answers_ > 0) || keys_.differ)
        intended_.giveUp();
    if (splitKey)
        intended_.splitAt(splitAnswers, *splitKey);
    else
        intended_.endQuestion(keys_.known ? keys_.number : 0);
    ++report_.questionsWritten;
    if (static_cast<std::size_t>(answers_) > width_.LegibleAnswers()) {
        Finding& finding = findings_.warning(FindingKind::TooManyAnswers, blockLine_);
        finding.number = answers_;
        finding.otherNumber = static_cast<int64_t>(width_.LegibleAnswers());
    }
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

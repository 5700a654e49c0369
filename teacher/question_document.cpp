// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/question_document.h"

#include "quiz/failures.h"
#include "quiz/line_kind.h"
#include "quiz/numbers.h"
#include "quiz/question_file.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>

namespace {

// Reads the bytes of a test file into lines and, when all of them keep the form's rules, into
// questions that can be edited, then writes them back with untouched lines as they were. base_
// holds the lines as read, and each question points into it by zero-based index, -1 for a line
// that is not there. Edits change only questions_, so those indices stay good. render() joins the
// two and serves both Bytes and ReplaceLines; the latter reads its result afresh, which renews the
// lines and the indices together.
const QByteArray kByteOrderMark = "\xEF\xBB\xBF";

// The text of a line as the test window draws it: "&&" as "&". False for a
// text with a single "&", which the window draws as no "&" at all and the
// form could not show as written.
bool withoutMarks(const QString& text, QString& shown) {
    // On false, shown holds only the part before the single sign, so callers use it only after
    // true. "R&&D" gives "R&D"; in "a&&&b" the first two signs make a pair and the third is
    // refused.
    shown.clear();
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != QLatin1Char('&')) {
            shown += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == QLatin1Char('&')) {
            shown += QLatin1Char('&');
            ++at;
        } else {
            return false;
        }
    }
    return true;
}

// Undoes withoutMarks: "R&D" becomes "R&&D" again. render() relies on this to find that an
// unedited text still equals its old line.
QByteArray written(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return doubled.toUtf8();
}

// Every line end in a text, as a paste may bring, a space.
QString oneLine(const QString& text) {
    QString line = text;
    // The pair goes first, or the loop below would turn "\r\n" into two spaces instead of one.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // And every other invisible control character, which a line may not hold.
    for (QChar& each : line)
        if ((each.unicode() < 0x20 && each != QLatin1Char('\t')) || each.unicode() == 0x7F ||
            each == QChar(0x2028) || each == QChar(0x2029) || each == QChar(0x85))
            each = QLatin1Char(' ');
    return line;
}

bool hasControlByte(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        // Where char is signed, the bytes of a Cyrillic letter are negative and would count as
        // below 0x20 without this cast.
        const auto value = static_cast<unsigned char>(byte);
        return (value < 0x20 && value != '\t') || value == 0x7F;
    });
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// right counts from 0 and the file from 1, so right 1 gives the mark followed by 2.
QByteArray keyLine(int right) {
    return QByteArray(1, kKeyMark) + QByteArray::number(right + 1);
}

} // namespace

// readLines must come first, since read() works only from the lines it leaves in base_.
QuestionDocument QuestionDocument::FromBytes(const QByteArray& bytes) {
    QuestionDocument document;
    document.readLines(bytes);
    document.read();
    return document;
}

// One blank question and no lines behind it, so render() makes each of its lines anew. read() is
// not run here, so lineEnd_ and lastEnd_ keep their initial values.
QuestionDocument QuestionDocument::NewTest() {
    QuestionDocument document;
    document.questions_.push_back(Question{});
    return document;
}

void QuestionDocument::readLines(const QByteArray& bytes) {
    base_.clear();
    if (bytes.isEmpty())
        return;
    // The program's reader says where lines end. It stops the file at a
    // Ctrl-Z, which here stays in its line as any other byte: the form shows
    // nothing of such a file, and a fix takes the byte out of its line.
    QByteArray readable = bytes;
    // One byte replaces one byte, so the lengths the reader reports still fit the places in bytes,
    // from which the lines are cut.
    readable.replace('\x1A', '\0');
    QTemporaryFile file;
    // The reader opens the file by its name, so bytes still waiting in the buffer of
    // QTemporaryFile would be missed without flush().
    if (!file.open() || file.write(readable) != readable.size() || !file.flush()) {
        // Without a place for the reader, the file stays one line: shown in
        // no form, written back as it came.
        base_.push_back(Line{bytes, {}});
        return;
    }
    try {
        TQuestionFile reader;
        reader.AssignFile(QFile::encodeName(file.fileName()).toStdString());
        reader.Reset();
        std::string line;
        qsizetype at = 0;
        // The reader gives only the length of each line; the content comes from bytes, where a
        // Ctrl-Z is still itself. With "ab\r\ncd" the first line has length 2, its end takes
        // places 2 and 3, and the next line starts at 4. The last line there gets an empty end, as
        // at has reached the size.
        while (!reader.Eof()) {
            reader.ReadLn(line);
            const auto length = static_cast<qsizetype>(line.size());
            Line each{bytes.mid(at, length), {}};
            at += length;
            // The pair is tried before the single byte: otherwise "\r" alone would be the end, and
            // "\n" would shift the start of the next line.
            if (bytes.mid(at, 2) == "\r\n")
                each.end = "\r\n";
            else if (at < bytes.size())
                each.end = bytes.mid(at, 1);
            at += each.end.size();
            base_.push_back(std::move(each));
        }
        reader.CloseFile();
    } catch (const Exception&) {
        // Replaces the lines gathered before the failure too, so the file's bytes are held once
        // and whole.
        base_.assign(1, Line{bytes, {}});
    }
}

void QuestionDocument::read() {
    questions_.clear();
    whyNotEditable_.clear();
    // New and changed lines end as the first line end found in the file, even when later lines end
    // otherwise; a file with none gets "\n".
    lineEnd_ = "\n";
    for (const Line& line : base_)
        if (!line.end.isEmpty()) {
            lineEnd_ = line.end;
            break;
        }
    // Empty when the file stops without a line end; render() then leaves it out again.
    lastEnd_ = base_.empty() ? QByteArray("\n") : base_.back().end;
    // A refusal may come after some questions were already stored, so they are cleared below and
    // no half-read test remains.
    readQuestions();
    if (!whyNotEditable_.isEmpty())
        questions_.clear();
}

void QuestionDocument::readQuestions() {
    // Each refusal leaves the method at once, so the reason kept is the first one met. Line
    // numbers in it count from 1.
    auto refuse = [this](const QString& why) { whyNotEditable_ = why; };
    if (!base_.empty() && base_.front().bytes.startsWith(kByteOrderMark))
        return refuse(QStringLiteral("файл починається з позначки порядку байтів (BOM)"));
    // Stateless makes every line stand by itself: a character cut off at the end of a line is an
    // error there and is not carried into the next line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (std::size_t index = 0; index < base_.size(); ++index) {
        const QByteArray& bytes = base_[index].bytes;
        const int number = static_cast<int>(index) + 1;
        QString text = utf8(bytes);
        if (utf8.hasError())
            return refuse(QStringLiteral("рядок %1 не в кодуванні UTF-8").arg(number));
        // The limit counts bytes with the mark included, not letters; a Cyrillic letter takes two.
        if (static_cast<std::size_t>(bytes.size()) > kLineStartKept)
            return refuse(QStringLiteral("рядок %1 задовгий: програма тесту покаже лише його "
                                         "початок")
                              .arg(number));
        // A Ctrl-Z that readLines left in its line is refused here at the latest.
        if (hasControlByte(bytes))
            return refuse(QStringLiteral("у рядку %1 є невидимий керівний знак").arg(number));
        const std::string line = bytes.toStdString();
        QString shown;
        switch (KindOfLine(line)) {
        case LineKind::Empty:
            return refuse(QStringLiteral("рядок %1 порожній").arg(number));
        case LineKind::Question:
            // Without a key of its own a question is scored by the key before
            // it, which the form could not show.
            if (!questions_.empty() && questions_.back().keyLine < 0)
                return refuse(QStringLiteral("у питанні рядка %1 немає ключа")
                                  .arg(questions_.back().questionLine + 1));
            // The mark is cut off here, and render() puts it back.
            if (!withoutMarks(text.mid(1), shown))
                return refuse(QStringLiteral("у рядку %1 є одинарний знак «&»").arg(number));
            // The question starts with no right answer and no key line; keyLine stays -1 until its
            // key is met, which the other cases test.
            questions_.push_back(Question{shown, {}, -1, static_cast<int>(index), {}, -1});
            break;
        case LineKind::Answer: {
            if (questions_.empty())
                return refuse(QStringLiteral("перший рядок не питання"));
            Question& question = questions_.back();
            if (question.keyLine >= 0)
                return refuse(
                    QStringLiteral("рядок %1 стоїть після ключа свого питання").arg(number));
            if (!withoutMarks(text, shown))
                return refuse(QStringLiteral("у рядку %1 є одинарний знак «&»").arg(number));
            question.answers << shown;
            // Kept in step with answers: the same position in both lists is the same answer.
            question.answerLines.push_back(static_cast<int>(index));
            break;
        }
        case LineKind::Key: {
            if (questions_.empty())
                return refuse(QStringLiteral("перший рядок не питання"));
            Question& question = questions_.back();
            if (question.keyLine >= 0)
                return refuse(
                    QStringLiteral("у питанні рядка %1 два ключі").arg(question.questionLine + 1));
            int32_t key = 0;
            try {
                key = StrToInt(line.substr(1));
            } catch (const EConvertError&) {
                return refuse(QStringLiteral("ключ у рядку %1 не є числом").arg(number));
            }
            // No answer may follow a key, so the count is already final here. With two answers the
            // keys 1 and 2 pass; with none, every key is refused.
            if (key < 1 || key > question.answers.size())
                return refuse(
                    QStringLiteral("ключ у рядку %1 не номер жодної відповіді").arg(number));
            question.right = key - 1;
            question.keyLine = static_cast<int>(index);
            break;
        }
        }
    }
    // The program reads the last line as a key, whatever it begins with.
    if (!questions_.empty() && questions_.back().keyLine != static_cast<int>(base_.size()) - 1)
        return refuse(QStringLiteral("останній рядок не ключ"));
}

// A document that is not editable is given back as its lines were read. Otherwise the order comes
// from questions_, and base_ only lends bytes and line ends.
std::vector<QuestionDocument::Line> QuestionDocument::render() const {
    if (!Editable())
        return base_;
    std::vector<Line> lines;
    auto add = [&](int source, const QByteArray& bytes) {
        const Line* old = source >= 0 && static_cast<std::size_t>(source) < base_.size()
                              ? &base_[static_cast<std::size_t>(source)]
                              : nullptr;
        // An unchanged line keeps its own end, even in a file of mixed ends. The old last line may
        // have none; once moved up it needs lineEnd_, or it would run into the line after it.
        if (old != nullptr && old->bytes == bytes)
            lines.push_back(Line{old->bytes, old->end.isEmpty() ? lineEnd_ : old->end});
        else
            lines.push_back(Line{bytes, lineEnd_});
    };
    for (const Question& question : questions_) {
        add(question.questionLine, QByteArray(1, kQuestionMark) + written(question.text));
        for (qsizetype answer = 0; answer < question.answers.size(); ++answer)
            add(static_cast<std::size_t>(answer) < question.answerLines.size()
                    ? question.answerLines[static_cast<std::size_t>(answer)]
                    : -1,
                written(question.answers[answer]));
        // Without a right answer no key line is written; QuestionLines() counts by the same rule.
        if (question.right < 0)
            continue;
        // A key the teacher wrote otherwise ("* 2") stays as written while it
        // still names the same answer.
        if (question.keyLine >= 0 && static_cast<std::size_t>(question.keyLine) < base_.size())
            add(question.keyLine, base_[static_cast<std::size_t>(question.keyLine)].bytes);
        else
            add(-1, keyLine(question.right));
    }
    // Whichever line is last now takes the end the file had, so moving questions neither adds nor
    // drops a final line end.
    if (!lines.empty())
        lines.back().end = lastEnd_;
    return lines;
}

QByteArray QuestionDocument::Bytes() const {
    QByteArray bytes;
    for (const Line& line : render())
        bytes += line.bytes + line.end;
    return bytes;
}

std::vector<int64_t> QuestionDocument::QuestionLines() const {
    std::vector<int64_t> lines;
    int64_t line = 1;
    for (const Question& question : questions_) {
        lines.push_back(line);
        line += 1 + question.answers.size() + (question.right >= 0 ? 1 : 0);
    }
    return lines;
}

// The line index stays, so typing the old text back brings the old bytes back.
void QuestionDocument::SetQuestionText(int question, const QString& text) {
    if (question >= 0 && question < QuestionCount())
        questions_[static_cast<std::size_t>(question)].text = AsTypedQuestion(text);
}

void QuestionDocument::SetAnswerText(int question, int answer, const QString& text) {
    if (question < 0 || question >= QuestionCount())
        return;
    Question& each = questions_[static_cast<std::size_t>(question)];
    if (answer >= 0 && answer < each.answers.size())
        each.answers[answer] = AsTypedAnswer(text);
}

void QuestionDocument::SetRight(int question, int answer) {
    if (question < 0 || question >= QuestionCount())
        return;
    Question& each = questions_[static_cast<std::size_t>(question)];
    // Choosing the same answer again leaves early, which keeps the key line as the teacher wrote
    // it. An answer of -1 takes the choice away.
    if (answer < -1 || answer >= each.answers.size() || answer == each.right)
        return;
    each.right = answer;
    // With its old line forgotten, the key is written anew; otherwise render() would copy the old
    // number.
    each.keyLine = -1;
}

void QuestionDocument::InsertQuestion(int at) {
    // at equal to the count is allowed and appends.
    if (at < 0 || at > QuestionCount())
        return;
    questions_.insert(questions_.begin() + at, Question{});
}

void QuestionDocument::RemoveQuestion(int question) {
    // The question's lines stay in base_ with nothing pointing to them, so they are not written,
    // and the indices of other questions still hold.
    if (question >= 0 && question < QuestionCount())
        questions_.erase(questions_.begin() + question);
}

void QuestionDocument::MoveQuestion(int from, int to) {
    if (from < 0 || from >= QuestionCount() || to < 0 || to >= QuestionCount() || from == to)
        return;
    Question moved = std::move(questions_[static_cast<std::size_t>(from)]);
    questions_.erase(questions_.begin() + from);
    // to is the place after the move: taking A from 0 to 2 in A, B, C gives B, C, A.
    questions_.insert(questions_.begin() + to, std::move(moved));
}

void QuestionDocument::InsertAnswer(int question, int at) {
    if (question < 0 || question >= QuestionCount())
        return;
    Question& each = questions_[static_cast<std::size_t>(question)];
    if (at < 0 || at > each.answers.size())
        return;
    // The list may be shorter than answers; padded with -1, it has a place for at below.
    each.answerLines.resize(static_cast<std::size_t>(each.answers.size()), -1);
    each.answers.insert(at, QString());
    each.answerLines.insert(each.answerLines.begin() + at, -1);
    // An answer put at or before the right one pushes it down: right 1 with at 1 becomes 2, and
    // the key needs a new number. With no right answer, -1 is below every at.
    if (each.right >= at) {
        ++each.right;
        each.keyLine = -1;
    }
}

void QuestionDocument::RemoveAnswer(int question, int answer) {
    if (question < 0 || question >= QuestionCount())
        return;
    Question& each = questions_[static_cast<std::size_t>(question)];
    if (answer < 0 || answer >= each.answers.size())
        return;
    each.answerLines.resize(static_cast<std::size_t>(each.answers.size()), -1);
    each.answers.removeAt(answer);
    each.answerLines.erase(each.answerLines.begin() + answer);
    // Removing the right answer leaves the question without one until another is chosen. An answer
    // removed after the right one changes no number, so the key line is kept.
    if (each.right == answer)
        each.right = -1;
    else if (each.right > answer)
        --each.right;
    else
        return;
    each.keyLine = -1;
}

void QuestionDocument::MoveAnswer(int question, int from, int to) {
    if (question < 0 || question >= QuestionCount())
        return;
    Question& each = questions_[static_cast<std::size_t>(question)];
    const auto count = static_cast<int>(each.answers.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    each.answerLines.resize(static_cast<std::size_t>(count), -1);
    each.answers.move(from, to);
    // The moved answer takes its line index along, so its bytes and line end stay the same in the
    // new place.
    const int line = each.answerLines[static_cast<std::size_t>(from)];
    each.answerLines.erase(each.answerLines.begin() + from);
    each.answerLines.insert(each.answerLines.begin() + to, line);
    // The right answer moves with its text.
    int right = each.right;
    // Moving 0 to 3 with right 2 closes a gap before it and gives 1; moving 3 to 0 with right 1
    // gives 2. A right of -1 fits no case and stays.
    if (right == from)
        right = to;
    else if (from < right && right <= to)
        --right;
    else if (to <= right && right < from)
        ++right;
    if (right != each.right) {
        each.right = right;
        each.keyLine = -1;
    }
}

bool QuestionDocument::ReplaceLines(int64_t line, int64_t count,
                                    const std::vector<std::string>& lines) {
    // Starts from the rendered lines, so edits not yet written count in the numbering. For a
    // document that is not editable these are the lines as read, so such a file can be changed
    // here too.
    std::vector<Line> now = render();
    if (line < 1 || count < 1 || line + count - 1 > static_cast<int64_t>(now.size()))
        return false;
    const auto at = static_cast<std::size_t>(line - 1);
    const auto last = at + static_cast<std::size_t>(count - 1);
    // The lines put in end as the last of those replaced ended.
    const QByteArray end = now[last].end.isEmpty() ? lineEnd_ : now[last].end;
    // The end was copied above because the line it belongs to goes here. An empty lines only
    // removes the range.
    now.erase(now.begin() + static_cast<std::ptrdiff_t>(at),
              now.begin() + static_cast<std::ptrdiff_t>(last + 1));
    std::vector<Line> added;
    for (const std::string& each : lines)
        added.push_back(Line{QByteArray::fromStdString(each), lineEnd_});
    if (!added.empty())
        added.back().end = end;
    now.insert(now.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    // The file keeps its last line end, or its absence.
    if (!now.empty())
        now.back().end = lastEnd_;
    // The whole text is read again, since kinds, indices and the reason for a refusal may all
    // differ now; the document can become editable or stop being so.
    QByteArray bytes;
    for (const Line& each : now)
        bytes += each.bytes + each.end;
    *this = FromBytes(bytes);
    return true;
}

QStringList QuestionDocument::Refusals() const {
    QStringList refusals;
    // An empty list therefore says nothing about a document that is not editable.
    if (!Editable())
        return refusals;
    if (questions_.empty())
        refusals << QStringLiteral("у тесті немає жодного питання");
    const auto tooLong = [](const QString& text) {
        // Measures the text as it will be written: each "&" counts twice, letters count in UTF-8
        // bytes, and one byte is added for a question's mark.
        return static_cast<std::size_t>(written(text).size()) + 1 > kLineStartKept;
    };
    for (std::size_t index = 0; index < questions_.size(); ++index) {
        const Question& question = questions_[index];
        const QString name = QStringLiteral("питання %1").arg(index + 1);
        if (isBlank(question.text))
            refusals << name + QStringLiteral(": порожній текст питання");
        else if (tooLong(question.text))
            refusals << name + QStringLiteral(": текст задовгий, програма тесту покаже лише "
                                              "його початок");
        if (question.answers.isEmpty())
            refusals << name + QStringLiteral(": немає жодної відповіді");
        for (qsizetype answer = 0; answer < question.answers.size(); ++answer) {
            if (isBlank(question.answers[answer]))
                refusals << name + QStringLiteral(": відповідь %1 порожня").arg(answer + 1);
            else if (tooLong(question.answers[answer]))
                refusals << name + QStringLiteral(": відповідь %1 задовга").arg(answer + 1);
        }
        // Asked only when there are answers; a question without any has been told of above.
        if (!question.answers.isEmpty() && question.right < 0)
            refusals << name + QStringLiteral(": не вибрано правильної відповіді");
    }
    return refusals;
}

// The first line with text becomes the question and the others its answers; which one is right is
// left open.
QuestionDocument::Pasted QuestionDocument::SplitPasted(const QString& text) {
    // "1.", "12)", "а)", "Б.", "a)", or a bullet, and the blanks after it.
    static const QRegularExpression numbering(
        QStringLiteral("^\\s*(?:(?:\\d{1,3}|\\p{L})[.)]|[•‣◦▪*·–—-])\\s+"));
    Pasted pasted;
    bool first = true;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|[\r\n\u2028\u2029]")))) {
        // Must come before trimming, as the pattern needs a blank after the number: "1) " alone
        // vanishes and is skipped, but trimmed first it would stay as "1)". For the same reason
        // "3.14 м" keeps its number.
        line.remove(numbering);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (first)
            pasted.question = AsTypedQuestion(line);
        else
            pasted.answers << AsTypedAnswer(line);
        first = false;
    }
    return pasted;
}

QString QuestionDocument::AsTypedQuestion(const QString& text) {
    // No first sign is replaced here: the question mark is written before the text, so the text
    // may begin with anything.
    return oneLine(text);
}

QString QuestionDocument::AsTypedAnswer(const QString& text) {
    QString answer = oneLine(text);
    // An answer has no mark of its own, so one beginning with the mark of a question or a key
    // would be read back as that kind of line. Only the first sign is exchanged.
    if (answer.startsWith(QLatin1Char(kQuestionMark)))
        answer[0] = QChar(kMinusSign);
    else if (answer.startsWith(QLatin1Char(kKeyMark)))
        answer[0] = QChar(kStarSign);
    return answer;
}

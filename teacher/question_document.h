// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

// A question file as the teachers' form edits it: its bytes as lines, each
// with its own line end, and, where the form can show it faithfully, its
// questions with their answers and the right one. Lines are split by the
// quiz program's own reader and told apart by the kind it gives them.
//
// Bytes() of a document opened and not edited are the bytes it was opened
// with. An edit rewrites only the lines of what changed: every other line
// keeps its bytes and its line end, new lines take the file's line end, and
// the last line keeps the last line end of the file, or its absence.
//
// What the teacher types is what the pupil sees: a "&" is written "&&", an
// answer typed with a leading "-" or "*" is kept with the look-alike the
// program shows as written (kMinusSign, kStarSign), and a line end within a
// text becomes a space. A value type: copies are cheap, which the undo uses.
class QuestionDocument {
public:
    // The look-alikes an answer begins with where the teacher typed "-" or
    // "*", which would make the line a question or a key.
    static constexpr char16_t kMinusSign = u'\u2212'; // −
    static constexpr char16_t kStarSign = u'\u2217';  // ∗

    struct Question {
        QString text;
        QStringList answers;
        int right = -1; // the index of the right answer, -1 for none

        // The lines of the document's base that hold each part, -1 for a
        // part typed since; keyLine is kept for as long as right is unchanged.
        int questionLine = -1;
        std::vector<int> answerLines;
        int keyLine = -1;

        bool operator==(const Question&) const = default;
    };

    // A document without lines or questions, as an empty file.
    QuestionDocument() = default;
    // The document of a file's bytes.
    static QuestionDocument FromBytes(const QByteArray& bytes);
    // A new test: one question with no text and no answers, and no lines yet.
    static QuestionDocument NewTest();

    // The file as it would be written now.
    QByteArray Bytes() const;
    // The lines of Bytes(), counted from 1, at which each question begins.
    std::vector<int64_t> QuestionLines() const;

    // Whether the form can show and edit the file's questions; a document
    // that is not can only be mended by fixes, line by line.
    bool Editable() const { return whyNotEditable_.isEmpty(); }
    // In Ukrainian, why the form cannot show the file; empty when it can.
    const QString& WhyNotEditable() const { return whyNotEditable_; }

    const std::vector<Question>& Questions() const { return questions_; }
    int QuestionCount() const { return static_cast<int>(questions_.size()); }

    // The edits of the form; an index out of range does nothing. Texts are
    // taken as typed (AsTyped).
    void SetQuestionText(int question, const QString& text);
    void SetAnswerText(int question, int answer, const QString& text);
    void SetRight(int question, int answer);
    // Inserts an empty question at index at, no answers, none right.
    void InsertQuestion(int at);
    void RemoveQuestion(int question);
    void MoveQuestion(int from, int to);
    // Inserts an empty answer at index at of the question.
    void InsertAnswer(int question, int at);
    void RemoveAnswer(int question, int answer);
    void MoveAnswer(int question, int from, int to);

    // Replaces count lines from line (counted from 1, a line of Bytes()) by
    // lines, none of them to delete them, as a finding's fix says; reads the
    // questions afresh, so that a fixed file may become editable. Returns
    // false where those lines are not all there.
    bool ReplaceLines(int64_t line, int64_t count, const std::vector<std::string>& lines);

    // In Ukrainian, what keeps the questions from being a test that can be
    // saved: an empty question or answer, a question without answers or
    // without a right answer, a text the program would cut. Empty when the
    // document may be saved (a document that is not editable always may:
    // it is written as its lines stand).
    QStringList Refusals() const;

    // A question with its answers as copied from a word processor: the
    // first line that is not blank the question, the others its answers,
    // numbering such as "1.", "а)" or a bullet dropped, texts as typed.
    struct Pasted {
        QString question;
        QStringList answers;
    };
    static Pasted SplitPasted(const QString& text);

    // A question text as the form keeps it: every line end a space.
    static QString AsTypedQuestion(const QString& text);
    // An answer as the form keeps it: line ends spaces, a leading "-" or "*"
    // its look-alike.
    static QString AsTypedAnswer(const QString& text);

    bool operator==(const QuestionDocument&) const = default;

private:
    struct Line {
        QByteArray bytes; // without its line end
        QByteArray end;   // "\n", "\r\n", "\r", or empty for the last line
        bool operator==(const Line&) const = default;
    };

    // The lines as they would be written now.
    std::vector<Line> render() const;
    void read();
    void readQuestions();
    void readLines(const QByteArray& bytes);

    std::vector<Line> base_;
    QByteArray lineEnd_ = "\n"; // of new lines
    QByteArray lastEnd_ = "\n"; // of the last line
    std::vector<Question> questions_;
    QString whyNotEditable_;
};

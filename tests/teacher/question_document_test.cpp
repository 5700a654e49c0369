// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_reading.h"
#include "teacher/question_document.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The copy goes by length, so a byte order mark, control characters and bytes that are not UTF-8
// reach FromBytes as the case spells them.
QByteArray bytesOf(const std::string& text) {
    return QByteArray::fromStdString(text);
}

// The engine's reading of the document as it would be saved.
EngineReading engineReadingOf(const QuestionDocument& document, std::vector<int32_t> rights) {
    // ReadByEngine takes a path, so the bytes go through a real file first. The entries of rights
    // are the answers to pick, counted from zero in question order, and the score in the reading
    // depends on them: a right pick adds one.
    TemporaryWorkingDirectory directory;
    WriteBytes(directory.path() / "variant1.txt", document.Bytes().toStdString());
    return ReadByEngine(directory.path() / "variant1.txt", rights);
}

// One file's bytes and what opening them must give. The reason is looked for inside the message of
// WhyNotEditable, so a case states only the part that tells its fault from the others.
struct RoundTrip {
    const char* name;
    std::string bytes;
    bool editable;
    // Of a file the form cannot show, what it says of why.
    const char* why = "";
};

std::vector<RoundTrip> roundTrips() {
    std::vector<RoundTrip> cases = {
        {"LfWithLastLineEnd", "-Q\na\nb\n*2\n", true},
        {"CrLfWithoutLastLineEnd", "-Q\r\na\r\nb\r\n*2", true},
        {"CrLineEnds", "-Q\ra\r*1\r", true},
        {"MixedLineEnds", "-Q\r\na\nb\r*2\r\n-R\nc\n*1", true},
        {"KeyWrittenOtherwise", "-Q\na\nb\n* 02\n", true},
        {"Empty", "", true},
        {"ByteOrderMark", "\xEF\xBB\xBF-Q\na\n*1\n", false, "позначки порядку байтів (BOM)"},
        {"Windows1251", "-\xD0\xE8\xF1\na\n*1\n", false, "рядок 1 не в кодуванні UTF-8"},
        {"CtrlZ", "-Q\na\n*1\x1A\n-R\n", false, "у рядку 3 є невидимий керівний знак"},
        {"EmptyLine", "-Q\na\n\n*1\n", false, "рядок 3 порожній"},
        {"LfCr", "-Q\n\ra\n*1\n", false, "рядок 2 порожній"},
        {"SingleAccessKeyMark", "-AT&T\na\n*1\n", false, "у рядку 1 є одинарний знак «&»"},
        {"MinusAnswer", "-Q\na\n-5\nb\n*1\n", false, "у питанні рядка 1 немає ключа"},
        {"LastLineNotKey", "-Q\na\n*1\nb", false, "рядок 4 стоїть після ключа"},
        {"KeyOutOfRange", "-Q\na\n*3\n", false, "ключ у рядку 3 не номер жодної відповіді"},
        {"TwoKeys", "-Q\na\n*1\n*1\n", false, "у питанні рядка 1 два ключі"},
        {"FirstLineNotQuestion", "Q\na\n*1\n", false, "перший рядок не питання"},
        {"LineTheEngineCuts", "-Q\n" + std::string(20000, 'a') + "\n*1\n", false,
         "рядок 2 задовгий"},
    };
    // The example files are read while the suite's parameters are built, before a test body runs,
    // and are held to the same byte-for-byte rule as the short cases.
    for (const char* name : {"variant1.txt", "variant2.txt"})
        cases.push_back({name, ReadBytes(std::filesystem::path(EXAMPLES_DIR) / name), true});
    return cases;
}

class RoundTripTest : public testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, OpenedAndSavedWithoutAnEditIsTheSameBytes) {
    const QuestionDocument document = QuestionDocument::FromBytes(bytesOf(GetParam().bytes));
    // The bytes must come back also from a file the form cannot show: refusing to edit it must not
    // alter or lose what was read.
    EXPECT_EQ(document.Bytes().toStdString(), GetParam().bytes);
    EXPECT_EQ(document.Editable(), GetParam().editable) << document.WhyNotEditable().toStdString();
    EXPECT_TRUE(document.WhyNotEditable().contains(QString::fromUtf8(GetParam().why)))
        << document.WhyNotEditable().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTripTest, testing::ValuesIn(roundTrips()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "variant1.txt" has to become "variant1_txt".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(QuestionDocumentTest, ExamplesReadAsTheEngineShowsThem) {
    for (const char* name : {"variant1.txt", "variant2.txt"}) {
        const auto document = QuestionDocument::FromBytes(
            bytesOf(ReadBytes(std::filesystem::path(EXAMPLES_DIR) / name)));
        // Fatal on a mismatch, because the loop below indexes twelve questions without checking
        // again.
        ASSERT_EQ(document.QuestionCount(), 12) << name;
        std::vector<int32_t> rights;
        for (const auto& question : document.Questions())
            rights.push_back(question.right);
        // The picks are the keys as the document understood them. A score of 12 therefore shows
        // that the engine found the same right answer in all twelve questions, not just the same
        // texts.
        const EngineReading reading = engineReadingOf(document, rights);
        ASSERT_EQ(reading.questions.size(), 12u);
        for (std::size_t index = 0; index < 12; ++index) {
            const auto& question = document.Questions()[index];
            EXPECT_EQ(reading.questions[index].question, question.text.toStdString());
            ASSERT_EQ(reading.questions[index].answers.size(),
                      static_cast<std::size_t>(question.answers.size()));
        }
        EXPECT_EQ(reading.score, "12") << name;
    }
}

TEST(QuestionDocumentTest, AnEditRewritesOnlyItsLinesKeepingTheLineEnds) {
    QuestionDocument document =
        QuestionDocument::FromBytes(bytesOf("-Q\r\na\r\nb\r\n* 2\r\n-R\r\nc\r\nd\r\n*1"));
    document.SetAnswerText(0, 0, QStringLiteral("аа"));
    EXPECT_EQ(document.Bytes().toStdString(), "-Q\r\nаа\r\nb\r\n* 2\r\n-R\r\nc\r\nd\r\n*1");
    // Answers are counted from zero here and from one in the file, so index 0 is written as "*1".
    // Until this call the key keeps its own spelling "* 2", since changing an answer's text does
    // not touch the key's line.
    document.SetRight(0, 0);
    EXPECT_EQ(document.Bytes().toStdString(), "-Q\r\nаа\r\nb\r\n*1\r\n-R\r\nc\r\nd\r\n*1");
    // A question added at the end: the last line end stays absent.
    document.InsertQuestion(2);
    // Index 2 was the number of questions, so the insertion above appended. The old last line,
    // "*1" without a line end, must get a CRLF now that lines follow it.
    document.SetQuestionText(2, QStringLiteral("S"));
    document.InsertAnswer(2, 0);
    document.SetAnswerText(2, 0, QStringLiteral("e"));
    document.SetRight(2, 0);
    EXPECT_EQ(document.Bytes().toStdString(),
              "-Q\r\nаа\r\nb\r\n*1\r\n-R\r\nc\r\nd\r\n*1\r\n-S\r\ne\r\n*1");
    // The last question moved first: its lines take the file's line end.
    document.MoveQuestion(2, 0);
    // The key of R is the last line now and goes without a line end, while the key of S, which had
    // none, gains one.
    EXPECT_EQ(document.Bytes().toStdString(),
              "-S\r\ne\r\n*1\r\n-Q\r\nаа\r\nb\r\n*1\r\n-R\r\nc\r\nd\r\n*1");
}

TEST(QuestionDocumentTest, EachEditIsReadByTheEngineAsMeant) {
    QuestionDocument document =
        QuestionDocument::FromBytes(bytesOf("-Q\na\nb\nc\n*2\n-R\nd\n*1\n"));
    document.MoveAnswer(0, 1, 0); // b a c, b still right
    // The right answer follows its text, not its position: b goes from index 1 to 0 with the move,
    // and back to 1 when an empty answer is inserted before it below.
    EXPECT_EQ(document.Questions()[0].right, 0);
    document.RemoveAnswer(0, 2); // b a
    document.InsertAnswer(0, 0); // _ b a, b still right
    // In the file a leading "-" starts a question and a leading "*" a key. An answer typed with
    // either is stored with a look-alike sign, or it would be read as something else.
    document.SetAnswerText(0, 0, QStringLiteral("-5 м/с"));
    // A lone LF and a CRLF pair each become one space, since a question takes a single line.
    document.SetQuestionText(0, QStringLiteral("Q & A\nпро\r\nрух"));
    document.SetAnswerText(0, 2, QStringLiteral("*2"));
    document.SetRight(1, 0);
    document.InsertQuestion(1);
    document.SetQuestionText(1, QStringLiteral("AT&T?"));
    document.InsertAnswer(1, 0);
    document.InsertAnswer(1, 1);
    document.SetAnswerText(1, 0, QStringLiteral("x"));
    document.SetAnswerText(1, 1, QStringLiteral("y"));
    document.SetRight(1, 1);
    // The order was Q, AT&T, R. Moving index 2 to 1 gives Q, R, AT&T, which is the order of the
    // keys 1, 0, 1 expected below.
    document.MoveQuestion(2, 1);
    ASSERT_TRUE(document.Refusals().isEmpty()) << document.Refusals().join("; ").toStdString();

    std::vector<int32_t> rights;
    for (const auto& question : document.Questions())
        rights.push_back(question.right);
    EXPECT_EQ(rights, (std::vector<int32_t>{1, 0, 1}));
    const EngineReading reading = engineReadingOf(document, rights);
    // The engine's texts are captions, where a literal "&" is written twice, while the document's
    // own text holds it once.
    const std::vector<EngineReading::Shown> expected = {
        {"Q && A про рух", {"−5 м/с", "b", "∗2"}},
        {"R", {"d"}},
        {"AT&&T?", {"x", "y"}},
    };
    EXPECT_EQ(reading.questions, expected);
    // Three right picks give 3. Picking the first answer throughout gives 1, because only R has
    // its key at index 0.
    EXPECT_EQ(reading.score, "3");
    // A wrong pick scores nothing: the keys are where the form put them.
    EXPECT_EQ(engineReadingOf(document, {0, 0, 0}).score, "1");
}

TEST(QuestionDocumentTest, TypedTextIsKeptAsThePupilWillSeeIt) {
    EXPECT_EQ(QuestionDocument::AsTypedAnswer(QStringLiteral("-5")), QStringLiteral("−5"));
    EXPECT_EQ(QuestionDocument::AsTypedAnswer(QStringLiteral("*2")), QStringLiteral("∗2"));
    // Only a mark at the start of an answer is replaced; a hyphen further on cannot be taken for a
    // question. A question keeps its leading hyphen too, as its line already begins with the
    // file's own "-".
    EXPECT_EQ(QuestionDocument::AsTypedAnswer(QStringLiteral("5 - 3")), QStringLiteral("5 - 3"));
    EXPECT_EQ(QuestionDocument::AsTypedQuestion(QStringLiteral("-5?")), QStringLiteral("-5?"));
    EXPECT_EQ(QuestionDocument::AsTypedQuestion(QStringLiteral("a\r\nb\nc\rd\u2029e")),
              QStringLiteral("a b c d e"));
}

TEST(QuestionDocumentTest, APastedQuestionLosesItsNumberingAndBullets) {
    // The first line is the question and blank lines are dropped. "а)", "Б.", "•" and a star
    // followed by a space are cut as list marks, and what remains is treated as a typed answer: "•
    // -5 м/с" gives "−5 м/с" and "2) *2" gives "∗2". The bare 5 of "5 м/с" has no dot or bracket,
    // so it stays.
    const auto pasted = QuestionDocument::SplitPasted(
        QStringLiteral("  3. Що таке траєкторія?\r\n\r\nа) Довжина шляху\nБ. Лінія руху\r"
                       "• -5 м/с\u2029* 12 м\n2) *2\n5 м/с\n"));
    EXPECT_EQ(pasted.question, QStringLiteral("Що таке траєкторія?"));
    EXPECT_EQ(pasted.answers,
              (QStringList{QStringLiteral("Довжина шляху"), QStringLiteral("Лінія руху"),
                           QStringLiteral("−5 м/с"), QStringLiteral("12 м"), QStringLiteral("∗2"),
                           QStringLiteral("5 м/с")}));
}

struct Refusal {
    const char* name;
    std::string bytes;
    const char* refusal;
};

class RefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, WhatCannotBeATestIsRefused) {
    QuestionDocument document = QuestionDocument::FromBytes(bytesOf(GetParam().bytes));
    // All the cases open as editable, the empty file included; a refusal concerns what the
    // document holds at saving, not whether the form can show it.
    ASSERT_TRUE(document.Editable());
    // The name of the case chooses the edit that spoils the document. NoQuestions matches none of
    // them and is refused as opened.
    if (std::string(GetParam().name) == "EmptyAnswer")
        document.InsertAnswer(0, 1);
    if (std::string(GetParam().name) == "BlankQuestion")
        document.SetQuestionText(0, QStringLiteral("  "));
    if (std::string(GetParam().name) == "NoAnswers")
        document.RemoveAnswer(0, 0);
    // The index -1 means that no answer is right.
    if (std::string(GetParam().name) == "NoRightAnswer")
        document.SetRight(0, -1);
    // The whole list is compared, so a single fault must give a single message: with its only
    // answer removed, a question is not also reported for lacking a right one.
    ASSERT_EQ(document.Refusals(), QStringList{QString::fromUtf8(GetParam().refusal)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    testing::Values(Refusal{"NoQuestions", "", "у тесті немає жодного питання"},
                    Refusal{"EmptyAnswer", "-Q\na\n*1\n", "питання 1: відповідь 2 порожня"},
                    Refusal{"BlankQuestion", "-Q\na\n*1\n", "питання 1: порожній текст питання"},
                    Refusal{"NoAnswers", "-Q\na\n*1\n", "питання 1: немає жодної відповіді"},
                    Refusal{"NoRightAnswer", "-Q\na\n*1\n",
                            "питання 1: не вибрано правильної відповіді"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionDocumentTest, ANewTestIsOneEmptyQuestionThatIsRefused) {
    const QuestionDocument document = QuestionDocument::NewTest();
    ASSERT_EQ(document.QuestionCount(), 1);
    EXPECT_TRUE(document.Editable());
    EXPECT_EQ(document.Refusals(),
              (QStringList{QStringLiteral("питання 1: порожній текст питання"),
                           QStringLiteral("питання 1: немає жодної відповіді")}));
}

TEST(QuestionDocumentTest, AFixedLineMakesTheFileEditableKeepingItsLineEnds) {
    QuestionDocument document =
        QuestionDocument::FromBytes(bytesOf("-Q\r\na\r\n-5\r\nb\r\n*1\r\n\r\n"));
    ASSERT_FALSE(document.Editable());
    ASSERT_TRUE(document.ReplaceLines(6, 1, {}));
    ASSERT_TRUE(document.ReplaceLines(3, 1, {"−5"}));
    EXPECT_EQ(document.Bytes().toStdString(), "-Q\r\na\r\n−5\r\nb\r\n*1\r\n");
    ASSERT_TRUE(document.Editable()) << document.WhyNotEditable().toStdString();
    EXPECT_EQ(document.Questions()[0].answers,
              (QStringList{QStringLiteral("a"), QStringLiteral("−5"), QStringLiteral("b")}));
    EXPECT_FALSE(document.ReplaceLines(6, 1, {}));
}

} // namespace

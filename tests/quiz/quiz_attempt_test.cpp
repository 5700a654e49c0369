// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/failures.h"
#include "quiz/quiz_attempt.h"
#include "recording_view.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Calls = std::vector<std::string>;

// Two questions of three and two answers; the keys are 2 and 1.
constexpr const char* kTwoQuestions = "-Q1\nA\nB\nC\n*2\n-Q2\nD\nE\n*1\n";

// Drives a TQuizAttempt through small question files and checks what a RecordingView receives, as
// final state and as an ordered list of calls. In the files a line opening with "-" is a question,
// one opening with "*" is its key, and the rest are answers. Keys count from 1 and picks from 0,
// so key 2 is met by press(1). A test writes its file into the temporary directory, starts a
// variant, which loads the first question, and then presses: a press scores the question on screen
// and loads the next one. The last key is an exception, as it is converted only by the finishing
// press.
class QuizAttemptTest : public testing::Test {
protected:
    // Starts on variant1.txt with the given content.
    void start(const std::string& content) {
        directory.write("variant1.txt", content);
        attempt.StartVariant(0);
    }
    // Picks an answer (-1 for none) and presses the next-question button.
    void press(int32_t answer) {
        view.pick(answer);
        attempt.NextQuestion();
    }
    // Returns the text of the Failure that operation throws, so one comparison checks both its
    // type and its message. An exception of an unrelated type passes through and fails the test in
    // GoogleTest.
    template <typename Failure>
    std::string failureOf(auto operation) {
        try {
            operation();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "no failure";
    }

    // The order matters: the directory is entered before attempt exists and removed only after
    // attempt is gone, and view must be there before attempt is built on it.
    TemporaryWorkingDirectory directory;
    RecordingView view;
    TQuizAttempt attempt{view};
};

TEST_F(QuizAttemptTest, WholeTestMakesExactlyTheseViewCalls) {
    start(kTwoQuestions);
    EXPECT_EQ(view.take(), (Calls{"SetVariantChoiceEnabled(false)", "SetAnswersEnabled(true)",
                                  "SetNextEnabled(true)", "SetQuestionText(Q1)", "AddAnswer(A)",
                                  "AddAnswer(B)", "AddAnswer(C)"}));
    // A press without a pick asks for PickedAnswer only once, so the second call belongs to a
    // press that goes on. The point for pick 1 against key 2 is not shown yet: while Q2 loads, the
    // label gets the raw lines.
    press(1);
    EXPECT_EQ(view.take(), (Calls{"PickedAnswer", "PickedAnswer", "ClearAnswers",
                                  "SetQuestionText(Q2)", "SetScoreLabel(D)", "AddAnswer(D)",
                                  "SetScoreLabel(E)", "AddAnswer(E)", "SetScoreLabel(*1)"}));
    // Pick 0 meets key 1 for the second point. Nothing is left to load, so the answers are not
    // cleared.
    press(0);
    EXPECT_EQ(view.take(),
              (Calls{"PickedAnswer", "PickedAnswer", "SetScoreLabel(2)", "SetNextEnabled(false)"}));
    EXPECT_EQ(view.score, "2");
}

TEST_F(QuizAttemptTest, EachVariantReadsItsOwnFile) {
    directory.write("variant1.txt", "-first\nA\n*1");
    directory.write("variant2.txt", "-second\nA\n*1");
    attempt.StartVariant(1);
    EXPECT_EQ(view.question, "second");
}

TEST_F(QuizAttemptTest, AttemptOnANamedFileReadsItForTheFirstVariantOnly) {
    directory.write("variant1.txt", "-first\nA\n*1");
    directory.write("variant2.txt", "-second\nA\n*1");
    directory.write("other.txt", "-other\nA\nB\n*2\n-next\nC\n*1");
    RecordingView named;
    TQuizAttempt onOther(named, "other.txt");
    EXPECT_EQ(onOther.AnswerNumber(), 0);
    // AnswerNumber holds the key of the question on screen as soon as it is loaded: 0 before the
    // start, then 2 from "*2" without a press.
    onOther.StartVariant(0);
    EXPECT_EQ(named.question, "other");
    EXPECT_EQ(onOther.AnswerNumber(), 2);
    RecordingView second;
    TQuizAttempt secondOnOther(second, "other.txt");
    // The name given to the constructor stands in for variant1.txt only, so index 1 still leads to
    // variant2.txt.
    secondOnOther.StartVariant(1);
    EXPECT_EQ(second.question, "second");
}

TEST_F(QuizAttemptTest, ScoreLabelShowsTheRawLinesReadWhileLoading) {
    start("-Q1\nA\n*1\n-Q2\nB\n*1\n-Q3\nC\n*1");
    // Loading Q2 reads B, *1 and then -Q3, the line that ends Q2, and the label keeps the last of
    // them. Loading Q3 stops at the file's last line, *1, and the finishing press puts the score
    // over it.
    press(0);
    EXPECT_EQ(view.score, "-Q3");
    press(0);
    EXPECT_EQ(view.score, "*1");
    press(0);
    EXPECT_EQ(view.score, "3");
}

TEST_F(QuizAttemptTest, PressWithoutPickBeforeEndDoesNothing) {
    start(kTwoQuestions);
    view.take();
    press(-1);
    // The press stops before the answers are cleared or a line is read, so the same question can
    // still be answered and scored afterwards.
    EXPECT_EQ(view.take(), (Calls{"PickedAnswer"}));
    EXPECT_EQ(view.question, "Q1");
    EXPECT_EQ(view.answers, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(view.score, "Label1");
    press(1);
    EXPECT_EQ(view.question, "Q2");
    press(0);
    EXPECT_EQ(view.score, "2");
}

TEST_F(QuizAttemptTest, OneQuestionFileFinishesOnTheFirstPress) {
    start("-Only\nA\nB\n*2");
    EXPECT_EQ(view.question, "Only");
    press(1);
    EXPECT_EQ(view.score, "1");
    EXPECT_FALSE(view.nextEnabled);
}

TEST_F(QuizAttemptTest, PressWithoutPickAtTheLastQuestionFinishes) {
    const struct {
        const char* lastKey;
        const char* score;
    } cases[] = {{"*1", "0"}, {"*0", "1"}};
    // A missing pick does not stop the press at the last question and is scored like any other, as
    // pick + 1: -1 gives 0, which misses key 1 but meets key 0.
    for (const auto& [lastKey, score] : cases) {
        TQuizAttempt fresh(view);
        directory.write("variant1.txt", std::string("-Q\nA\n") + lastKey);
        fresh.StartVariant(0);
        view.pick(-1);
        fresh.NextQuestion();
        EXPECT_EQ(view.score, score) << lastKey;
        EXPECT_FALSE(view.nextEnabled);
    }
}

TEST_F(QuizAttemptTest, OnlyTheKeyedAnswerScores) {
    const struct {
        int32_t pick;
        const char* key;
        const char* score;
    } cases[] = {{1, "*2", "1"}, {0, "*2", "0"}, {2, "*2", "0"}, {2, "*9", "0"}, {0, "*-1", "0"}};
    // Pick 1 compares as 2 and meets key 2, while picks 0 and 2 compare as 1 and 3. Keys 9 and -1
    // fit none of the three answers; that is no error, they just cannot be met here.
    for (const auto& [pick, key, score] : cases) {
        TQuizAttempt fresh(view);
        directory.write("variant1.txt", std::string("-Q\nA\nB\nC\n") + key);
        fresh.StartVariant(0);
        view.pick(pick);
        fresh.NextQuestion();
        EXPECT_EQ(view.score, score) << "pick " << pick << " key " << key;
    }
}

TEST_F(QuizAttemptTest, KeyBeforeTheAnswersScoresLikeKeyAfterThem) {
    // A key line does not close its question: A and B still join Q1, and only the next "-" line
    // ends it.
    start("-Q1\n*2\nA\nB\n-Q2\nC\n*1");
    EXPECT_EQ(view.answers, (std::vector<std::string>{"A", "B"}));
    press(1);
    press(0);
    EXPECT_EQ(view.score, "2");
}

TEST_F(QuizAttemptTest, QuestionWithoutKeyUsesTheKeyBeforeIt) {
    // The first question has no key: nothing matches it. The third has none
    // either and is scored against the second's key, 2.
    start("-Q1\nA\nB\n-Q2\nA\nB\n*2\n-Q3\nA\nB\n-Q4\nA\n*1");
    // The picks compare as 1, 2, 2 and 1 and earn 0 + 1 + 1 + 1 = 3.
    press(0);
    press(1);
    press(1);
    press(0);
    EXPECT_EQ(view.score, "3");
}

TEST_F(QuizAttemptTest, LastOfSeveralKeyLinesCounts) {
    // If the first key were kept, pick 0 would miss the 2 on Q1 and the score would end at 1.
    start("-Q1\nA\n*2\nB\n*1\n-Q2\nA\n*1");
    press(0);
    press(0);
    EXPECT_EQ(view.score, "2");
}

TEST_F(QuizAttemptTest, ThreeRightOfFiveShowsThreeAndDisablesNext) {
    start("-1\na\nb\n*1\n-2\na\nb\n*2\n-3\na\nb\n*1\n-4\na\nb\n*2\n-5\na\nb\n*1");
    // The picks compare as 1, 2, 1, 1, 2 against the keys 1, 2, 1, 2, 1, so the first three score
    // and the last two miss.
    for (const int32_t pick : {0, 1, 0, 0, 1})
        press(pick);
    EXPECT_EQ(view.score, "3");
    EXPECT_EQ(view.calls.back(), "SetNextEnabled(false)");
}

TEST_F(QuizAttemptTest, EachQuestionsAnswersReplaceThePrevious) {
    start("-Q1\nA\nB\n*1\n-Q2\nC\nD\nE\n*1");
    EXPECT_EQ(view.answers, (std::vector<std::string>{"A", "B"}));
    press(0);
    EXPECT_EQ(view.answers, (std::vector<std::string>{"C", "D", "E"}));
}

TEST_F(QuizAttemptTest, PressBeforeAnyVariantFailsAndChangesNothing) {
    // The pick is asked for once before the failure, whether there is one or not, and no control
    // or text changes.
    EXPECT_EQ(failureOf<EInOutError>([&] { press(-1); }), "File not open");
    EXPECT_EQ(view.take(), (Calls{"PickedAnswer"}));
    EXPECT_EQ(failureOf<EInOutError>([&] { press(0); }), "File not open");
    EXPECT_EQ(view.take(), (Calls{"PickedAnswer"}));
}

TEST_F(QuizAttemptTest, MissingFileFailsAfterTheControlsWereSwitched) {
    // The controls are switched before the file is opened, so a failed start leaves the variant
    // choice disabled and the next button enabled; the presses after it fail because no file is
    // open.
    EXPECT_EQ(failureOf<EInOutError>([&] { attempt.StartVariant(1); }), "File not found");
    EXPECT_EQ(view.take(), (Calls{"SetVariantChoiceEnabled(false)", "SetAnswersEnabled(true)",
                                  "SetNextEnabled(true)"}));
    EXPECT_EQ(failureOf<EInOutError>([&] { press(-1); }), "File not open");
    EXPECT_EQ(failureOf<EInOutError>([&] { press(0); }), "File not open");
}

TEST_F(QuizAttemptTest, VariantOtherThanTheTwoIsNotAssigned) {
    directory.write("variant1.txt", kTwoQuestions);
    // Only indexes 0 and 1 have a file name. Index 2 therefore fails differently from a missing
    // file, though again after the variant choice was disabled.
    EXPECT_EQ(failureOf<EInOutError>([&] { attempt.StartVariant(2); }), "File not assigned");
    EXPECT_FALSE(view.variantChoiceEnabled);
    EXPECT_EQ(failureOf<EInOutError>([&] { press(-1); }), "File not open");
}

TEST_F(QuizAttemptTest, BadKeyInTheMiddleShowsItsRestAsAnAnswerNext) {
    start("-Q1\nA\nB\n*2\n-Q2\nC\n*x\n-Q3\nD\n*1");
    // The press first scores Q1, pick 1 against key 2, and fails only while loading Q2. By then
    // the "*" is consumed, so "x" remains as the next line to read and no longer looks like a key.
    EXPECT_EQ(failureOf<EConvertError>([&] { press(1); }), "\"x\" is an invalid integer");
    EXPECT_EQ(view.question, "Q2");
    EXPECT_EQ(view.answers, (std::vector<std::string>{"C"}));
    press(0); // scored against the key 2 still in force: no point
    EXPECT_EQ(view.question, "Q2");
    EXPECT_EQ(view.answers, (std::vector<std::string>{"x"}));
    press(0);
    EXPECT_EQ(view.question, "Q3");
    press(0);
    // One point comes from Q1 and one from Q3; the two presses between them compared 1 with key 2.
    EXPECT_EQ(view.score, "2");
}

TEST_F(QuizAttemptTest, BadKeyWhileStartingLeavesTheScoreAtZero) {
    // A point won on the first variant, then a start on the second that fails
    // at its first key: the score was set to 0 before the failure.
    start("-Q1\nA\n*1\n-Q2\nB\n*1");
    press(0);
    directory.write("variant2.txt", "-Q1\nA\n*?\n-Q2\nB\n*1");
    EXPECT_EQ(failureOf<EConvertError>([&] { attempt.StartVariant(1); }),
              "\"?\" is an invalid integer");
    EXPECT_EQ(view.question, "Q1");
    // No answer that exists is picked from here on: no point is won.
    press(5);
    // The press before showed the leftover "?" as an answer, this one loads Q2 and the next one
    // finishes. Pick 5 compares as 6, which is no key here.
    press(5);
    press(5);
    EXPECT_FALSE(view.nextEnabled);
    EXPECT_EQ(view.score, "0");
}

// A key text of bytes that differ from their neighbours, so that a quote
// shifted by one byte does not pass: "0123456789" over and over, a "!"
// before its last byte.
std::string patternedKey(std::size_t length) {
    // The length must be at least 2 to have room for the "!". A length of 12 gives "0123456789!1".
    std::string key(length, ' ');
    for (std::size_t at = 0; at < length; ++at)
        key[at] = static_cast<char>('0' + at % 10);
    key[length - 2] = '!';
    return key;
}

// The failure of a press as the pupil would be told it, and where the
// message quotes the key.
struct KeyFailure {
    std::string message;
    QuotedText quoted;
};

TEST_F(QuizAttemptTest, LongLastKeyFailsFromWhatIsKeptAndLosesOneByteAtEachPress) {
    // Longer than what is kept of a line whole, and than one read: the start
    // is dropped past and taken again from the file.
    const std::string key = patternedKey(3 * kLineStartKept);
    start("-Q\nA\n*" + key);
    auto pressFailure = [&] {
        try {
            press(0);
        } catch (const EConvertError& failure) {
            return KeyFailure{std::string(failure.Message()),
                              failure.Quoted().value_or(QuotedText{})};
        }
        return KeyFailure{"no failure", {}};
    };
    // Runs while the rest is longer than the two quoted ends together, that is, while the message
    // leaves bytes out. The first press takes off only the "*", so at dropped = 0 the rest is the
    // entire key.
    for (std::size_t dropped = 0; dropped + kQuotedStartKept + kQuotedEndKept < key.size();
         ++dropped) {
        const KeyFailure failure = pressFailure();
        const std::string rest = key.substr(dropped);
        const std::string expected = "\"" + rest.substr(0, kQuotedStartKept) +
                                     rest.substr(rest.size() - kQuotedEndKept) +
                                     "\" is an invalid integer";
        ASSERT_EQ(failure.message, expected) << "after " << dropped << " bytes dropped";
        // The opening quotation mark is at position 0, so the quoted text begins at 1 and is cut
        // kQuotedStartKept bytes later. TextSize counts the bytes left out as well.
        EXPECT_EQ(failure.quoted.From, 1U);
        EXPECT_EQ(failure.quoted.CutAt, 1 + kQuotedStartKept);
        EXPECT_EQ(failure.quoted.TextSize(), rest.size());
    }
    // Short enough to quote whole, then short enough to be a number: "!1"
    // still is none, "1" is, and the test ends.
    ASSERT_EQ(key.substr(key.size() - 2), "!1");
    KeyFailure failure;
    // "no failure" also ends the loop, so a key accepted too early shows up in the checks below.
    do
        failure = pressFailure();
    while (failure.message != "no failure" && failure.message != "\"!1\" is an invalid integer");
    EXPECT_EQ(failure.quoted.TextSize(), 2U);
    EXPECT_EQ(failure.quoted.LeftOut, 0U);
    press(0);
    EXPECT_EQ(view.score, "1");
    EXPECT_FALSE(view.nextEnabled);
}

TEST_F(QuizAttemptTest, LongLinesShowTheirFirstBytesOnly) {
    // Both lines exceed what is kept, one by 5 bytes and one twentyfold. B and the keys are read
    // correctly only if the dropped bytes are skipped up to the line's end.
    const std::string question(kLineStartKept + 5, 'q'), answer(20 * kLineStartKept, 'a');
    start("-" + question + "\n" + answer + "\nB\n*2\n-" + question + "\n" + answer + "\n*1");
    EXPECT_EQ(view.question, question.substr(0, kLineStartKept));
    EXPECT_EQ(view.answers, (std::vector<std::string>{answer.substr(0, kLineStartKept), "B"}));
    press(1);
    EXPECT_EQ(view.answers, (std::vector<std::string>{answer.substr(0, kLineStartKept)}));
    press(0);
    EXPECT_EQ(view.score, "2");
}

TEST_F(QuizAttemptTest, BadLastKeyLosesOneByteAtEachPress) {
    // The trailing space makes the key no integer. The start does not notice; the presses then
    // take off "*", "3" and the space in turn, and after that the text stays empty.
    start("-Q\nA\n*3 ");
    view.take();
    EXPECT_EQ(failureOf<EConvertError>([&] { press(0); }), "\"3 \" is an invalid integer");
    EXPECT_EQ(failureOf<EConvertError>([&] { press(0); }), "\" \" is an invalid integer");
    EXPECT_EQ(failureOf<EConvertError>([&] { press(0); }), "\"\" is an invalid integer");
    EXPECT_EQ(failureOf<EConvertError>([&] { press(-1); }), "\"\" is an invalid integer");
    EXPECT_EQ(view.score, "Label1");
    EXPECT_TRUE(view.nextEnabled);
}

TEST_F(QuizAttemptTest, PressAfterTheEndFailsAsNotOpen) {
    start("-Q\nA\n*1");
    press(0);
    EXPECT_EQ(failureOf<EInOutError>([&] { press(0); }), "File not open");
    EXPECT_EQ(view.score, "1");
}

TEST_F(QuizAttemptTest, EmptyLineFailsWithoutReadingPastIt) {
    directory.write("variant1.txt", "-Q1\nA\n*1\n\n-Q2\nB\n*1");
    EXPECT_EQ(failureOf<Exception>([&] { attempt.StartVariant(0); }),
              "Empty line in question file");
    EXPECT_EQ(view.answers, std::vector<std::string>{"A"});
    // The empty line stays pending: every later press meets it again.
    EXPECT_EQ(failureOf<Exception>([&] { press(0); }), "Empty line in question file");
    // The old answers are cleared before the next line is read, so the failing press leaves an
    // empty list under the old question.
    EXPECT_EQ(view.answers, std::vector<std::string>{});
    EXPECT_EQ(view.question, "Q1");
}

TEST_F(QuizAttemptTest, EmptyFileFailsAsAnEmptyLine) {
    directory.write("variant1.txt", "");
    EXPECT_EQ(failureOf<Exception>([&] { attempt.StartVariant(0); }),
              "Empty line in question file");
}

TEST_F(QuizAttemptTest, FileOfOneQuestionLineFailsAtItsMissingKey) {
    start("-Q");
    EXPECT_EQ(view.question, "Q");
    // The only line has already served as the question, and nothing of it is left to convert as
    // the last key.
    EXPECT_EQ(failureOf<EConvertError>([&] { press(-1); }), "\"\" is an invalid integer");
}

TEST_F(QuizAttemptTest, ByteOrderMarkMakesTheFirstLineAnAnswer) {
    // The line's first byte is not "-", so it is taken as an answer and no question text is set.
    start("\xEF\xBB\xBF-Q\nA\n*1");
    EXPECT_EQ(view.answers.front(), "\xEF\xBB\xBF-Q");
    EXPECT_EQ(view.question, "");
}

TEST_F(QuizAttemptTest, SecondStartOnAnOpenFileStartsAfresh) {
    start(kTwoQuestions);
    press(1);
    // One point is already won here; if the start kept it, the score would end at 3.
    attempt.StartVariant(0);
    EXPECT_EQ(view.question, "Q1");
    press(1);
    press(0);
    EXPECT_EQ(view.score, "2");
}

TEST_F(QuizAttemptTest, ExtremeKeyNumbersMatchNothing) {
    // Both texts must pass as numbers, or the start or the last press would throw. Pick 0 compares
    // as 1 and meets neither.
    start("-Q1\nA\n*-2147483648\n-Q2\nA\n*$80000000");
    press(0);
    press(0);
    EXPECT_EQ(view.score, "0");
}

TEST_F(QuizAttemptTest, FileDeletedDuringTheTestIsStillReadToTheEnd) {
    start(kTwoQuestions);
    // On POSIX systems removal takes away only the name; the open file keeps its content until it
    // is closed.
    std::filesystem::remove("variant1.txt");
    press(1);
    EXPECT_EQ(view.question, "Q2");
    press(0);
    EXPECT_EQ(view.score, "2");
}

TEST_F(QuizAttemptTest, FileCutShortDuringTheTestEndsIt) {
    // Beyond one read of the reader, so that the cut part is not yet read.
    std::string content = "-Q1\nA\nB\n*2\n";
    // The first question takes 11 bytes and each later one 10, so a block of 12, 22, 32 or so on
    // bytes ends just after a "-".
    while (content.size() < 3 * kQuestionFileBlockSize)
        content += "-Q\nA\nB\n*1\n";
    start(content);
    std::filesystem::resize_file("variant1.txt", 0);
    // The reader holds the file's first block: from there on the test goes
    // exactly as on a file that ends after that block, and never hangs. Here
    // the block ends just after the "-" of a question line, which is then the
    // last line: read as the last key, it fails each press.
    directory.write("cut.txt", content.substr(0, kQuestionFileBlockSize));
    RecordingView onCut;
    TQuizAttempt cut(onCut, "cut.txt");
    cut.StartVariant(0);
    const auto pressToTheEnd = [](TQuizAttempt& attempt, RecordingView& view) {
        std::vector<std::string> failures;
        // The last key never converts, so nextEnabled stays true and the cap on presses is what
        // ends the loop.
        for (int pressCount = 0; pressCount < 100000 && view.nextEnabled; ++pressCount) {
            view.pick(0);
            try {
                attempt.NextQuestion();
            } catch (const Exception& failure) {
                failures.push_back(failure.what());
            }
        }
        return failures;
    };
    const std::vector<std::string> failures = pressToTheEnd(attempt, view);
    EXPECT_EQ(failures, pressToTheEnd(cut, onCut));
    EXPECT_EQ(view.calls, onCut.calls);
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.back(), "\"\" is an invalid integer");
}

TEST_F(QuizAttemptTest, BinaryAndSingleByteCodePageLinesPassUnchanged) {
    using namespace std::string_literals;
    const std::string cyrillic1251 = "\xD2\xE5\xF1\xF2";
    // The s suffix keeps the zero byte and what follows it; as a plain C string the literal would
    // end there.
    start("-" + cyrillic1251 + "\n\0\x01\xFF answer\n"s + cyrillic1251 + "\n*2");
    EXPECT_EQ(view.question, cyrillic1251);
    EXPECT_EQ(view.answers, (std::vector<std::string>{"\0\x01\xFF answer"s, cyrillic1251}));
    press(1);
    EXPECT_EQ(view.score, "1");
}

TEST_F(QuizAttemptTest, FileIsClosedWhenTheTestIsFinished) {
    start("-Q\nA\n*1");
    press(0);
    std::filesystem::remove("variant1.txt");
    std::size_t open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // Linux adds " (deleted)" to the link target of an open file whose name was removed. A
        // link that cannot be read gives an empty path and is not counted.
        open += std::filesystem::read_symlink(entry, error).filename() == "variant1.txt (deleted)";
    }
    EXPECT_EQ(open, 0u);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a finding is about. Each kind has its sentence in the catalogue
// (finding_messages.h); the fields of a Finding that a kind uses are named
// beside it.
enum class FindingKind {
    // The file as a whole (line 0).
    FileDoesNotOpen, // number: the OpenFailure, otherNumber: its error number or code
    FileNotRead,     // number: the system's error number
    EmptyFile,
    WrongFileName, // found: the name as given, corrected: the name the program looks for;
                   // number: 1 when it has ".txt" twice
    Document,      // number: the DocumentKind

    // The bytes of the file.
    Utf16,
    LfCrLineEnds,
    CtrlZ,
    LongLine, // number: the line's length in bytes
    Windows1251,
    NotUtf8, // number: how many more lines are not UTF-8
    ByteOrderMark,

    // Its lines.
    OnlyEmptyLines,
    OneLine,
    LastLineNotKey,
    EmptyLine,
    EmptyLineAtTheEnd,
    BlankLine,               // a line of spaces only; number: the BlankEffect
    FirstLineMinusForgotten, // corrected: the line with its "-"
    FirstLineNotQuestion,
    MinusForgotten,   // corrected: the line with its "-"
    LookAlikeDash,    // detail: the character's name, corrected: the line with a "-"
    BrokenQuestion,   // corrected: the question joined; number: 1 when the key marks another answer
    AnswerWithHyphen, // found: the answer, corrected: with a minus; number: 1 when it leaves a
                      // question without answers
    AccessKeyMark,
    TooLongForWindow, // found: what the window cuts off; number: 1 for a question
    TooManyAnswers,   // number: the answers, otherNumber: how many the window shows legibly
    EmptyQuestionText,
    QuestionWithoutAnswers, // number: 1 for the last question
    QuestionWithoutKey,     // number: 1 for the first question; otherNumber: the key in force
    KeyZeroAtTheEnd,        // number: the answers
    KeyBeyondAnswers,       // number: the key, otherNumber: the answers
    SameKeyAgain,
    AnotherKey, // number: the key in force, otherNumber: the key before

    // A key text that is not a number (found: the key text after "*",
    // corrected: the number to write, where the fix knows it; keyTooLong).
    KeyEmpty,
    KeyOnlyBlanks,
    KeyInvisibleCharacter, // detail: the character's name
    KeySignWithoutDigits,  // found: the sign
    KeyNumberTooBig,       // found: the key without its leading blanks
    KeyBlanksAfterNumber,  // detail: the blanks
    KeySignAfterNumber,    // detail: the sign
    KeyLetterAfterNumber,  // detail: the letter
    KeyRemarkAfterNumber,  // detail: the remark
    KeyTwoNumbers,         // detail: the rest of the key after its first number
    KeyMarkedAnswer,       // corrected: the answer's number
    KeyLetter,             // found: the key without its leading blanks
    KeyNotNumber,          // detail: the first sign that is no digit
};

// Why a file does not open (FindingKind::FileDoesNotOpen).
enum class OpenFailure {
    SystemError, // otherNumber: the system's error number
    Folder,
    NotRegularFile,
    KernelFile,
    ReaderCode, // otherNumber: the reader's code
};

// A document saved in its own format and given a name ending in ".txt".
enum class DocumentKind { Zip, Rtf, OldWord, Pdf };

// What a line of spaces does where it stands (FindingKind::BlankLine).
enum class BlankEffect {
    EmptyAnswer,    // an answer without text in the question before it
    ShiftedAnswers, // the same before answers of its question and its key
    FirstScreen,    // a screen of its own before the first question
    LastKey,        // the last line, read as the last key: the test cannot end
};

// What a teacher learns of a question file before a pupil meets it.
//
// An error: the test cannot be finished, the pupil cannot read a question,
// or an answer that the teacher marked right would not score (or an
// unmarked one would), so that the best honest score is below the number of
// questions the teacher wrote. A warning: the test runs and scores as
// written, but something looks odd.
struct Finding {
    FindingKind kind = FindingKind::EmptyFile;
    int64_t line = 0;  // 0: the file as a whole
    bool error = true; // false: a warning
    // The question the pupil sees at that line, counted from 1 as the
    // program shows them; 0 for the file as a whole.
    int64_t question = 0;
    // What was found, as the file holds it, something more of it, and the
    // text as it should be: which of them a kind uses is said beside it.
    std::string found;
    std::string detail;
    std::string corrected;
    int64_t number = 0;
    int64_t otherNumber = 0;
    // The key text is longer than a number can be.
    bool keyTooLong = false;
    // The test stops at this finding's question, which its sentence then
    // says unless it says so already.
    bool testStopsHere = false;
    // The advice as an edit, where it is mechanical: replacedLines lines
    // from line on (their bytes without the line ends, as an editor shows
    // them) become fixedLines, none of them to delete them. Not fixable
    // where the fix needs the teacher (the right number of a key, a whole
    // file saved anew).
    bool fixable = false;
    std::vector<std::string> fixedLines;
    int64_t replacedLines = 1;
    // The finding in words, from the catalogue (MessageOf), made once the
    // check is done: for showing only, never read back.
    std::string message;
};

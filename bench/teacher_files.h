// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The question files that teachers write, as the benchmarks make them: texts
// of the scripts a teacher mixes, up to the largest file, 500 questions of
// 50 answers, every text 2,000 characters.
#include <QString>
#include <QTextBoundaryFinder>

#include <array>
#include <cstddef>
#include <fstream>
#include <string>

namespace teacher_files {

// Words of the scripts a teacher mixes, as UTF-8; each ends in a blank.
constexpr std::array kWords{
    "Швидкість ",
    "тіла ",
    "дорівнює ",
    "(10 м/с) ",
    "caf\xC3\xA9 ",
    "r\xC3\xA9sum\xC3\xA9 ",
    "e\xCC\x81t\xC3\xA9 ",
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ",         // Hebrew
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ", // Arabic
    "\xD9\xA1\xD9\xA2\xD9\xA3 ",                 // Arabic digits
    "\xF0\x9F\x9A\x80 ",
    "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ", // emoji, one with a skin tone
    "speed ",
    "[x\xC2\xB2] ",
    "\xE2\x89\x88 3,14 ",
};

// How many characters a word of kWords holds: a letter and its accent are
// one, and so are an emoji and its skin tone.
inline qsizetype charactersOf(const char* word) {
    const QString text = QString::fromUtf8(word);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (characters.toNextBoundary() > 0)
        ++count;
    return count;
}

// A text of that many characters (2,000 unless said), the words in an order
// that seed shifts.
inline std::string mixedText(std::size_t seed, qsizetype length = 2'000) {
    std::string text;
    qsizetype characters = 0;
    for (std::size_t word = seed;; word = word * 7 + 3) {
        const char* next = kWords[word % kWords.size()];
        const qsizetype nextCharacters = charactersOf(next);
        if (characters + nextCharacters > length)
            break;
        text += next;
        characters += nextCharacters;
    }
    text.append(static_cast<std::size_t>(length - characters), 'a');
    return text;
}

inline constexpr int kLargestQuestions = 500;
inline constexpr int kLargestAnswers = 50;

// Writes the largest file a teacher writes to name: 500 questions of 50
// answers, every text 2,000 characters of mixed scripts, each keyed 1.
inline void writeLargestFile(const std::string& name) {
    std::ofstream file(name, std::ios::binary);
    for (int question = 0; question < kLargestQuestions; ++question) {
        file << '-' << mixedText(static_cast<std::size_t>(question) * 131) << '\n';
        for (int answer = 0; answer < kLargestAnswers; ++answer)
            file << mixedText(static_cast<std::size_t>(question * kLargestAnswers + answer))
                 << '\n';
        file << "*1\n";
    }
}

inline constexpr int kTypicalQuestions = 30;

// Writes a typical file to name: 30 questions of 4 answers, the questions
// of 60 to 159 characters (the longest past the window's edge), the answers
// of 5 to 54, all of mixed scripts and each text another.
inline void writeTypicalFile(const std::string& name) {
    std::ofstream file(name, std::ios::binary);
    for (int question = 0; question < kTypicalQuestions; ++question) {
        const auto seed = static_cast<std::size_t>(question) * 131;
        file << '-' << mixedText(seed, 60 + (question * 37) % 100) << '\n';
        for (int answer = 0; answer < 4; ++answer)
            file << mixedText(seed + static_cast<std::size_t>(answer) + 1,
                              5 + (question * 4 + answer) * 13 % 50)
                 << '\n';
        file << '*' << 1 + question % 4 << '\n';
    }
}

} // namespace teacher_files

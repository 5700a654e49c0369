// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/quiz_attempt.h"
#include "recording_view.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// What the quiz program makes of a question file: each question as the
// pupil sees it, and the score of a pupil who picks, at each question, the
// answer given by its index in rights (none past its end).
struct EngineReading {
    struct Shown {
        std::string question;
        std::vector<std::string> answers;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> questions;
    std::string score;
};

inline EngineReading ReadByEngine(const std::filesystem::path& file,
                                  const std::vector<int32_t>& rights) {
    RecordingView view;
    TQuizAttempt attempt(view, file.string());
    EngineReading reading;
    attempt.StartVariant(0);
    for (std::size_t index = 0; view.nextEnabled && index < 1000; ++index) {
        reading.questions.push_back({view.question, view.answers});
        view.pick(index < rights.size() ? rights[index] : 0);
        attempt.NextQuestion();
    }
    reading.score = view.score;
    return reading;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

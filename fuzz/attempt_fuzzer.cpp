// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the input is a question file, with the pupil's picks in
// front of it. A whole attempt runs over the file, pressing on after every
// failure as a pupil would; the file's text also goes to StrToInt directly.
//
// Input: one byte N (taken modulo 16), then N bytes of picks, then the file.
#include "quiz/failures.h"
#include "quiz/numbers.h"
#include "quiz/quiz_attempt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class FuzzedView final : public TQuestionView {
public:
    FuzzedView(const uint8_t* picks, std::size_t count)
        : picks_(picks)
        , count_(count) {}

    void SetQuestionText(const std::string& text) override { question_ = text; }
    void AddAnswer(const std::string&) override { ++answers_; }
    void ClearAnswers() override {
        answers_ = 0;
        picked_ = -1;
    }
    int32_t PickedAnswer() override { return picked_; }
    void SetScoreLabel(const std::string& text) override { score_ = text; }
    void SetVariantChoiceEnabled(bool) override {}
    void SetAnswersEnabled(bool) override {}
    void SetNextEnabled(bool enabled) override { finished_ = !enabled; }

    // What the pupil picks before the next press: -1 (nothing) or an answer.
    void pickNext() {
        const uint8_t choice = count_ == 0 ? 1 : picks_[next_++ % count_];
        picked_ = answers_ == 0 ? -1 : static_cast<int32_t>(choice % (answers_ + 1)) - 1;
    }
    bool finished() const { return finished_; }

private:
    const uint8_t* picks_;
    std::size_t count_;
    std::size_t next_ = 0;
    int32_t answers_ = 0;
    int32_t picked_ = -1;
    std::string question_, score_;
    bool finished_ = false;
};

} // namespace

namespace {

std::filesystem::path workFolder;

void removeWorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(workFolder, ignored);
}

} // namespace

// The attempt opens variant1.txt of the working directory: a fresh folder.
// Name corpus folders by absolute paths, since this runs before they are read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (std::filesystem::temp_directory_path() / "quiz-fuzz-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr || ::chdir(folder.c_str()) != 0)
        std::abort();
    workFolder = folder;
    std::atexit(removeWorkFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t picks = std::min<std::size_t>(data[0] % 16, size - 1);
    const auto* file = reinterpret_cast<const char*>(data + 1 + picks);
    const std::size_t fileSize = size - 1 - picks;

    try {
        StrToInt(std::string(file, fileSize));
    } catch (const EConvertError&) {
    }

    std::FILE* out = std::fopen("variant1.txt", "wb");
    if (out == nullptr || std::fwrite(file, 1, fileSize, out) != fileSize || std::fclose(out) != 0)
        std::abort();

    FuzzedView view(data + 1, picks);
    TQuizAttempt attempt(view);
    try {
        attempt.StartVariant(0);
    } catch (const Exception&) {
    }
    // Each press with an answer picked reads a line; the bound leaves room
    // for the presses that fail or pick nothing.
    for (std::size_t press = 0; press < 2 * fileSize + 8 && !view.finished(); ++press) {
        view.pickNext();
        try {
            attempt.NextQuestion();
        } catch (const Exception&) {
        }
    }
    return 0;
}

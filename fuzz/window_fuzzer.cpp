// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the test window's texts from the input, set on its real
// controls through its question view and drawn into an image on the
// offscreen platform. A text that takes seconds to measure or draw would
// hold a pupil's window still: that fails like a crash.
//
// Input: lines (ended by LF): the question, then the answers, then the text
// of the score label; as in a question file, no text holds a line feed.
#include "forms/failure_messages.h"
#include "forms/unit3.h"
#include "toolkit/application.h"

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Far more than any text should take, and far less than the fuzzer's own
// time-out, so that the replay in the ordinary builds catches it too.
constexpr std::chrono::seconds kLongestDrawing{3};
// More answers than this only repeat what fewer show.
constexpr std::size_t kMostAnswers = 64;

std::vector<std::string> linesOf(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[at]);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static char name[] = "window_fuzzer";
    static char* arguments[] = {name, nullptr};
    // Lives as long as the process; Application keeps it reachable.
    auto* application = new TApplication(1, arguments);
    application->Initialize();
    application->SetFailureMessageReader(EngineFailureMessage);
    application->CreateForm(Form3);
    Form3->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = linesOf(data, size);
    const auto start = std::chrono::steady_clock::now();

    TQuestionView& view = *Form3;
    view.ClearAnswers();
    view.SetQuestionText(lines.front());
    for (std::size_t index = 1; index + 1 < lines.size() && index <= kMostAnswers; ++index)
        view.AddAnswer(lines[index]);
    view.SetScoreLabel(lines.size() > 1 ? lines.back() : std::string());
    QImage image(Form3->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Form3->render(&painter);
    painter.end();

    const auto took = std::chrono::steady_clock::now() - start;
    if (took > kLongestDrawing) {
        std::fprintf(stderr, "the texts took %lld ms to set and draw\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        std::abort();
    }
    return 0;
}

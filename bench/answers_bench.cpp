// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a question with many answers: each added with AddAnswer on the
// shown test window, as the attempt does, until the answer group is painted.
//
//   build/dev/bench/answers_bench
#include "forms/unit3.h"
#include "window_bench.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace window_bench;

// The window is made and shown once, outside the timed loop. Clearing the old answers is timed
// with the adding.
void BM_AddAnswersUntilPainted(benchmark::State& state) {
    TForm3 form;
    showOn(form, state);
    const auto answers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        form.ClearAnswers();
        for (int index = 0; index < answers; ++index)
            form.AddAnswer("відповідь номер " + std::to_string(index));
        // repaint() paints at once instead of queueing a paint event. The events still waiting are
        // then handled here, so their cost stays in this iteration.
        form.RadioGroup2->repaint();
        QCoreApplication::processEvents();
    }
    // Counts answers, not rounds, so the rates for 1,000 and 20,000 answers can be compared.
    state.SetItemsProcessed(state.iterations() * answers);
}

// From a press of the next-question button to the next question painted,
// the median over 100 presses, for questions of range(0) answers.
void BM_PressUntilNextQuestionPainted(benchmark::State& state) {
    const auto answers = static_cast<int>(state.range(0));
    // The process id keeps two runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("quiz-press-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the file, and so flushes it, before the window reads it.
        std::ofstream file(folder / "variant1.txt", std::ios::binary);
        // 102 questions, 0 to 101: the variant's pick shows question 0, the 100 presses lead to
        // question 100, and one is left over.
        for (int question = 0; question <= 101; ++question) {
            file << "-Питання номер " << question << " про швидкість тіла\n";
            for (int answer = 0; answer < answers; ++answer)
                file << "Відповідь " << answer << " м/с\n";
            file << "*1\n";
        }
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    TForm3 form;
    showOn(form, state);
    // Called before the clock starts, so that picking an answer is not counted in the press.
    const auto pick = [&form] {
        QTest::mouseClick(form.RadioGroup2, Qt::LeftButton, {},
                          form.RadioGroup2->ItemRect(0).center());
    };
    QTest::mouseClick(form.RadioGroup1, Qt::LeftButton, {}, form.RadioGroup1->ItemRect(0).center());
    std::vector<double> times;
    for (auto _ : state) {
        for (int press = 0; press < 100; ++press) {
            pick();
            const auto start = std::chrono::steady_clock::now();
            QTest::mouseClick(form.Button1, Qt::LeftButton);
            form.RadioGroup2->repaint();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    // Leaves the folder before it is deleted, since the process would otherwise stand in a
    // directory that is gone.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    std::sort(times.begin(), times.end());
    // With 100 times this is index 50, the upper of the two middle values.
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["answers"] = answers;
}

} // namespace

// One iteration only, as the file has questions for just 100 presses.
BENCHMARK(BM_PressUntilNextQuestionPainted)
    ->Arg(4)
    ->Arg(1'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAnswersUntilPainted)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    return window_bench::runBenchmarks(argc, argv);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the question files that teachers write cost the test window, each
// action until what it changed is painted: the pick of the variant, and at
// every question a click on an answer, the down arrow to the next answer, a
// repaint of the answers and the press of the next-question button. Each
// figure is the slowest of its kind over the whole file. The files are the
// examples and the largest a teacher writes: 500 questions of 50 answers,
// every text 2,000 characters of Cyrillic, accented Latin, Hebrew, Arabic,
// digits, brackets and emoji.
//
//   build/dev/bench/teacher_file_bench [--benchmark_filter=...]
#include "forms/unit3.h"
#include "teacher_files.h"
#include "window_bench.h"
#include "working_directory.h"

#include <QCoreApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#ifndef QUIZ_SOURCE_DIR
#error "QUIZ_SOURCE_DIR names the sources, where the examples are"
#endif

namespace {

using namespace window_bench;

// The slowest of each action over a file, in milliseconds.
struct Slowest {
    double pick = 0, click = 0, key = 0, repaint = 0, press = 0;

    void count(benchmark::State& state) const {
        state.counters["pick_ms"] = pick;
        state.counters["click_ms"] = click;
        state.counters["key_ms"] = key;
        state.counters["repaint_ms"] = repaint;
        state.counters["press_ms"] = press;
        state.counters["peak_rss_MiB"] = peakResidentMiB();
    }
};

// Takes the test of variant1.txt in the working directory through its
// questions, of answers each (any number when 0), and returns the slowest
// of each action.
Slowest takeTheTest(benchmark::State& state, int questions, int answers) {
    Slowest slowest;
    TForm3 form;
    showOn(form, state);
    slowest.pick = pickUntilPainted(form.RadioGroup1, form);
    for (int question = 0; question < questions; ++question) {
        TRadioGroup& group = *form.RadioGroup2;
        if (answers > 0 && group.ItemCount() != answers) {
            state.SkipWithError("a question did not show all its answers");
            break;
        }
        Clock::time_point start = Clock::now();
        clickItem(&group, 0);
        QCoreApplication::processEvents();
        slowest.click = std::max(slowest.click, millisecondsSince(start));
        // Squeezed lines overlap: the click may pick a later answer.
        const int32_t clicked = group.ItemIndex();
        start = Clock::now();
        QTest::keyClick(&group, Qt::Key_Down);
        QCoreApplication::processEvents();
        slowest.key = std::max(slowest.key, millisecondsSince(start));
        if (clicked < 0 || group.ItemIndex() != (clicked + 1) % group.ItemCount())
            state.SkipWithError("the down arrow did not pick the next answer");
        start = Clock::now();
        group.repaint();
        slowest.repaint = std::max(slowest.repaint, millisecondsSince(start));
        if (question + 1 == questions)
            break; // the last press shows the result
        start = Clock::now();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        form.repaint();
        slowest.press = std::max(slowest.press, millisecondsSince(start));
    }
    return slowest;
}

// An example of the project's, range(0) its variant: 12 questions of 3 to 5
// answers.
void BM_Example(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    const std::filesystem::path example = std::filesystem::path(QUIZ_SOURCE_DIR) / "examples" /
                                          ("variant" + std::to_string(state.range(0)) + ".txt");
    std::filesystem::copy_file(example, "variant1.txt");
    for (auto _ : state)
        takeTheTest(state, 12, 0).count(state);
}

// 500 questions of 50 answers, every text 2,000 characters of mixed scripts.
void BM_LargestTeacherFile(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    teacher_files::writeLargestFile("variant1.txt");
    for (auto _ : state)
        takeTheTest(state, teacher_files::kLargestQuestions, teacher_files::kLargestAnswers)
            .count(state);
}

} // namespace

BENCHMARK(BM_Example)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestTeacherFile)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    return window_bench::runBenchmarks(argc, argv);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the check of the files that teachers write costs: quiz-check's check
// and preview with the test window's own measure of a line, and the
// teachers' window's page of a file until its summary shows, at its first
// check and at a check again (after an edit). The files are the examples, a
// typical file of 30 questions and the largest a teacher writes, 500
// questions of 50 answers of 2,000 characters of mixed scripts.
//
//   build/dev/bench/check_bench [--benchmark_filter=...]
#include "check/checker.h"
#include "check/window_width.h"
#include "teacher/checked_page.h"
#include "teacher_files.h"
#include "window_bench.h"
#include "working_directory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#ifndef QUIZ_SOURCE_DIR
#error "QUIZ_SOURCE_DIR names the sources, where the examples are"
#endif

namespace {

using namespace window_bench;

// The files, by the benchmark's argument.
enum File { kVariant1, kVariant2, kTypical, kLargest };

// Writes the file of that argument to variant1.txt in the working directory.
void writeFile(benchmark::State& state) {
    switch (state.range(0)) {
    case kVariant1:
    case kVariant2:
        std::filesystem::copy_file(std::filesystem::path(QUIZ_SOURCE_DIR) / "examples" /
                                       ("variant" + std::to_string(state.range(0) + 1) + ".txt"),
                                   "variant1.txt");
        state.SetLabel("variant" + std::to_string(state.range(0) + 1) + ".txt");
        break;
    case kTypical:
        teacher_files::writeTypicalFile("variant1.txt");
        state.SetLabel("30 questions");
        break;
    default:
        teacher_files::writeLargestFile("variant1.txt");
        state.SetLabel("500 x 50 x 2,000");
        break;
    }
}

// The test window's measure, made afresh: what it keeps of one check does
// not speed up the next iteration's.
std::unique_ptr<WindowTextWidth> freshMeasure(benchmark::State& state) {
    std::unique_ptr<WindowTextWidth> width = WindowTextWidth::Open("check_bench");
    if (width == nullptr)
        state.SkipWithError("the test window's measure did not come up");
    return width;
}

// CheckQuestionFile, as quiz-check runs it.
void BM_Check(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    writeFile(state);
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<WindowTextWidth> width = freshMeasure(state);
        state.ResumeTiming();
        const FileReport report = CheckQuestionFile("variant1.txt", width.get());
        benchmark::DoNotOptimize(report.questions);
        if (report.questions == 0)
            state.SkipWithError("the check found no questions");
    }
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

// PreviewQuestionFile, as quiz-check --preview runs it.
void BM_Preview(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    writeFile(state);
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<WindowTextWidth> width = freshMeasure(state);
        state.ResumeTiming();
        FileReport report;
        const std::string preview = PreviewQuestionFile("variant1.txt", report, width.get());
        benchmark::DoNotOptimize(preview.data());
        if (report.questions == 0)
            state.SkipWithError("the preview found no questions");
    }
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

// Runs the window's events until the page's check is done, and returns the
// longest the window's thread went without handling a timer that asks
// every millisecond, in milliseconds.
double untilChecked(CheckedPage& page) {
    QElapsedTimer since;
    since.start();
    double longest = 0;
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        longest = std::max(longest, static_cast<double>(since.nsecsElapsed()) / 1e6);
        since.restart();
        if (!page.Checking())
            loop.quit();
    });
    tick.start(1);
    if (page.Checking())
        loop.exec();
    return longest;
}

// The teachers' window's page of the file, until its summary is painted:
// made and checked at once, then checked again as after an edit. The
// longest stall is the longest the window did not answer meanwhile; a
// check done at once is a stall of its own length.
void BM_Page(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    writeFile(state);
    const QString path =
        QString::fromStdString((std::filesystem::current_path() / "variant1.txt").string());
    double first = 0, again = 0, stall = 0;
    for (auto _ : state) {
        const std::unique_ptr<WindowTextWidth> width = freshMeasure(state);
        Clock::time_point start = Clock::now();
        CheckedPage page(path, width.get(), nullptr);
        stall = std::max(stall, millisecondsSince(start));
        page.show();
        stall = std::max(stall, untilChecked(page));
        page.Summary()->repaint();
        first = std::max(first, millisecondsSince(start));
        if (page.Summary()->text().startsWith(QStringLiteral("Перевіряю")))
            state.SkipWithError("the summary did not show");

        start = Clock::now();
        page.Check();
        stall = std::max(stall, millisecondsSince(start));
        stall = std::max(stall, untilChecked(page));
        page.Summary()->repaint();
        again = std::max(again, millisecondsSince(start));
    }
    state.counters["first_check_ms"] = first;
    state.counters["check_again_ms"] = again;
    state.counters["longest_stall_ms"] = stall;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

void smallAndLarge(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("file")->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Check)->Apply(smallAndLarge)->Arg(kVariant1)->Arg(kVariant2)->Arg(kTypical);
BENCHMARK(BM_Check)->Apply(smallAndLarge)->Arg(kLargest)->Iterations(1);
BENCHMARK(BM_Preview)->Apply(smallAndLarge)->Arg(kVariant1)->Arg(kVariant2)->Arg(kTypical);
BENCHMARK(BM_Preview)->Apply(smallAndLarge)->Arg(kLargest)->Iterations(1);
BENCHMARK(BM_Page)
    ->Apply(smallAndLarge)
    ->Arg(kVariant1)
    ->Arg(kVariant2)
    ->Arg(kTypical)
    ->Iterations(5);
BENCHMARK(BM_Page)->Apply(smallAndLarge)->Arg(kLargest)->Iterations(1);

int main(int argc, char* argv[]) {
    return window_bench::runBenchmarks(argc, argv);
}

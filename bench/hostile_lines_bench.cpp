// SPDX-License-Identifier: GPL-3.0-or-later
// What hostile lines cost the test window: a line of gigabytes, a last key
// line of a gibibyte pressed again and again, and a question file that is a
// file of the kernel's. Each case is best run as a process of its own, so
// that its peak memory is its own:
//
//   /usr/bin/time -v build/dev/bench/hostile_lines_bench --benchmark_filter=BM_LastKey
#include "forms/unit3.h"
#include "window_bench.h"
#include "working_directory.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace window_bench;

// A question file of one question line of range(0) bytes, a sparse file of
// zeros that takes no disk: the time from the pick until the window is
// painted, and the memory in use afterwards.
void BM_QuestionLineOfGigabytes(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    folder.write("variant1.txt", "-");
    std::filesystem::resize_file("variant1.txt", static_cast<std::uintmax_t>(state.range(0)));
    double milliseconds = 0, after = 0, dialog = -1;
    for (auto _ : state) {
        TForm3 form;
        showOn(form, state);
        const auto start = Clock::now();
        // A failure on the way (out of memory) comes as a dialog.
        dialog = untilTheDialog([&] { clickItem(form.RadioGroup1, 0); });
        form.repaint();
        milliseconds = millisecondsSince(start);
        after = residentMiB();
    }
    state.counters["pick_ms"] = milliseconds;
    state.counters["failed"] = dialog >= 0 ? 1 : 0;
    state.counters["rss_after_MiB"] = after;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

// The file of the hunt: a question, an answer, and a last key line of a
// gibibyte of zeros. The pick of the variant, then three presses of the
// next-question button, each until its error dialog is up.
void BM_LastKeyOfAGibibyte(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    folder.write("variant1.txt", "-Q1\nA\n*");
    std::filesystem::resize_file("variant1.txt", (std::uintmax_t{1} << 30) + 7);
    double pick = 0, first = 0, second = 0, third = 0;
    for (auto _ : state) {
        TForm3 form;
        showOn(form, state);
        pick = pickUntilPainted(form.RadioGroup1, form);
        clickItem(form.RadioGroup2, 0);
        first = untilTheDialog([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
        second = untilTheDialog([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
        third = untilTheDialog([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
    }
    state.counters["pick_ms"] = pick;
    state.counters["press1_ms"] = first;
    state.counters["press2_ms"] = second;
    state.counters["press3_ms"] = third;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

// variant1.txt a link to a file of the kernel's that reads as endless
// zeros: the pick until its error dialog is up.
void BM_KernelFileAsQuestionFile(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    std::filesystem::create_symlink("/proc/self/pagemap", "variant1.txt");
    double dialog = 0;
    for (auto _ : state) {
        TForm3 form;
        showOn(form, state);
        dialog = untilTheDialog([&] { clickItem(form.RadioGroup1, 0); });
    }
    state.counters["dialog_ms"] = dialog;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

} // namespace

BENCHMARK(BM_QuestionLineOfGigabytes)
    ->Arg(int64_t{3} << 30)
    ->Arg(int64_t{40} << 30)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastKeyOfAGibibyte)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelFileAsQuestionFile)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    return window_bench::runBenchmarks(argc, argv);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks of the windows share: the clock, the memory in use,
// the window brought up, a click on an answer, and a main that brings up the
// toolkit on the offscreen platform unless another is set.
#include "toolkit/application.h"
#include "toolkit/radio_group.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace window_bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The memory the process holds now, in MiB.
inline double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The most memory the process has held, in MiB.
inline double peakResidentMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Shows form and waits until it is on screen; the benchmark fails when it
// does not come up.
inline void showOn(QWidget& form, benchmark::State& state) {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        state.SkipWithError("the window did not come up");
}

inline void clickItem(TRadioGroup* group, int32_t index) {
    QTest::mouseClick(group, Qt::LeftButton, {}, group->ItemRect(index).center());
}

// Runs action, answers the error dialog it brings up with Esc, and returns
// the milliseconds from the start of action until the dialog was up, or -1
// when none came.
inline double untilTheDialog(auto action) {
    double milliseconds = -1;
    const Clock::time_point start = Clock::now();
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            milliseconds = millisecondsSince(start);
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    action();
    return milliseconds;
}

// Picks the first item of group and returns the milliseconds until painted
// is painted again.
inline double pickUntilPainted(TRadioGroup* group, QWidget& painted) {
    const Clock::time_point start = Clock::now();
    clickItem(group, 0);
    painted.repaint();
    return millisecondsSince(start);
}

// The main of a window benchmark.
inline int runBenchmarks(int argc, char* argv[]) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace window_bench

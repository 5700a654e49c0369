// The cost of a question with many answers: each added with AddAnswer on the
// shown test window, as the attempt does, until the answer group is painted.
//
//   build/dev/bench/answers_bench
#include "forms/unit3.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_AddAnswersUntilPainted(benchmark::State& state) {
    TForm3 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        state.SkipWithError("the window did not come up");
    const auto answers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        form.ClearAnswers();
        for (int index = 0; index < answers; ++index)
            form.AddAnswer("відповідь номер " + std::to_string(index));
        form.RadioGroup2->repaint();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * answers);
}

} // namespace

BENCHMARK(BM_AddAnswersUntilPainted)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication toolkit(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

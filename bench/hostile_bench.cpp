// SPDX-License-Identifier: GPL-3.0-or-later
// What hostile question files cost the test window: a key line of megabytes
// until the error dialog is on screen, answers of thousands of accents, a
// question of millions of answers, and the memory a line of gigabytes leaves
// behind; and what a hostile paste costs the name box.
//
//   build/dev/bench/hostile_bench [--benchmark_filter=...]
#include "forms/unit1.h"
#include "forms/unit3.h"
#include "window_bench.h"
#include "working_directory.h"

#include <QApplication>
#include <QClipboard>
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

// From the pick of the variant to the error dialog on screen, for a key line
// of range(0) bytes; the dialog is answered with Esc.
void BM_KeyLineUntilTheDialogIsUp(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    folder.write("variant1.txt", "-Q\nа\n*" +
                                     std::string(static_cast<std::size_t>(state.range(0)), '7') +
                                     "\n-Q2\nб\n*1");
    double milliseconds = 0;
    for (auto _ : state) {
        TForm3 form;
        showOn(form, state);
        milliseconds = untilTheDialog([&] { clickItem(form.RadioGroup1, 0); });
    }
    state.counters["dialog_ms"] = milliseconds;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// 200 answers of one kind: the pick of the variant until the answers are
// painted, and of that the part until the answers are in the group (the
// rest is their first painting); then a click on an answer until what it
// changed is painted (the lines around it, squeezed on top of one another),
// the next answer picked with the down arrow until painted, and a repaint.
void answersOf(benchmark::State& state, const std::string& answer) {
    const TemporaryWorkingDirectory folder;
    folder.write("variant1.txt", "-Q\n" + repeated(answer + "\n", 200) + "*1\n-Q2\nб\n*1");
    double pick = 0, load = 0, click = 0, key = 0, repaint = 0;
    for (auto _ : state) {
        TForm3 form;
        showOn(form, state);
        Clock::time_point start = Clock::now();
        clickItem(form.RadioGroup1, 0);
        load = millisecondsSince(start);
        form.RadioGroup2->repaint();
        pick = millisecondsSince(start);
        start = Clock::now();
        clickItem(form.RadioGroup2, 100);
        QCoreApplication::processEvents();
        click = millisecondsSince(start);
        const int32_t clicked = form.RadioGroup2->ItemIndex();
        start = Clock::now();
        QTest::keyClick(form.RadioGroup2, Qt::Key_Down);
        QCoreApplication::processEvents();
        key = millisecondsSince(start);
        if (form.RadioGroup2->ItemIndex() != clicked + 1)
            state.SkipWithError("the down arrow did not pick the next answer");
        start = Clock::now();
        form.RadioGroup2->repaint();
        repaint = millisecondsSince(start);
    }
    state.counters["pick_ms"] = pick;
    state.counters["load_ms"] = load;
    state.counters["click_ms"] = click;
    state.counters["key_ms"] = key;
    state.counters["repaint_ms"] = repaint;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

const std::string kAcute = "\xCC\x81"; // U+0301, two bytes

void BM_AnswersOfEightThousandAccents(benchmark::State& state) {
    // Appended, not "a" + ...: GCC 12 warns (-Wrestrict) on the copy that
    // operator+ of a pointer and a temporary string makes inside it.
    std::string answer = "a";
    answer += repeated(kAcute, 8'200);
    answersOf(state, answer);
}
// The most a text may hold after the bound: letters of 30 accents each, up
// to the length cut.
void BM_AnswersOfLettersOfThirtyAccents(benchmark::State& state) {
    std::string letter = "a";
    letter += repeated(kAcute, 30);
    answersOf(state, repeated(letter, 260));
}
// The same work for answers of an ordinary length, to compare against.
void BM_AnswersOfOneWord(benchmark::State& state) {
    answersOf(state, "Швидкість");
}
void BM_AnswersOfSixteenThousandLetters(benchmark::State& state) {
    answersOf(state, std::string(16'000, 'a'));
}
// Latin, Cyrillic, Hebrew and Arabic with digits and brackets, about 16,000
// bytes an answer.
void BM_AnswersOfMixedDirections(benchmark::State& state) {
    const std::string piece = "Швидкість שלום (10 м/с) مرحبا speed ";
    answersOf(state, repeated(piece, static_cast<int>(16'000 / piece.size())));
}

// Hebrew letters and blanks alone, about 16,000 bytes an answer: no place
// where the text's start can be cut and keep its order; drawn right to left
// throughout, each is laid out from its end.
void BM_AnswersOfRightToLeftLetters(benchmark::State& state) {
    const std::string piece = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D "; // a Hebrew word and a blank
    answersOf(state, repeated(piece, static_cast<int>(16'000 / piece.size())));
}

// One question of range(0) one-letter answers: the pick of the variant until
// the answers are painted, a click on an answer until painted, and the memory
// the question takes in the window (resident after the pick less before it),
// against the file's size.
void BM_QuestionOfMillionsOfAnswers(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    const auto answers = static_cast<int>(state.range(0));
    folder.write("variant1.txt", "-Q\n" + repeated("a\n", answers) + "*1\n-Q2\nб\n*1");
    double pick = 0, click = 0, question = 0;
    for (auto _ : state) {
        TForm3 form;
        showOn(form, state);
        const double before = residentMiB();
        pick = pickUntilPainted(form.RadioGroup1, *form.RadioGroup2);
        Clock::time_point start;
        question = residentMiB() - before;
        start = Clock::now();
        clickItem(form.RadioGroup2, 50);
        QCoreApplication::processEvents();
        click = millisecondsSince(start);
    }
    state.counters["pick_ms"] = pick;
    state.counters["click_ms"] = click;
    state.counters["question_MiB"] = question;
    state.counters["file_MiB"] = (2.0 * answers + 12) / (1024.0 * 1024.0);
}

// A name of range(1) pieces of text kind range(0) pasted into the name box
// with Ctrl+V: the paste until painted, and a repaint of the box.
void BM_PasteIntoTheNameBox(benchmark::State& state) {
    const QString piece =
        state.range(0) == 0 ? QStringLiteral("\u0301") : QString::fromUtf8("\xF0\x9F\x98\x80");
    QString name = state.range(0) == 0 ? QStringLiteral("a") : QString();
    for (int64_t i = 0; i < state.range(1); ++i)
        name += piece;
    double paste = 0, repaint = 0;
    qsizetype held = 0;
    for (auto _ : state) {
        TForm1 form;
        showOn(form, state);
        QApplication::clipboard()->setText(name);
        auto start = Clock::now();
        QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
        form.Edit1->repaint();
        paste = millisecondsSince(start);
        start = Clock::now();
        form.Edit1->repaint();
        repaint = millisecondsSince(start);
        held = form.Edit1->text().size();
    }
    state.counters["paste_ms"] = paste;
    state.counters["repaint_ms"] = repaint;
    state.counters["units_held"] = static_cast<double>(held);
}

// A question file of one line of range(0) bytes, a sparse file of zeros
// that takes no disk: the time from the pick until the window is painted,
// and the memory in use afterwards once the next line has been read.
void BM_LineOfGigabytes(benchmark::State& state) {
    const TemporaryWorkingDirectory folder;
    const auto size = static_cast<std::uintmax_t>(state.range(0));
    folder.write("variant1.txt", "-");
    std::filesystem::resize_file("variant1.txt", size);
    double milliseconds = 0, after = 0;
    for (auto _ : state) {
        TForm3 form;
        showOn(form, state);
        milliseconds = pickUntilPainted(form.RadioGroup1, form);
        after = residentMiB();
    }
    state.counters["pick_ms"] = milliseconds;
    state.counters["rss_after_MiB"] = after;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

} // namespace

BENCHMARK(BM_KeyLineUntilTheDialogIsUp)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswersOfOneWord)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswersOfEightThousandAccents)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswersOfLettersOfThirtyAccents)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswersOfSixteenThousandLetters)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswersOfMixedDirections)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswersOfRightToLeftLetters)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuestionOfMillionsOfAnswers)
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// 32,000 accents on one letter; 16,384 emoji (32,768 UTF-16 units).
BENCHMARK(BM_PasteIntoTheNameBox)
    ->Args({0, 32'000})
    ->Args({1, 16'384})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineOfGigabytes)->Arg(int64_t{3} << 30)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    return window_bench::runBenchmarks(argc, argv);
}

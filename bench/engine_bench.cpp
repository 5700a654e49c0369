// SPDX-License-Identifier: GPL-3.0-or-later
// Speed and memory of the question file reader and the quiz attempt.
//
//   build/dev/bench/engine_bench
//
// Each benchmark writes its file into the temporary directory first.
// ratio_to_wc is the reader's median time over that of `wc -l` on the same
// file, run from here in the same process; peak_rss_mib is the process's
// high-water mark after the benchmark, so the benchmarks run from small to
// large memory.
#include "quiz/quiz_attempt.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

std::filesystem::path benchFile(const std::string& name) {
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("quiz-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("quiz-bench-" + std::to_string(::getpid())),
                                        ignored);
        });
        return path;
    }();
    return folder / name;
}

double peakRssMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Cyrillic and Latin text of 20 to 120 bytes, as question files hold.
std::string typicalLine(std::mt19937& random) {
    static const std::string words[] = {"швидкість ",   "тіло ",        "рух ", "м/с ",    "шлях ",
                                        "переміщення ", "прискорення ", "10 ",  "a = v/t "};
    std::uniform_int_distribution<std::size_t> length(20, 120), word(0, std::size(words) - 1);
    const std::size_t wanted = length(random);
    std::string line = "-";
    while (line.size() < wanted)
        line += words[word(random)];
    line.resize(wanted);
    return line;
}

// A file of typical lines with the given line end, about size bytes long;
// returns its number of lines.
std::size_t writeTypicalFile(const std::filesystem::path& path, std::size_t size,
                             const std::string& lineEnd) {
    std::mt19937 random(7);
    std::ofstream file(path, std::ios::binary);
    std::string chunk;
    std::size_t written = 0, lines = 0;
    while (written < size) {
        chunk.clear();
        while (chunk.size() < kMiB) {
            chunk += typicalLine(random);
            chunk += lineEnd;
            ++lines;
        }
        file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        written += chunk.size();
    }
    file.close();
    // Written back before it is timed, so that no write-back runs meanwhile.
    ::sync();
    return lines;
}

const std::string& lineEndOf(int64_t kind) {
    static const std::string ends[] = {"\n", "\r\n", "\r"};
    return ends[kind];
}

const char* lineEndName(int64_t kind) {
    return kind == 0 ? "LF" : kind == 1 ? "CRLF" : "CR";
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds that `wc -l` takes for the file, the median of a few runs.
double wcMilliseconds(const std::filesystem::path& path) {
    const std::string command = "wc -l < '" + path.string() + "' > /dev/null";
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            return 0;
        times.push_back(millisecondsSince(start));
    }
    return median(times);
}

// Times readAll(file) over the file against wc -l on it: sets the median
// ratio and wc's time as counters.
template <class ReadAll>
void timeAgainstWc(benchmark::State& state, const std::filesystem::path& path, ReadAll readAll) {
    const double wc = wcMilliseconds(path);
    std::vector<double> ours;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TQuestionFile file;
        file.AssignFile(path.string());
        file.Reset();
        benchmark::DoNotOptimize(readAll(file));
        file.CloseFile();
        ours.push_back(millisecondsSince(start));
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(256 * kMiB));
    state.counters["wc_ms"] = wc;
    state.counters["ratio_to_wc"] = median(ours) / wc;
}

// Every line of a file of typical lines, read as the attempt reads them, into
// one string used again; beside it wc -l on the same file (for CR files wc
// counts nothing, but it still reads every byte).
void BM_ReadLnTypicalLines(benchmark::State& state) {
    const auto path = benchFile(std::string("typical-") + lineEndName(state.range(0)) + ".txt");
    const std::size_t lines = writeTypicalFile(path, 256 * kMiB, lineEndOf(state.range(0)));
    std::string line;
    timeAgainstWc(state, path, [&line](TQuestionFile& file) {
        std::size_t bytes = 0;
        do {
            file.ReadLn(line);
            bytes += line.size();
        } while (!file.Eof());
        return bytes;
    });
    state.SetLabel(lineEndName(state.range(0)));
    state.counters["lines"] = static_cast<double>(lines);
}

// The same with a new string for every line, as ReadLn() returns it.
void BM_ReadLnByValueTypicalLines(benchmark::State& state) {
    const auto path = benchFile("typical-by-value.txt");
    writeTypicalFile(path, 256 * kMiB, "\n");
    timeAgainstWc(state, path, [](TQuestionFile& file) {
        std::size_t bytes = 0;
        do {
            bytes += file.ReadLn().size();
        } while (!file.Eof());
        return bytes;
    });
}

// No-op view with picks that follow a fixed pattern.
class NoOpView final : public TQuestionView {
public:
    void SetQuestionText(const std::string&) override {}
    void AddAnswer(const std::string&) override { ++answers_; }
    void ClearAnswers() override { answers_ = 0; }
    int32_t PickedAnswer() override { return answers_ > 0 ? 0 : -1; }
    void SetScoreLabel(const std::string&) override {}
    void SetVariantChoiceEnabled(bool) override {}
    void SetAnswersEnabled(bool) override {}
    void SetNextEnabled(bool enabled) override { finished_ = !enabled; }
    bool finished() const { return finished_; }

private:
    int answers_ = 0;
    bool finished_ = false;
};

void BM_WholeAttempt(benchmark::State& state) {
    const auto questions = static_cast<std::size_t>(state.range(0));
    const auto folder = benchFile("attempt-" + std::to_string(questions));
    std::filesystem::create_directories(folder);
    std::size_t lines = 0;
    {
        std::mt19937 random(11);
        std::ofstream file(folder / "variant1.txt", std::ios::binary);
        for (std::size_t q = 0; q < questions; ++q) {
            file << typicalLine(random) << '\n';
            for (int a = 0; a < 4; ++a)
                file << typicalLine(random).substr(1) << '\n';
            file << '*' << (q % 4 + 1) << '\n';
            lines += 6;
        }
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    for (auto _ : state) {
        NoOpView view;
        TQuizAttempt attempt(view);
        attempt.StartVariant(0);
        while (!view.finished())
            attempt.NextQuestion();
    }
    std::filesystem::current_path(previous);
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(lines * state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mib"] = peakRssMiB();
}

// The long line written for the benchmarks below: "-", range(0) MiB of letters
// in all, "\n*1".
std::filesystem::path longLineFile(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0)) * kMiB;
    const auto path = benchFile("long-" + std::to_string(state.range(0)) + ".txt");
    std::ofstream file(path, std::ios::binary);
    const std::string chunk(kMiB, 'w');
    file << '-';
    for (std::size_t written = 1; written < size; written += chunk.size())
        file.write(chunk.data(),
                   static_cast<std::streamsize>(std::min(chunk.size(), size - written)));
    file << "\n*1";
    return path;
}

// The same line read as the attempt keeps it, in bounded memory.
void BM_ReadLnOneLongLineKept(benchmark::State& state) {
    const auto path = longLineFile(state);
    TLine line;
    for (auto _ : state) {
        TQuestionFile file;
        file.AssignFile(path.string());
        file.Reset();
        file.ReadLn(line);
        benchmark::DoNotOptimize(line.size());
        file.CloseFile();
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kMiB));
    state.counters["line_mib"] = static_cast<double>(state.range(0));
    state.counters["peak_rss_mib"] = peakRssMiB();
}

void BM_ReadLnOneLongLine(benchmark::State& state) {
    const auto path = longLineFile(state);
    for (auto _ : state) {
        TQuestionFile file;
        file.AssignFile(path.string());
        file.Reset();
        benchmark::DoNotOptimize(file.ReadLn().size());
        file.CloseFile();
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kMiB));
    state.counters["line_mib"] = static_cast<double>(state.range(0));
    state.counters["peak_rss_mib"] = peakRssMiB();
}

} // namespace

BENCHMARK(BM_WholeAttempt)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLnTypicalLines)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLnByValueTypicalLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLnOneLongLine)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLnOneLongLineKept)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The whole-board path analysis: the fast analysis of the game against the plain depth-first search it
// must equal, on the same boards. Fresh deals, half-empty and nearly empty boards with 5, 11 and 30
// pictures. Before each analysis the stored paths are cleared, as the controllers do; only the
// analysis itself is timed.
//
// At the end a summary compares the two over the whole mix (the fast one should be at least 50 times
// faster), gives the time of the fast analysis on a fresh board with 30 pictures (at most 15 us in an
// optimised build) and counts the allocations of one analysis against the path lists it stores. The
// program exits with 1 when a goal is missed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BoardData.h"
#include "ReferenceOnet.h"
#include "board/BoardState.h"
#include "platform/Random.h"
#include "tools/board/LabBoard.h"

// ---------------------------------------------------------------- allocation count

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// Kept out of line so that the compiler does not pair an inlined free() with a new-expression.
__attribute__((noinline)) void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    void* p = std::malloc(n ? n : 1);
    if (!p) std::abort();
    return p;
}
__attribute__((noinline)) void* operator new[](std::size_t n) { return operator new(n); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace posy {
namespace {

using Analysis = void (*)(BoardState&);

// The game's analysis, by the board's own analysis object; and the depth-first search it must equal.
void fastAnalysis(BoardState& board) { board.analyse(); }
void referenceAnalysis(BoardState& board) { ReferenceOnet::duyet_ma_tran(board, nullptr); }

constexpr int kRows = 10;
constexpr int kCols = 17;
constexpr int kBoardsPerSet = 24;  // enough that no branch pattern repeats from one board to the next

enum Kind { kFresh = 0, kHalfEmpty = 1, kNearlyEmpty = 2 };
const char* const kKindNames[] = {"fresh", "half_empty", "nearly_empty"};
const int kRemovedPairs[] = {0, 30, 54};
const int kPictures[] = {5, 11, 30};

LabBoard* g_lab = nullptr;  // the board every analysis runs on and stores its paths in

std::vector<BoardData> boardSet(Kind kind, int pictures) {
    std::vector<BoardData> boards;
    for (int i = 0; i < kBoardsPerSet; ++i) {
        Pcg32 rng(static_cast<uint64_t>(1000 * pictures + 100 * kind + i), 5);
        BoardData b = dealBoard(rng, pictures, kRows, kCols);
        removeRandomPairs(b, rng, kRemovedPairs[kind]);
        boards.push_back(std::move(b));
    }
    return boards;
}

const std::vector<BoardData>& mix() {
    static const std::vector<BoardData> all = [] {
        std::vector<BoardData> boards;
        for (int kind = 0; kind < 3; ++kind)
            for (int p : kPictures)
                for (BoardData& b : boardSet(static_cast<Kind>(kind), p)) boards.push_back(std::move(b));
        return boards;
    }();
    return all;
}

// Puts the board on the lab board and clears the stored paths, as the controllers do.
void load(const BoardData& b) {
    g_lab->items = b.items;
    g_lab->dicCell = b.dic;
    g_lab->clearPaths();
}

// Times the analysis alone.
double analyse(Analysis analysis, const BoardData& b) {
    load(b);
    const auto t0 = std::chrono::steady_clock::now();
    analysis(*g_lab);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int storedLists() {
    int lists = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            for (const mPath& p : g_lab->paths(r, c)) lists += p.m_dest.r > r || (p.m_dest.r == r && p.m_dest.c > c);
    return lists;
}

int pairSearches(const BoardData& b) {
    int pairs = 0;
    for (const auto& e : b.dic) pairs += static_cast<int>(e.second.size() * (e.second.size() - 1) / 2);
    return pairs;
}

void runSet(benchmark::State& state, Analysis analysis, const std::vector<BoardData>& boards, bool countAllocations) {
    for (auto _ : state) {
        double seconds = 0;
        for (const BoardData& b : boards) seconds += analyse(analysis, b);
        state.SetIterationTime(seconds);
    }
    state.counters["per_board"] = benchmark::Counter(static_cast<double>(boards.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (!countAllocations) return;
    // Counted passes: allocations of one analysis against the lists it stores and the pairs it searches;
    // once with the lists of the analysis before still held by someone, once again on the same board
    // after they were dropped (the analysis then fills the dropped lists again).
    long recycled = 0, fresh = 0, lists = 0, pairs = 0;
    std::vector<PathList> held;
    auto counted = [&](const BoardData& b) {
        load(b);
        g_allocations = 0;
        g_counting = true;
        g_lab->analyse();
        g_counting = false;
        return g_allocations;
    };
    for (const BoardData& b : boards) {
        held.clear();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                for (const mPath& p : g_lab->paths(r, c)) held.push_back(p.m_lst_cell);
        fresh += counted(b);
        lists += storedLists();
        pairs += pairSearches(b);
        held.clear();
        recycled += counted(b);
    }
    held.clear();
    const double n = static_cast<double>(boards.size());
    state.counters["allocs"] = static_cast<double>(recycled) / n;
    state.counters["allocs_held"] = static_cast<double>(fresh) / n;
    state.counters["lists"] = static_cast<double>(lists) / n;
    state.counters["pairs"] = static_cast<double>(pairs) / n;
}

void BM_Fast(benchmark::State& state) {
    runSet(state, &fastAnalysis, boardSet(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1))), true);
}
void BM_Reference(benchmark::State& state) {
    runSet(state, &referenceAnalysis, boardSet(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1))), false);
}
void BM_MixFast(benchmark::State& state) { runSet(state, &fastAnalysis, mix(), true); }
void BM_MixReference(benchmark::State& state) { runSet(state, &referenceAnalysis, mix(), false); }

void boardArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"kind", "pictures"});
    for (int kind = 0; kind < 3; ++kind)
        for (int p : kPictures) b->Args({kind, p});
}

BENCHMARK(BM_Fast)->Apply(boardArgs)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference)->Apply(boardArgs)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixFast)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixReference)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers each run for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : benchmark::ConsoleReporter(benchmark::ConsoleReporter::OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                Result& res = results[r.benchmark_name()];
                res.perBoardSeconds = r.counters.count("per_board") ? static_cast<double>(r.counters.at("per_board")) : 0.0;
                res.seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
                for (const char* k : {"allocs", "allocs_held", "lists", "pairs"})
                    if (r.counters.count(k)) res.counters[k] = r.counters.at(k);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Result {
        double seconds = 0;
        double perBoardSeconds = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Result> results;
};

int summarise(const SummaryReporter& rep) {
    int missed = 0;
    auto find = [&](const std::string& name) -> const SummaryReporter::Result* {
        const auto it = rep.results.find(name + "/manual_time");
        return it == rep.results.end() ? nullptr : &it->second;
    };
    auto counter = [](const SummaryReporter::Result& r, const char* k) { return r.counters.count(k) ? r.counters.at(k) : 0.0; };
    std::printf("\nsummary\n");
    const auto* fast = find("BM_MixFast");
    const auto* ref = find("BM_MixReference");
    if (fast && ref && fast->seconds > 0) {
        const double speedup = ref->seconds / fast->seconds;
        const bool ok = speedup >= 50.0;
        missed += !ok;
        std::printf("  mix of %zu boards: fast %.1f us, reference %.1f us in all, %.0f times faster (goal >= 50): %s\n", mix().size(),
                    fast->seconds * 1e6, ref->seconds * 1e6, speedup, ok ? "met" : "MISSED");
    }
    if (const auto* fresh30 = find("BM_Fast/kind:0/pictures:30")) {
        const double us = fresh30->perBoardSeconds * 1e6;
        const bool ok = us <= 15.0;
        missed += !ok;
        std::printf("  fresh board with 30 pictures: %.2f us per analysis (goal <= 15 us): %s\n", us, ok ? "met" : "MISSED");
    }
    std::printf("  allocations per analysis (earlier lists dropped / still held) against the lists it stores:\n");
    for (const auto& [name, res] : rep.results) {
        if (name.rfind("BM_Fast/", 0) != 0 || !res.counters.count("lists")) continue;
        const double lists = counter(res, "lists");
        const bool ok = counter(res, "allocs") <= 2.0 * lists && counter(res, "allocs_held") <= 2.0 * lists;
        missed += !ok;
        std::printf("    %-30s %6.2f / %6.2f for %6.2f lists, %7.2f pair searches: %s\n",
                    name.substr(8, name.size() - 8 - std::string("/manual_time").size()).c_str(), counter(res, "allocs"),
                    counter(res, "allocs_held"), lists, counter(res, "pairs"), ok ? "only the lists" : "MORE THAN THE LISTS");
    }
    return missed ? 1 : 0;
}

}  // namespace
}  // namespace posy

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    posy::LabBoard lab(posy::kRows, posy::kCols);
    posy::g_lab = &lab;
    // Warm the cells' entry lists once, as a running game has.
    for (const posy::BoardData& b : posy::mix()) posy::analyse(&posy::fastAnalysis, b);
    posy::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return posy::summarise(reporter);
}

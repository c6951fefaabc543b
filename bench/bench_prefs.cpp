// What one write of the record costs the game's thread: a set on the store kept in a file, as a win,
// a hint spent or the sound button makes it in the middle of a frame. The file is in the system's
// temporary folder (POSY_BENCH_DIR for another disk).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

fs::path benchFolder() {
    const char* d = std::getenv("POSY_BENCH_DIR");
    fs::path base = d && *d ? fs::path(d) : fs::temp_directory_path();
    return base / ("posy-bench-prefs-" + std::to_string(::getpid()));
}

void BM_SetIntInFile(benchmark::State& state) {
    const fs::path folder = benchFolder();
    fs::remove_all(folder);
    std::string error;
    {
        std::unique_ptr<posy::SqlitePrefs> store = posy::SqlitePrefs::open((folder / "prefs.sqlite3").string(), error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        int coins = 30;
        for (auto _ : state) store->setInt("c", ++coins);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SetIntInFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

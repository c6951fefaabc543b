// The record survives a kill at any moment. The game plays a script that keeps writing its record
// (wins by the key "A", the sound switched on and off, the scene loaded again) and is killed with
// SIGKILL at seeded random moments. After each kill the file must pass SQLite's integrity check,
// hold sane values for every key of the record, and the next start of the game must open it without
// a word about it and show sane values.
//
// 20 kills by default; POSY_KILL_ROUNDS=200 for the long form, POSY_KILL_SEED=N for other moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PosyRun.h"
#include "RecordCheck.h"
#include "../platform/WriteLockTaker.h"
#include "platform/Random.h"

#ifdef POSY_EXE

namespace {

namespace fs = std::filesystem;
using posy::testing::slurp;
using posy::testing::checkCopy;
using posy::testing::expectSaneRecord;
using posy::testing::wholeRecord;

int envInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

// A running posy whose standard output is read through a pipe and whose standard error goes to a file.
class Child {
public:
    Child(const std::vector<std::string>& args, const fs::path& errFile) {
        // Everything the child needs is made before the fork: between fork and exec only calls that are
        // safe in a copy of a threaded process are made.
        std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("POSY_ASSETS=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0)
                env.push_back(v);
        }
        std::vector<char*> argv, envp;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int fds[2];
        if (err < 0 || ::pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::dup2(err, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        ::close(err);
        out_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Standard output up to and including the line "end dump", or what came before the program
    // ended or the time ran out.
    std::string readDump(std::chrono::seconds limit) {
        std::string text;
        const auto until = std::chrono::steady_clock::now() + limit;
        while (text.find("end dump\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
        return text;
    }
    // Kills the program; true when it was still running.
    bool kill() {
        int status = 0;
        const bool running = ::waitpid(pid_, &status, WNOHANG) == 0;
        if (running) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        reaped_ = true;
        return running;
    }
    // Waits for the end; the exit code, or -1 after a signal.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
};

// The integer value a dumped label shows after the prefix, or nothing.
std::optional<long> labelNumber(const std::string& dump, const std::string& prefix) {
    const size_t at = dump.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(dump.c_str() + at + prefix.size(), &end, 10);
    if (end == dump.c_str() + at + prefix.size()) return std::nullopt;
    return v;
}

// Level, hints and coins on the game scene as the dump shows them, each sane.
void expectSaneScreen(const std::string& dump) {
    const std::optional<long> level = labelNumber(dump, "label Canvas/GamePlay/HudLeft/Level/Text \"level\\n");
    const std::optional<long> hints = labelNumber(dump, "label Canvas/GamePlay/HudLeft/BtnHint/Badge/Count \"");
    const std::optional<long> coins = labelNumber(dump, "label Canvas/GamePlay/HudLeft/Coins/Count \"");
    ASSERT_TRUE(level && hints && coins) << dump;
    EXPECT_GE(*level, 1);
    EXPECT_LE(*level, 17);
    EXPECT_GE(*hints, 0);
    EXPECT_GE(*coins, 0);
}

// Round after round of writes: a win, the sound off and on again (the sound button), a tap on the
// hint button, the menu button (which loads the scene again), and short waits between them. Taps
// rather than clicks, so that a panel over a button never stops the script.
std::string writerScript(int rounds) {
    std::string s = "dump\n";
    for (int i = 0; i < rounds; ++i)
        s += "key A\nwait 0.05\ntap 1830 850\ntap 1830 850\ntap 1830 850\ntap 90 790\nwait 0.02\ntap 1830 980\nwait 0.05\n";
    return s;
}

// The game's lines about the record while another program holds its write lock at times.
bool aboutABusyFile(const std::string& line) {
    return line.find("database is locked; trying again in the background") != std::string::npos ||
           line.find(" is written again") != std::string::npos;
}

// One chain of kills on one store in folder: each round starts the game on what the last kill left;
// with busy, while another program takes the store's write lock at times. Returns the number of
// kills that left a journal behind (that came inside a write).
int killChain(const fs::path& folder, int kills, uint64_t seed, bool busy = false) {
    posy::Pcg32 random(seed);
    fs::create_directories(folder);
    const fs::path store = folder / "prefs.sqlite3", err = folder / "err.txt", script = folder / "writer.txt";
    std::ofstream(script) << writerScript(5000);
    int insideAWrite = 0;
    bool whole = false;  // the record has been on disk whole
    for (int round = 0; round <= kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(seed));
        const bool last = round == kills;
        if (last) std::ofstream(script, std::ios::trunc) << "dump\nkey A\ntap 1830 850\nwait 0.1\n";
        std::optional<posy::testing::WriteLockTaker> taker;
        if (busy && !last) taker.emplace(store.string(), std::chrono::milliseconds(150), std::chrono::milliseconds(40));
        Child game({POSY_EXE, "--headless", "--scene", "02-Demo", "--seed", std::to_string(round), "--prefs", store.string(),
                    "--script", script.string()},
                   err);
        // The game starts on what the last kill left and shows sane values.
        const std::string dump = game.readDump(std::chrono::seconds(60));
        EXPECT_NE(dump.find("end dump\n"), std::string::npos) << "the game did not start: " << slurp(err);
        if (dump.find("end dump\n") == std::string::npos) break;
        expectSaneScreen(dump);
        if (last) {
            EXPECT_EQ(game.wait(), 0) << slurp(err);
        } else {
            // Anywhere in the next 0.2 s of its writing.
            std::this_thread::sleep_for(std::chrono::microseconds(random.next() % (busy ? 600000 : 200000)));
            EXPECT_TRUE(game.kill()) << "the script ended before the kill: " << slurp(err);
        }
        taker.reset();
        const std::string log = slurp(err);
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("prefs:", 0) == 0) {
                EXPECT_TRUE(busy && aboutABusyFile(line)) << line;
            }
        EXPECT_EQ(log.find("cData:"), std::string::npos) << log;
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().string().find(".bad-"), std::string::npos) << "moved aside: " << e.path();
        if (fs::exists(store.string() + "-journal")) ++insideAWrite;
        // A kill may come before a first start's record got to the disk whole: its writer takes the
        // changes as they come (on a busy machine in more than one transaction), and while another
        // program holds the file from the game's start they wait. An empty or partial record is sane
        // then, as long as what is there is sane, until the record first reaches the disk whole (the
        // last round, with the file to itself, always writes it whole); from then on every key stays.
        const std::map<std::string, long long> rows = checkCopy(store, folder / "check");
        expectSaneRecord(rows, !last && !whole);
        whole = whole || wholeRecord(rows);
        if (::testing::Test::HasFailure()) break;
    }
    return insideAWrite;
}

// The kills come in shards that ctest runs side by side, each a chain of its own on a store of its
// own: together they make the POSY_KILL_ROUNDS kills of the file to itself, and half as many while
// another program holds it at times.
constexpr int kShards = 5;

int killsOfShard(int kills, int shard) { return kills / kShards + (shard < kills % kShards ? 1 : 0); }

class KillTest : public posy::testing::PosyRun, public ::testing::WithParamInterface<int> {};

TEST_P(KillTest, TheRecordSurvivesAKillAtAnyMoment) {
    const int kills = killsOfShard(envInt("POSY_KILL_ROUNDS", 20), GetParam());
    const auto seed = static_cast<uint64_t>(envInt("POSY_KILL_SEED", 1)) * 16 + static_cast<uint64_t>(GetParam());
    const int inside = killChain(dir / "chain", kills, seed);
    std::printf("posy kill test: %d kills with seed %llu, %d of them inside a write (a journal left behind); "
                "the store whole and sane after each\n",
                kills, static_cast<unsigned long long>(seed), inside);
}

// The same while another program takes the store's write lock at times: the game's writer is kept
// waiting and tries again, and a kill still leaves every key sane.
TEST_P(KillTest, TheRecordSurvivesAKillWhileAnotherProgramHoldsItAtTimes) {
    const int kills = killsOfShard(envInt("POSY_KILL_ROUNDS", 20) / 2, GetParam());
    const auto seed = static_cast<uint64_t>(envInt("POSY_KILL_SEED", 1)) * 16 + 8 + static_cast<uint64_t>(GetParam());
    const int inside = killChain(dir / "busy", kills, seed, true);
    std::printf("posy kill test with the file held at times: %d kills with seed %llu, %d of them inside a write\n",
                kills, static_cast<unsigned long long>(seed), inside);
}

INSTANTIATE_TEST_SUITE_P(Shards, KillTest, ::testing::Range(0, kShards));

}  // namespace

#endif  // POSY_EXE

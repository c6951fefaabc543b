// What stands at the record's path never stops the game, nor another program on the file: a named
// pipe, a name too long for the system, a file whose write lock another program holds, a file that
// another copy of the game keeps. Each time the game plays, says so in a line, and never writes over
// what it must not.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "PosyRun.h"
#include "RecordCheck.h"
#include "platform/Prefs.h"

#ifdef POSY_EXE

namespace {

namespace fs = std::filesystem;
using posy::testing::Outcome;
using posy::testing::intRows;

class RecordFile : public posy::testing::PosyRun {
protected:
    // The game on the store at path, playing a little; never longer than a minute.
    Outcome play(const std::string& path, const std::string& script = "wait 0.2\n") {
        write("v.txt", script);
        return run(POSY_EXE, "--headless --scene 02-Demo --seed 3 --prefs '" + path + "' --script v.txt",
                   "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", false, 60);
    }
};

TEST_F(RecordFile, ANamedPipeIsRefusedInOneLineAndTheGamePlays) {
    const std::string path = (dir / "prefs.sqlite3").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const Outcome r = play(path);
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.errLines("prefs:").size(), 1u) << r.err;
    EXPECT_NE(r.err.find("it is a named pipe, not a file"), std::string::npos) << r.err;
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it is";
}

// A bad file with a journal beside it, under a name that has room for "-journal" but not for
// ".bad-1-journal": no name to move them aside to, so the game plays in memory, leaving both.
TEST_F(RecordFile, ABadFileThatCannotBeMovedAsideIsToldAndTheGamePlaysInMemory) {
    const std::string path = write(std::string(245, 'p'), "garbage, not a store");
    write(std::string(245, 'p') + "-journal", "garbage journal");
    const Outcome r = play(path);
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.errLines("prefs:").size(), 1u) << r.err;
    EXPECT_NE(r.err.find("cannot be moved aside"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("this run keeps the progress in memory only"), std::string::npos) << r.err;
    EXPECT_EQ(posy::testing::slurp(path), "garbage, not a store");
    EXPECT_EQ(posy::testing::slurp(path + "-journal"), "garbage journal");
}

// A --prefs that the system cannot take as a name is refused before the game starts.
TEST_F(RecordFile, APrefsPathTooLongForTheSystemIsRefused) {
    // 250: the name fits, "-journal" beside it would not.
    for (size_t length : {250u, 300u, 130000u}) {
        SCOPED_TRACE(length);
        const Outcome r = play((dir / std::string(length, 'p')).string());
        EXPECT_EQ(r.code, 2) << r.err.substr(0, 400);
        EXPECT_EQ(r.err.rfind("posy: --prefs ", 0), 0u) << r.err.substr(0, 400);
        EXPECT_NE(r.err.find("too long for the system"), std::string::npos) << r.err.substr(0, 400);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
    }
}

// Another program holds the file's write lock (BEGIN IMMEDIATE) from before the start: the game plays
// on, tries again in the background and says so once, not once a write. Given back during the run or
// at its end, every key of the first start reaches the file.
struct HeldCase {
    const char* name;
    int holdMs;            // how long the other program keeps the lock, from before the start
    const char* lastLine;  // the game's last line about the record
    bool written;          // every key on disk afterwards
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class WriteLockHeld : public RecordFile, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(WriteLockHeld, TheGamePlaysAndSaysSoOnce) {
    const HeldCase& c = GetParam();
    const std::string path = (dir / "prefs.sqlite3").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                               "BEGIN IMMEDIATE",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread giveBack;
    if (c.holdMs > 0)
        giveBack = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMs));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        });
    const Outcome r = play(path);
    if (giveBack.joinable()) giveBack.join();
    sqlite3_close(db);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = r.errLines("prefs:");
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_NE(lines[0].find("database is locked; trying again in the background"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(c.lastLine), std::string::npos) << lines[1];
    // As many as a first start writes on a file nobody holds.
    const std::string free = (dir / "free.sqlite3").string();
    ASSERT_EQ(play(free).code, 0);
    ASSERT_FALSE(intRows(free).empty());
    EXPECT_EQ(intRows(path).size(), c.written ? intRows(free).size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Holds, WriteLockHeld,
                         ::testing::Values(HeldCase{"GivenBackDuringTheRun", 1000, " is written again", true},
                                           HeldCase{"KeptPastTheEnd", 0, "changes not written to ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another copy of the game keeps the record (this test's own store on it): the game says so in one
// line, plays on from the first copy's values in memory, and never writes over them.
TEST_F(RecordFile, ASecondCopyPlaysInMemoryAndNeverWritesOverTheFirst) {
    const std::string path = (dir / "prefs.sqlite3").string();
    std::string error;
    auto first = posy::SqlitePrefs::open(path, error);
    ASSERT_TRUE(first) << error;
    for (const char* key : {"currentLevel", "total_hint", "bits", "cstut", "bitut", "hammer", "cs", "cm", "tm"})
        first->setInt(key, 1);
    first->setInt("cmu", 2);
    first->setInt("c", 500);
    first->setString("mc", "");
    ASSERT_TRUE(first->flush());
    const std::map<std::string, long long> before = intRows(path);

    // A win and a hint: the level, the coins and the hints change in the second copy.
    const Outcome r = play(path, "key A\nwait 0.5\ndump\n");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = r.errLines("prefs:");
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("another copy of the game has it open"), std::string::npos) << lines[0];
    EXPECT_NE(r.out.find("Canvas/GamePlay/HudLeft/Coins/Count \"5"), std::string::npos)
        << "the second copy plays from the first's coins: " << r.out.substr(0, 2000);
    EXPECT_EQ(intRows(path), before);
    first->setInt("c", 501);
    ASSERT_TRUE(first->flush()) << "the first copy keeps writing";
    EXPECT_EQ(intRows(path).at("c"), 501);
}

}  // namespace

#endif  // POSY_EXE

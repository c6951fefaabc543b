// A bad record never stops the game and is never destroyed: the game started on a preferences file
// that is not a store, cut short, of another schema, holding values of the wrong kind or out of
// range, or kept where nothing can be written. Each time the game plays, says so in one line naming
// the file (and the key), uses the default for what it cannot take, and keeps every byte of the old file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "PosyRun.h"
#include "RecordCheck.h"

#ifdef POSY_EXE

namespace {

namespace fs = std::filesystem;
using posy::testing::Outcome;
using posy::testing::intRows;
using posy::testing::slurp;

// Runs SQL on a file with a connection of its own.
void execSql(const std::string& path, const std::string& sql) {
    // Stops this function alone when the open fails, since a fatal gtest assertion returns from
    // the function it stands in; the caller's next steps still run.
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when there is none, which is how the cases below get a new
    // store.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // Runs the statements in sql one after another and stops at the first that fails, so a schema
    // and its rows can come in one string.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql;
    // The message is SQLite's own allocation and has to go back through sqlite3_free, which takes
    // null when nothing failed.
    sqlite3_free(err);
    sqlite3_close(db);
}

// value has no declared type, so SQLite stores what it is given without converting it: '12abc'
// stays a text and 1e300 a real. The closing semicolon lets storeWith append its INSERT directly.
const char* kSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";

// A store of the game's shape with these rows (SQL values of INSERT INTO prefs).
void storeWith(const std::string& path, const std::string& rows) {
    // The rows are spliced in as SQL, for example "('c', 0, 77), ('total_hint', 0, 9)", where kind
    // 0 marks an integer and 2 a text. The file must not hold a prefs table yet, or CREATE TABLE
    // fails and no row is inserted.
    execSql(path, std::string(kSchema) + "INSERT INTO prefs(key, kind, value) VALUES " + rows);
}

// Bytes that look random but are the same on every run for one n and seed. Unsigned arithmetic
// wraps, so overflow is well defined, and the shift skips the low bits, which repeat soonest in a
// generator of this sort. Seed 1 becomes 1103527590, shifted 16838, whose low byte 198 is the
// first byte; an SQLite file would begin with "S".
std::string noise(size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    return s;
}

// One bad record and what must come of it. The cases fill the fields by position and leave
// trailing ones at their defaults, so a new field belongs at the end, or every case must be
// changed.
struct RecordCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits and underscores.
    const char* name;
    // Prepares the store under dir; returns the path given to --prefs.
    std::function<std::string(const fs::path& dir)> prepare;
    // The one line the game logs about it, with <P> for the path and <D> for its folder.
    std::string says;
    // The level, hints and coins the game shows.
    std::string level = "1", hints = "3", coins = "30";
    // What becomes of the old file: Used means the game goes on with it in place, MovedAside that
    // it is renamed to .bad-1 and a fresh store takes its path, Untouched that its bytes stay as
    // they were and the run saves nothing to it.
    enum Keep { Used, MovedAside, Untouched } keep = Used;
    // For a store in use: integer rows it must hold after the run.
    std::map<std::string, long long> after = {};
    // Handed to run for both starts. The cases built on permission bits set it, because such bits
    // do not hold back root.
    bool asOtherUser = false;
};

// gtest finds this by argument lookup, so it has to stay in RecordCase's namespace; without it a
// failing case would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class BadRecord : public posy::testing::PosyRun, public ::testing::WithParamInterface<RecordCase> {};

// Prepares the record, keeps its bytes, starts the game on it and compares three things: the
// single log line, the labels in the dumped scene, and the files left on disk. A second start then
// shows whether the first one settled the matter.
TEST_P(BadRecord, TheGameStartsSaysSoInOneLineAndKeepsTheOldFile) {
    const RecordCase& c = GetParam();
    const std::string path = c.prepare(dir);
    // Read before the game starts, because afterwards a fresh store may stand at this path.
    const std::string before = slurp(path), journal = slurp(path + "-journal");
    write("look.txt", "wait 0.2\ndump\n");
    const Outcome r = run(POSY_EXE, "--headless --scene 02-Demo --seed 5 --prefs '" + path + "' --script look.txt",
                          "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", c.asOtherUser, 60);
    ASSERT_EQ(r.code, 0) << r.err;

    // One line about the record, naming the file.
    std::vector<std::string> said = r.errLines("prefs: ");
    // Trouble with the file or with a value's storage is logged under "prefs: ", a value the
    // game's data refuses under "cData: ". Both go into one list so that the count of one covers
    // them together: a case that logged one of each would fail.
    for (const std::string& l : r.errLines("cData: ")) said.push_back(l);
    ASSERT_EQ(said.size(), 1u) << r.err;
    std::string says = c.says;
    // Searches from the start each time, since <P> can occur twice, as in "moved aside to
    // <P>.bad-1". The loop ends only because the path itself does not contain the mark.
    for (size_t at; (at = says.find("<P>")) != std::string::npos;) says.replace(at, 3, path);
    for (size_t at; (at = says.find("<D>")) != std::string::npos;) says.replace(at, 3, fs::path(path).parent_path().string());
    EXPECT_EQ(said[0], says);

    // The dump shows a line break inside a label as a backslash and an n, hence the doubled
    // backslash. The closing quote is part of the search, so level 1 does not match 17, nor 30
    // coins 300.
    EXPECT_NE(r.out.find("label Canvas/GamePlay/HudLeft/Level/Text \"level\\n" + c.level + "\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("label Canvas/GamePlay/HudLeft/BtnHint/Badge/Count \"" + c.hints + "\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("label Canvas/GamePlay/HudLeft/Coins/Count \"" + c.coins + "\""), std::string::npos) << r.out;

    switch (c.keep) {
        case RecordCase::MovedAside:
            // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
            EXPECT_TRUE(slurp(path + ".bad-1") == before) << "the old file is kept whole beside the new one";
            // The journal's new name is the moved store's name plus "-journal", the name SQLite
            // looks for, so the two still belong together.
            EXPECT_TRUE(slurp(path + ".bad-1-journal") == journal);
            EXPECT_EQ(intRows(path).at("c"), 30) << "a fresh store in its place";
            break;
        case RecordCase::Untouched:
            EXPECT_TRUE(slurp(path) == before);
            EXPECT_FALSE(fs::exists(path + ".bad-1"));
            break;
        case RecordCase::Used: {
            EXPECT_FALSE(fs::exists(path + ".bad-1"));
            const std::map<std::string, long long> rows = intRows(path);
            // The corrected value must be on disk and not just on screen: coins of -5 have to read
            // 30 here. The mixed colours cases list no rows, as intRows reads integers only, and
            // so check nothing in this loop.
            for (const auto& [key, value] : c.after) {
                ASSERT_EQ(rows.count(key), 1u) << key;
                EXPECT_EQ(rows.at(key), value) << key;
            }
            break;
        }
    }
    // A second start on what the first left says nothing more.
    const Outcome again = run(POSY_EXE, "--headless --scene 02-Demo --seed 5 --prefs '" + path + "' --script look.txt",
                              "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", c.asOtherUser, 60);
    ASSERT_EQ(again.code, 0) << again.err;
    // An untouched store is still not writable at the second start, so the same line may come
    // again and only the exit code counts.
    if (c.keep != RecordCase::Untouched) {
        EXPECT_TRUE(again.errLines("prefs: ").empty()) << again.err;
        EXPECT_TRUE(again.errLines("cData: ").empty()) << again.err;
    }
}

std::string file(const fs::path& dir) { return (dir / "prefs.sqlite3").string(); }

// A store of the game's shape with these rows, at dir/prefs.sqlite3.
std::function<std::string(const fs::path&)> rows(std::string values) {
    // Captures the text by value: the function runs when its test does, long after rows has
    // returned. The cases are built before any test has its folder, which is why dir comes in as
    // an argument.
    return [values](const fs::path& dir) {
        storeWith(file(dir), values);
        return file(dir);
    };
}

// The line for an integer outside its range, with <P> left for the test to fill in. ("c", "-5", "0
// to 1000000000", 30) gives: key "c" holds -5, outside 0 to 1000000000; using the default 30.
std::string outOfRange(const std::string& key, const std::string& value, const std::string& range, int def) {
    return "cData: <P>: key \"" + key + "\" holds " + value + ", outside " + range + "; using the default " +
           std::to_string(def);
}

// Cases run from files that are no store, through stray journals and single bad values, to places
// that cannot be written. Several values lie one step past a limit in recordRanges, such as level
// 18 for 1 to 17 or "bits" 103 for 0 to 102.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRecord,
    ::testing::Values(
        RecordCase{"NotAStore",
                   [](const fs::path& dir) {
                       // The temporary stream is closed at the end of the statement, so the bytes
                       // are on disk before the game starts.
                       std::ofstream(file(dir), std::ios::binary) << noise(3000, 1);
                       return file(dir);
                   },
                   "prefs: <P> is not a valid store (it is not an SQLite database); moved aside to <P>.bad-1; starting fresh",
                   "1", "3", "30", RecordCase::MovedAside},
        RecordCase{"NotAStoreWithAJournal",
                   [](const fs::path& dir) {
                       std::ofstream(file(dir), std::ios::binary) << noise(3000, 2);
                       std::ofstream(file(dir) + "-journal", std::ios::binary) << noise(1000, 3);
                       return file(dir);
                   },
                   "prefs: <P> is not a valid store (it is not an SQLite database); moved aside to <P>.bad-1; starting fresh",
                   "1", "3", "30", RecordCase::MovedAside},
        RecordCase{"CutShort",
                   [](const fs::path& dir) {
                       storeWith(file(dir), "('c', 0, 77)");
                       // 300 values of 60 characters make at least 18000 bytes, so the store spans
                       // several pages and half of it is a real loss.
                       execSql(file(dir), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                          "INSERT INTO prefs SELECT 'k' || i, 2, printf('%.60c', 'v') FROM n");
                       const std::string whole = slurp(file(dir));
                       // The first half keeps the header, so SQLite still knows the file as a
                       // database but finds pages missing; hence "malformed" and not "not an
                       // SQLite database". The whole content is read beforehand because opening
                       // with trunc empties the file.
                       std::ofstream(file(dir), std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
                       return file(dir);
                   },
                   "prefs: <P> is not a valid store (database disk image is malformed); moved aside to <P>.bad-1; "
                   "starting fresh",
                   "1", "3", "30", RecordCase::MovedAside},
        RecordCase{"AnotherSchema",
                   [](const fs::path& dir) {
                       execSql(file(dir), "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
                       return file(dir);
                   },
                   "prefs: <P> is not a valid store (it holds other tables and no prefs table); moved aside to <P>.bad-1; "
                   "starting fresh",
                   "1", "3", "30", RecordCase::MovedAside},
        RecordCase{"KeyAndKindAsThePrimaryKey",
                   [](const fs::path& dir) {
                       // With key and kind together as the primary key, "c" can stand in two rows,
                       // so a key no longer names one value.
                       execSql(file(dir), "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value, "
                                          "PRIMARY KEY(key, kind)); INSERT INTO prefs VALUES('c', 0, 77), ('c', 2, 'x')");
                       return file(dir);
                   },
                   "prefs: <P> is not a valid store (its prefs table's primary key is not the key alone); moved aside to "
                   "<P>.bad-1; starting fresh",
                   "1", "3", "30", RecordCase::MovedAside},
        RecordCase{"AJournalBesideAGoodStoreThatIsNoneOfItsOwn",
                   [](const fs::path& dir) {
                       storeWith(file(dir), "('c', 0, 77)");
                       // Only the journal is foreign here, so it alone is moved aside and the
                       // store's 77 coins must survive.
                       std::ofstream(file(dir) + "-journal", std::ios::binary) << noise(1000, 4);
                       return file(dir);
                   },
                   "prefs: <P>-journal is not the store's (it is not an SQLite journal); moved aside to <P>-journal.bad-1",
                   "1", "3", "77", RecordCase::Used, {{"c", 77}}},
        RecordCase{"AJournalCopyLeftByAStartThatDidNotFinish",
                   [](const fs::path& dir) {
                       storeWith(file(dir), "('c', 0, 78)");
                       std::ofstream(file(dir) + "-journal.held", std::ios::binary) << noise(1000, 5);
                       return file(dir);
                   },
                   "prefs: <P>-journal.held is not the store's (left by a start that did not finish, and not an SQLite "
                   "journal); moved aside to <P>-journal.held.bad-1",
                   "1", "3", "78", RecordCase::Used, {{"c", 78}}},
        RecordCase{"WaterAboveTheCloud", rows("('cs', 0, 20), ('cm', 0, 25)"),
                   "cData: <P>: key \"cm\" holds 25, more than the cloud's capacity 20; using 20", "1", "3", "30",
                   RecordCase::Used, {{"cs", 20}, {"cm", 20}}},
        RecordCase{"CoinsBeyond32Bits", rows("('c', 0, 4294967301), ('total_hint', 0, 6)"),
                   "prefs: <P>: key \"c\" holds 4294967301, not a 32-bit integer; taken as unset", "1", "6", "30",
                   RecordCase::Used, {{"c", 30}, {"total_hint", 6}}},
        RecordCase{"HintsJustBeyond32Bits", rows("('total_hint', 0, 2147483648), ('c', 0, 12)"),
                   "prefs: <P>: key \"total_hint\" holds 2147483648, not a 32-bit integer; taken as unset", "1", "3", "12",
                   RecordCase::Used, {{"total_hint", 3}}},
        RecordCase{"HintsAsText", rows("('total_hint', 0, '12abc')"),
                   "prefs: <P>: key \"total_hint\" holds the text \"12abc\", not a 32-bit integer; taken as unset", "1", "3",
                   "30", RecordCase::Used, {{"total_hint", 3}}},
        RecordCase{"CoinsAsAHugeReal", rows("('c', 0, 1e300)"),
                   "prefs: <P>: key \"c\" holds 1e+300, not a 32-bit integer; taken as unset", "1", "3", "30",
                   RecordCase::Used, {{"c", 30}}},
        RecordCase{"CoinsOfAnotherKind", rows("('c', 2, '500')"),
                   "cData: <P>: key \"c\" holds a text, not an integer; using the default 30", "1", "3", "30",
                   RecordCase::Used, {{"c", 30}}},
        RecordCase{"NegativeCoins", rows("('c', 0, -5), ('currentLevel', 0, 4)"),
                   outOfRange("c", "-5", "0 to 1000000000", 30), "4", "3", "30", RecordCase::Used, {{"c", 30}}},
        RecordCase{"NegativeHints", rows("('total_hint', 0, -1)"), outOfRange("total_hint", "-1", "0 to 1000000000", 3),
                   "1", "3", "30", RecordCase::Used, {{"total_hint", 3}}},
        RecordCase{"NegativeHammers", rows("('hammer', 0, -3), ('c', 0, 41)"),
                   outOfRange("hammer", "-3", "0 to 1000000000", 3), "1", "3", "41", RecordCase::Used, {{"hammer", 3}}},
        RecordCase{"LevelZero", rows("('currentLevel', 0, 0)"), outOfRange("currentLevel", "0", "1 to 17", 1), "1", "3",
                   "30", RecordCase::Used, {{"currentLevel", 1}}},
        RecordCase{"LevelEighteen", rows("('currentLevel', 0, 18)"), outOfRange("currentLevel", "18", "1 to 17", 1), "1",
                   "3", "30", RecordCase::Used, {{"currentLevel", 1}}},
        RecordCase{"StageBeyondTheCeiling", rows("('cmu', 0, 13)"), outOfRange("cmu", "13", "0 to 12", 0), "1", "3", "30",
                   RecordCase::Used, {{"cmu", 0}}},
        RecordCase{"BreakIceIndexPastTheTables", rows("('bits', 0, 103)"), outOfRange("bits", "103", "0 to 102", 0), "1",
                   "3", "30", RecordCase::Used, {{"bits", 0}}},
        RecordCase{"BreakIceIndexNegative", rows("('bits', 0, -1)"), outOfRange("bits", "-1", "0 to 102", 0), "1", "3",
                   "30", RecordCase::Used, {{"bits", 0}}},
        RecordCase{"MixedColoursHuge", rows("('mc', 2, printf('%.5000c', '1'))"),
                   "cData: <P>: key \"mc\" holds the text \"" + std::string(40, '1') +
                       "...\", no colour index 0 to 7 among pieces joined by \",\"; using the default \"\"",
                   "1", "3", "30", RecordCase::Used},
        RecordCase{"MixedColoursNotNumbers", rows("('mc', 2, 'red,blue')"),
                   "cData: <P>: key \"mc\" holds the text \"red,blue\", no colour index 0 to 7 among pieces joined by "
                   "\",\"; using the default \"\"",
                   "1", "3", "30", RecordCase::Used},
        RecordCase{"FileNotReadable",
                   [](const fs::path& dir) {
                       storeWith(file(dir), "('c', 0, 77)");
                       ::chmod(file(dir).c_str(), 0600);  // root's, in a folder open to all
                       // Mode 0600 already shuts out other users; 0200 takes reading from the
                       // owner as well. Moving the file aside still works, since a rename needs
                       // write permission on the folder and not on the file.
                       if (posy::testing::permissionsBind()) ::chmod(file(dir).c_str(), 0200);
                       return file(dir);
                   },
                   "prefs: <P> is not a valid store (it cannot be read (Permission denied)); moved aside to <P>.bad-1; "
                   "starting fresh",
                   "1", "3", "30", RecordCase::MovedAside, {}, true},
        RecordCase{"FileReadOnly",
                   [](const fs::path& dir) {
                       // All three values differ from the defaults 30, 3 and 1, so the labels
                       // prove that a store which cannot be written is still read.
                       storeWith(file(dir), "('c', 0, 77), ('total_hint', 0, 9), ('currentLevel', 0, 5)");
                       ::chmod(file(dir).c_str(), 0444);
                       return file(dir);
                   },
                   "prefs: cannot open <P>: the file is not writable (Permission denied); this run keeps the progress in "
                   "memory only",
                   "5", "9", "77", RecordCase::Untouched, {}, true},
        RecordCase{"FolderReadOnly",
                   [](const fs::path& dir) {
                       fs::create_directories(dir / "ro");
                       // Written before the folder is closed, because SQLite has to create its
                       // journal there. Mode 0555 then allows reading and entering but no new
                       // file, even though the store's own mode is unchanged.
                       storeWith(file(dir / "ro"), "('c', 0, 66), ('total_hint', 0, 8)");
                       ::chmod((dir / "ro").c_str(), 0555);
                       return file(dir / "ro");
                   },
                   "prefs: cannot open <P>: directory <D> is not writable (Permission denied); this run keeps the "
                   "progress in memory only",
                   "1", "8", "66", RecordCase::Untouched, {}, true},
        RecordCase{"FolderCannotBeMade", [](const fs::path&) { return std::string("/proc/no-such-dir/prefs.sqlite3"); },
                   "prefs: cannot open <P>: directory /proc/no-such-dir cannot be created (No such file or directory); "
                   "this run keeps the progress in memory only",
                   "1", "3", "30", RecordCase::Untouched}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif  // POSY_EXE

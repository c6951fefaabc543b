/*
 * Tests the stores that keep small named values of three kinds, integer, float and text, in memory
 * or in an SQLite file, and the static Prefs that forwards to the store in use. Each file test
 * gets a fresh directory, prepares the file by raw bytes, by SQL or through a store, opens it, and
 * then compares the stored values, the log lines and what lies on disk. A file is held by one
 * store at a time, so a test closes its store before it opens the same path again. Writes reach
 * the disk later than the set, so a test flushes or destroys the store before it reads the file
 * with another connection.
 */
#include "platform/Prefs.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include "WriteLockTaker.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

namespace posy {
namespace {

namespace fs = std::filesystem;

// Gives an empty string for a path that cannot be read, so a comparison of before and after also
// works where no file exists. Tests that need real content check its size themselves.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Truncates first, so a shorter text leaves no tail of the older file behind; an empty string
// makes an empty file.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The seed fixes the bytes, so a failing run can be repeated and a test can tell which of its
// files ended up where.
std::string randomBytes(uint64_t seed, size_t n) {
    Pcg32 g(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(g.next() & 0xff);
    return s;
}

// Runs SQL on a file with a connection of its own, outside the store.
void execSql(const std::string& path, const std::string& sql) {
    // sqlite3_open creates a missing file, and tests use that to make databases of any shape. The
    // ASSERT leaves only this function, so the calling test goes on after a failure.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql;
    sqlite3_free(err);
    sqlite3_close(db);
}

// One row as another connection sees it on disk: kind and value as text, or nullopt when missing.
std::optional<std::pair<int, std::string>> rowOnDisk(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::pair<int, std::string>> row;
    // Opened read-only so that looking never creates the file. A failed open or a missing table
    // also ends in nullopt, the same answer as a missing row.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT kind, CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &q, nullptr) ==
            SQLITE_OK) {
            // The key is bound with its length, so a zero byte inside it does not cut it short.
            sqlite3_bind_text(q, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
                row = std::make_pair(sqlite3_column_int(q, 0), std::string(v ? v : ""));
            }
        }
        // The statement has to be finalised before the connection is closed, or sqlite3_close
        // refuses with SQLITE_BUSY. Finalising a null statement does nothing, which covers a
        // failed prepare. The close below is needed even after a failed open, since SQLite usually
        // hands out a handle then too.
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return row;
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/posy-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Nothing is created at this path yet. Each test decides what stands there before a store
        // opens it.
        path = dir + "/prefs.sqlite3";
    }
    void TearDown() override {
        // Give back any write permission a test took away, so everything can be removed.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            ::chmod(it->path().c_str(), 0700);
        ::chmod(dir.c_str(), 0700);
        fs::remove_all(dir, ec);
    }
    // Marks the test as failed when there is no store or when an error text comes with one, but
    // still returns. Callers therefore check the pointer themselves before they use it.
    std::unique_ptr<SqlitePrefs> openStore(const std::string& at) {
        std::string error;
        auto store = SqlitePrefs::open(at, error);
        EXPECT_NE(store, nullptr) << error;
        EXPECT_EQ(error, "");
        return store;
    }
    std::string dir, path;
};

// ---- behaviour shared by every store --------------------------------------------------------------

struct StoreKind {
    const char* name;
    // Both makers take the path so that one set of tests can run over either store; the one for
    // memory ignores it.
    std::function<std::unique_ptr<PrefsStore>(const std::string& path)> make;
};

// GoogleTest prints the parameter of a failing test with this overload. Without it the message
// would show the raw bytes of the struct.
void PrintTo(const StoreKind& c, std::ostream* os) { *os << c.name; }

class AnyStore : public TempDir, public ::testing::WithParamInterface<StoreKind> {
protected:
    void SetUp() override {
        TempDir::SetUp();
        store = GetParam().make(path);
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override {
        // The store goes first, so that its file is closed before the directory is removed under
        // it.
        store.reset();
        TempDir::TearDown();
    }
    std::unique_ptr<PrefsStore> store;
};

TEST_P(AnyStore, MissingKeyGivesTheDefault) {
    EXPECT_FALSE(store->hasKey("currentLevel"));
    EXPECT_EQ(store->getInt("currentLevel"), 0);
    EXPECT_EQ(store->getInt("currentLevel", 1), 1);
    EXPECT_EQ(store->getFloat("t", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("mc"), "");
    EXPECT_EQ(store->getString("mc", "0,1"), "0,1");
    EXPECT_FALSE(store->hasKey("currentLevel")) << "a get must not create the key";
}

TEST_P(AnyStore, GetOfAnotherKindGivesTheDefault) {
    store->setInt("i", 7);
    store->setFloat("f", 0.25f);
    store->setString("s", "12");
    // A value is given out only as the kind it was set with. An integer is not widened to a float
    // and a text is not parsed, and asking for the wrong kind must leave the value as it was,
    // which the last three checks show.
    EXPECT_EQ(store->getFloat("i", -1.f), -1.f);
    EXPECT_EQ(store->getString("i", "d"), "d");
    EXPECT_EQ(store->getInt("f", -1), -1);
    EXPECT_EQ(store->getString("f", "d"), "d");
    EXPECT_EQ(store->getInt("s", -1), -1) << "a text that looks like a number is still a text";
    EXPECT_EQ(store->getFloat("s", -1.f), -1.f);
    EXPECT_EQ(store->getInt("i"), 7);
    EXPECT_EQ(store->getFloat("f"), 0.25f);
    EXPECT_EQ(store->getString("s"), "12");
}

TEST_P(AnyStore, SetReplacesValueAndKind) {
    store->setInt("k", 1);
    store->setInt("k", 2);
    EXPECT_EQ(store->getInt("k"), 2);
    // A key holds one value of one kind. Setting a text replaces the integer instead of standing
    // beside it, so the integer now reads as the default.
    store->setString("k", "two");
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getString("k"), "two");
    store->setFloat("k", 3.5f);
    EXPECT_EQ(store->getString("k", "none"), "none");
    EXPECT_EQ(store->getFloat("k"), 3.5f);
    EXPECT_TRUE(store->hasKey("k"));
}

INSTANTIATE_TEST_SUITE_P(Stores, AnyStore,
                         ::testing::Values(
                             StoreKind{"Memory", [](const std::string&) { return std::make_unique<MemoryPrefs>(); }},
                             StoreKind{"Sqlite",
                                       [](const std::string& p) -> std::unique_ptr<PrefsStore> {
                                           std::string error;
                                           // The error text is dropped here; a failed open shows
                                           // as the null pointer that SetUp checks.
                                           return SqlitePrefs::open(p, error);
                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the SQLite file -------------------------------------------------------------------------------

using SqliteStore = TempDir;

TEST_F(SqliteStore, ValuesSurviveReopening) {
    struct Case {
        std::string key;
        PrefValue value;
    };
    // The values sit where a round trip is likely to fail: the limits of int and float, a text
    // with a zero byte inside, one longer than a database page, and an empty one that must not be
    // taken for missing. Keys with quotes, semicolons and SQL words, and the empty key, must be
    // stored as data and never become part of a statement.
    const Case cases[] = {
        {"currentLevel", 17},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"zero", 0},
        {"tenth", 0.1f},
        {"negative", -3.75f},
        {"tiny", FLT_MIN},
        {"huge", FLT_MAX},
        {"mc", std::string("0,3,5")},
        {"empty", std::string("")},
        {"utf8", std::string("hoa \xf0\x9f\x8c\xb8 c\xc3\xa1i")},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(20000, 'x')},
        {"it's", 1},
        {"a\"b\"", 2},
        {"x'); DROP TABLE prefs; --", 3},
        {"semi;colon;", std::string("'; DELETE FROM prefs; '")},
        {"", 4},
        {"with space", 5},
    };
    // get_if gives null for the kinds the variant does not hold, so exactly one of the three
    // setters runs.
    auto set = [](PrefsStore& s, const Case& c) {
        if (auto i = std::get_if<int>(&c.value)) s.setInt(c.key, *i);
        if (auto f = std::get_if<float>(&c.value)) s.setFloat(c.key, *f);
        if (auto t = std::get_if<std::string>(&c.value)) s.setString(c.key, *t);
    };
    {
        // This store is destroyed at the end of the block. The values read afterwards come from
        // the file and not from its memory.
        auto store = openStore(path);
        ASSERT_TRUE(store);
        for (const auto& c : cases) set(*store, c);
    }
    auto store = openStore(path);
    ASSERT_TRUE(store);
    for (const auto& c : cases) {
        SCOPED_TRACE("key [" + c.key + "]");
        EXPECT_TRUE(store->hasKey(c.key));
        if (auto i = std::get_if<int>(&c.value)) {
            // The defaults used here, -99 and "?", are not among the stored values, so a lost key
            // cannot pass for a kept one.
            EXPECT_EQ(store->getInt(c.key, -99), *i);
        } else if (auto f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(store->getFloat(c.key, -99.f), *f);
        } else {
            EXPECT_EQ(store->getString(c.key, "?"), std::get<std::string>(c.value));
        }
    }
    EXPECT_FALSE(store->hasKey("never set"));
}

TEST_F(SqliteStore, ReplacedKindSurvivesReopening) {
    {
        auto store = openStore(path);
        ASSERT_TRUE(store);
        // The row on disk has to change its kind together with its value. If the old kind stayed,
        // the 9 would not be taken as an integer at the next start.
        store->setString("k", "text");
        store->setInt("k", 9);
    }
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("k"), 9);
    EXPECT_EQ(store->getString("k", "gone"), "gone");
}

TEST_F(SqliteStore, EverySetReachesTheDiskWhileTheStoreIsOpen) {
    auto store = openStore(path);
    ASSERT_TRUE(store);
    store->setInt("c", 30);
    // A set may still be waiting when it returns. flush gives true once the waiting values are on
    // disk, and only then can another connection see the row.
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(rowOnDisk(path, "c"), std::make_pair(0, std::string("30")));
    store->setFloat("c", 1.5f);
    ASSERT_TRUE(store->flush());
    // 1.5 is exact in binary, so the text that SQLite makes of it has no rounding digits. The
    // kinds are stored as 0 for an integer, 1 for a float and 2 for a text.
    EXPECT_EQ(rowOnDisk(path, "c"), std::make_pair(1, std::string("1.5")));
    store->setString("c", "x");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(rowOnDisk(path, "c"), std::make_pair(2, std::string("x")));
    EXPECT_EQ(rowOnDisk(path, "other"), std::nullopt);
}

// A writer killed at a random moment, round after round on the same file: every key holds the value
// of the last write that reached the disk, or of one made after it, never a mix of values that were
// never the record together. The writer reports on a pipe each value it set and each one that a
// flush found on disk. Once with the file to itself, once with another connection taking the file's
// write lock again and again (so the store's writer is kept waiting and tries again). 20 rounds each;
// POSY_KILL_ROUNDS=200 for the long form. The slow rounds of the busy file come in shards that run
// side by side, each on a file of its own, at the moments the rounds have in one chain.
struct KillCase {
    const char* name;
    bool busy;
    int shard = 0;
    int shards = 1;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KilledWriter : public TempDir, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledWriter, LeavesTheOldOrTheNewValueOfEveryKey) {
    const char* env = std::getenv("POSY_KILL_ROUNDS");
    const int rounds = env && *env ? std::atoi(env) : 20;
    // Each shard takes the half-open range from..to of the rounds. With 20 rounds and 4 shards,
    // shard 1 runs rounds 5 to 9, and the ranges meet without a gap or an overlap.
    const int from = rounds * GetParam().shard / GetParam().shards, to = rounds * (GetParam().shard + 1) / GetParam().shards;
    Pcg32 random(7);
    // One number is drawn per round for the moment of the kill, so skipping the draws of the
    // earlier shards gives each round the moment it would have in a single run.
    for (int round = 0; round < from; ++round) random.next();
    int written = 0, midWrite = 0, waited = 0;
    for (int round = from; round < to; ++round) {
        SCOPED_TRACE(round);
        // fds carries the reports from the writer to the test; go carries the one byte that lets
        // the writer start.
        int fds[2], go[2];
        ASSERT_EQ(::pipe(fds), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            ::close(go[1]);
            // The writer starts once the other connection, if any, holds the file: its first write
            // always waits. (The other connection is opened after the fork: an SQLite connection
            // must not be carried into a forked copy.)
            char start = 0;
            // The copied process leaves through _exit, so it does not run the exit handlers or
            // flush the buffered output it inherited from the test program. The separate codes
            // show in the failure message why a writer stopped by itself.
            if (::read(go[0], &start, 1) != 1) ::_exit(5);
            std::string error;
            auto store = SqlitePrefs::open(path, error);
            if (!store) ::_exit(3);
            // n counts up; t and the padding change with it, so a write touches several pages.
            for (int n = store->getInt("n") + 1;; ++n) {
                // n is set before t. A kill between the two can therefore leave t one step behind
                // n but not ahead of it, and the check after the kill relies on this order.
                store->setInt("n", n);
                store->setString("t", std::to_string(n) + std::string(static_cast<size_t>(n % 5000), 'x'));
                // The pair is the value set and the value known to be on disk, with 0 in the
                // second place when the flush did not succeed. A write this small to a pipe goes
                // in whole, so the kill cannot leave half a report.
                const int report[2] = {n, store->flush() ? n : 0};
                if (::write(fds[1], report, sizeof report) != sizeof report) ::_exit(4);
            }
        }
        ::close(fds[1]);
        ::close(go[0]);
        std::optional<posy::testing::WriteLockTaker> taker;
        // The other connection is built before the start byte is sent, so it is already at work on
        // the file when the writer makes its first write.
        if (GetParam().busy) taker.emplace(path, std::chrono::milliseconds(200), std::chrono::milliseconds(5));
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        ::close(go[1]);
        const uint32_t span = GetParam().busy ? 400000 : 30000;
        // The kill falls 2 to 32 ms after the start for a file alone and 2 to 402 ms after it for
        // a busy one, where a write may have to wait.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random.next() % span));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The other connection has to let go of the file before the store is opened again below.
        taker.reset();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        int set = -1, onDisk = -1;
        // Reports still in the pipe can be read after the writer is dead. The loop ends at the end
        // of the pipe, which comes only because the test closed its own copy of the writing end
        // above. The last report and the last one with a disk value are kept.
        for (int report[2]; ::read(fds[0], report, sizeof report) == sizeof report;) {
            set = report[0];
            if (report[1] > 0) onDisk = report[1];
            else ++waited;
        }
        ::close(fds[0]);
        // A journal left beside the file means that the kill hit an open transaction. It is looked
        // for before the store is opened, since opening rolls the transaction back and removes it.
        if (fs::exists(path + "-journal")) ++midWrite;

        ScopedCapture log;
        auto store = openStore(path);
        ASSERT_TRUE(store);
        // Recovering from a kill is an ordinary start: nothing may be moved aside and nothing
        // told.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        if (set < 0) continue;  // killed before its first write
        const int n = store->getInt("n", -1);
        // -1 is the default asked for above, and the writer counts from 1, so a negative n means
        // the key is missing. Then no flush may have reported success, and t, which is set later,
        // must be missing too.
        if (n < 0) {  // nothing got in before the kill
            EXPECT_LT(onDisk, 0);
            EXPECT_FALSE(store->hasKey("t"));
            continue;
        }
        // The lower bound is the last value a flush confirmed. The upper one allows for a write
        // that got through just before the kill but was not reported: after a last report of 41
        // the file may hold 42.
        EXPECT_TRUE(n >= onDisk && n <= set + 1) << "on disk " << onDisk << ", last set " << set << ", stored " << n;
        const std::string t = store->getString("t");
        const int tn = std::atoi(t.c_str());
        EXPECT_TRUE(tn == n || tn == n - 1) << "n " << n << ", t " << tn;
        // The length has to fit the number at the front of the text, which shows that the text is
        // whole. For 5003 that is 4 digits and 3 letters, 7 in all.
        EXPECT_EQ(t.size(), std::to_string(tn).size() + static_cast<size_t>(tn % 5000));
        written = n;
    }
    if (GetParam().busy) {
        // Without a single flush that had to wait, the busy cases would test nothing more than the
        // file alone.
        EXPECT_GT(waited, 0) << "the other connection never kept the writer waiting";
    }
    std::printf("posy store kill test (%s): %d kills, %d inside a write, %d flushes kept waiting, %d writes of n\n",
                GetParam().name, to - from, midWrite, waited, written);
}

INSTANTIATE_TEST_SUITE_P(Files, KilledWriter,
                         ::testing::Values(KillCase{"Alone", false}, KillCase{"WithTheWriteLockTakenOften_0", true, 0, 4},
                                           KillCase{"WithTheWriteLockTakenOften_1", true, 1, 4},
                                           KillCase{"WithTheWriteLockTakenOften_2", true, 2, 4},
                                           KillCase{"WithTheWriteLockTakenOften_3", true, 3, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, CreatesMissingDirectories) {
    const std::string deep = dir + "/a/b/posy/prefs.sqlite3";
    auto store = openStore(deep);
    ASSERT_TRUE(store);
    store->setInt("bits", 4);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(rowOnDisk(deep, "bits"), std::make_pair(0, std::string("4")));
}

TEST_F(SqliteStore, AFailingFileIsToldOnceAndTheValuesLastInMemory) {
    auto store = openStore(path);
    ASSERT_TRUE(store);
    store->setInt("hammer", 3);
    ASSERT_TRUE(store->flush());
    // The name goes while the store still has the file open, so the next write has no file at the
    // path to reach.
    ASSERT_TRUE(fs::remove(path));
    ScopedCapture log;
    store->setInt("hammer", 2);
    EXPECT_FALSE(store->flush());
    store->setString("mc", "1,2");
    store->setInt("c", 7);
    EXPECT_FALSE(store->flush());
    // The store answers from memory, so values that could not be written still hold for this run.
    EXPECT_EQ(store->getInt("hammer"), 2);
    EXPECT_EQ(store->getString("mc"), "1,2");
    ASSERT_EQ(log.lines.size(), 1u) << "one line, not one a write";
    // rfind with position 0 looks only at the start of the line, which makes it a test for a
    // prefix. The rest is SQLite's or the system's reason and is left open.
    EXPECT_EQ(log.lines[0].rfind("prefs: cannot write \"hammer\" to " + path + ": ", 0), 0u) << log.lines[0];
    // Destroying the store makes a last attempt and then counts what is lost: hammer, mc and c.
    // The first value of hammer was on disk before the file went, so it is not counted.
    store.reset();
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].rfind("prefs: 3 changes not written to " + path + " (", 0), 0u) << log.lines[1];
}

TEST_F(SqliteStore, RowOfUnknownKindIsSkippedWithALogLine) {
    execSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                  "INSERT INTO prefs VALUES('c', 0, 41), ('odd', 7, 'x'), ('mc', 2, '1,2')");
    ScopedCapture log;
    auto store = openStore(path);
    ASSERT_TRUE(store);
    // A row of unknown kind costs only that row. The two beside it are taken, and the file stays
    // where it is.
    EXPECT_EQ(log.lines, std::vector<std::string>{"prefs: " + path + ": key \"odd\" has unknown kind 7; ignored"});
    EXPECT_FALSE(store->hasKey("odd"));
    EXPECT_EQ(store->getInt("c"), 41);
    EXPECT_EQ(store->getString("mc"), "1,2");
    EXPECT_FALSE(fs::exists(path + ".bad-1"));
}

// A row as another program may have written it, and what the store makes of it: the value taken, or
// nothing and the one line naming the file and the key.
struct RowCase {
    const char* name;
    const char* row;  // the values of one INSERT INTO prefs(key, kind, value)
    const char* key;
    // Empty when the row must be refused; otherwise the value, whose place in the variant also
    // gives the kind expected.
    std::optional<PrefValue> taken;
    const char* says;  // the line's end, after "prefs: <path>: "
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class StoredRow : public TempDir, public ::testing::WithParamInterface<RowCase> {};

TEST_P(StoredRow, IsTakenOnlyAsItsKindWithOneLineOtherwise) {
    const RowCase& c = GetParam();
    // The row 'other' is a witness: it has to be read correctly whatever the row under test does.
    execSql(path, std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                              "INSERT INTO prefs VALUES('other', 0, 7), ") + c.row);
    ScopedCapture log;
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("other"), 7);
    if (c.taken) {
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        ASSERT_TRUE(store->hasKey(c.key));
        // The cast works because the variant lists its types in the order of the kinds, integer,
        // float and text. Reordering either one would break this check.
        EXPECT_EQ(store->kindOf(c.key), static_cast<PrefKind>(c.taken->index()));
        if (auto i = std::get_if<int>(&*c.taken)) {
            EXPECT_EQ(store->getInt(c.key, -99), *i);
        } else if (auto f = std::get_if<float>(&*c.taken)) {
            EXPECT_EQ(store->getFloat(c.key, -99.f), *f);
        } else {
            EXPECT_EQ(store->getString(c.key, "?"), std::get<std::string>(*c.taken));
        }
        return;
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{"prefs: " + path + ": " + c.says});
    EXPECT_FALSE(store->hasKey(c.key));
    EXPECT_FALSE(fs::exists(path + ".bad-1")) << "a bad value leaves the store in place";
    // The key can be written again, and the new value is read back.
    store->setInt(c.key, 12);
    // The store has to be gone before the file is opened again: its end writes what is waiting and
    // frees the file for the next one.
    store.reset();
    EXPECT_EQ(openStore(path)->getInt(c.key), 12);
}

// The value column has no declared type, so SQLite keeps each value as it is written: 5.0 stays a
// real and '12abc' a text. 4294967301 is 2^32 + 5 and would turn into a believable 5 if it were
// simply cut to 32 bits. The case at the limits adds two rows; the lower one, 'lo', is covered by
// the check that nothing is logged. A key with control bytes must come out escaped, so that the
// message stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredRow,
    ::testing::Values(
        RowCase{"IntegerBeyond32Bits", "('c', 0, 4294967301)", "c", std::nullopt,
                "key \"c\" holds 4294967301, not a 32-bit integer; taken as unset"},
        RowCase{"IntegerJustBeyond32Bits", "('total_hint', 0, 2147483648)", "total_hint", std::nullopt,
                "key \"total_hint\" holds 2147483648, not a 32-bit integer; taken as unset"},
        RowCase{"IntegerBelow32Bits", "('c', 0, -2147483649)", "c", std::nullopt,
                "key \"c\" holds -2147483649, not a 32-bit integer; taken as unset"},
        RowCase{"IntegerAsText", "('total_hint', 0, '12abc')", "total_hint", std::nullopt,
                "key \"total_hint\" holds the text \"12abc\", not a 32-bit integer; taken as unset"},
        RowCase{"IntegerAsHugeReal", "('c', 0, 1e300)", "c", std::nullopt,
                "key \"c\" holds 1e+300, not a 32-bit integer; taken as unset"},
        RowCase{"IntegerAsWholeReal", "('c', 0, 5.0)", "c", std::nullopt,
                "key \"c\" holds 5, not a 32-bit integer; taken as unset"},
        RowCase{"IntegerAsNull", "('c', 0, NULL)", "c", std::nullopt,
                "key \"c\" holds nothing, not a 32-bit integer; taken as unset"},
        RowCase{"IntegerAsBinary", "('c', 0, x'00ff10')", "c", std::nullopt,
                "key \"c\" holds 3 bytes of binary data, not a 32-bit integer; taken as unset"},
        RowCase{"IntegerAtTheLimits", "('lo', 0, -2147483648), ('c', 0, 2147483647)", "c", PrefValue(2147483647), ""},
        RowCase{"FloatBeyondItsRange", "('f', 1, 1e300)", "f", std::nullopt,
                "key \"f\" holds 1e+300, not a number that a float holds; taken as unset"},
        RowCase{"FloatAsText", "('f', 1, 'half')", "f", std::nullopt,
                "key \"f\" holds the text \"half\", not a number that a float holds; taken as unset"},
        RowCase{"FloatWrittenAsInteger", "('f', 1, 3)", "f", PrefValue(3.f), ""},
        RowCase{"TextAsInteger", "('mc', 2, 12)", "mc", std::nullopt, "key \"mc\" holds 12, not a text; taken as unset"},
        RowCase{"TextWithControlBytes", "('mc', 2, x'01ff')", "mc", std::nullopt,
                "key \"mc\" holds 2 bytes of binary data, not a text; taken as unset"},
        RowCase{"KindAsText", "('c', 'int', 5)", "c", std::nullopt,
                "key \"c\" has unknown kind the text \"int\"; ignored"},
        RowCase{"KindNegative", "('c', -1, 5)", "c", std::nullopt, "key \"c\" has unknown kind -1; ignored"},
        RowCase{"KeyNotText", "(x'6301', 0, 5)", "c\x01", std::nullopt,
                "a row's key is 2 bytes of binary data, not a text; ignored"},
        RowCase{"KeyWithControlBytes", "('c' || char(10) || char(27), 0, 'x')", "c\n\x1b", std::nullopt,
                "key \"c\\n\\x1b\" holds the text \"x\", not a 32-bit integer; taken as unset"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files that are not a store ---------------------------------------------------------------------

std::string movedAsideLine(const std::string& path, int n, const CaptureSink& log) {
    // Finds the line by its start and its end and leaves the reason between them open. Callers
    // compare the result with an empty string, which means that no such line was logged. The
    // length is checked before the end is cut out, because a shorter line would make the position
    // wrap around.
    const std::string head = "prefs: " + path + " is not a valid store";
    const std::string tail = "; moved aside to " + path + ".bad-" + std::to_string(n) + "; starting fresh";
    for (const auto& l : log.lines)
        if (l.rfind(head, 0) == 0 && l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0)
            return l;
    return "";
}

TEST_F(SqliteStore, ManyRowsThatCannotBeTakenAreCountedInOneLine) {
    execSql(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                  "INSERT INTO prefs SELECT 'foreign' || i, 7, i FROM n;"
                  "INSERT INTO prefs VALUES('c', 0, 41)");
    ScopedCapture log;
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("c"), 41);
    // 20 rows are named one by one and the rest are summed up: 100000 - 20 = 99980. This keeps a
    // foreign file from flooding the log, and the one valid row is still taken.
    ASSERT_EQ(log.lines.size(), 21u);
    EXPECT_EQ(log.lines.back(), "prefs: " + path + ": 99980 more rows cannot be taken as they are; ignored");
}

TEST_F(SqliteStore, GarbageFilesAreMovedAsideInTurn) {
    const std::string first = randomBytes(1, 5000), second = randomBytes(2, 100);
    // The second round puts new garbage at the same path, so it must go to .bad-2 and leave the
    // file from the first round as it was.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        writeBytes(path, n == 1 ? first : second);
        ScopedCapture log;
        auto store = openStore(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_NE(movedAsideLine(path, n, log), "") << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_FALSE(store->hasKey("currentLevel"));
        store->setInt("currentLevel", n);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(rowOnDisk(path, "currentLevel"), std::make_pair(0, std::to_string(n)));
        store.reset();
        // The store opened here is a temporary that is closed at the end of the statement, so the
        // next round can put its garbage in place of the file.
        ASSERT_TRUE(openStore(path)) << "the fresh store must open again without being moved";
    }
    EXPECT_EQ(readBytes(path + ".bad-1"), first);
    EXPECT_EQ(readBytes(path + ".bad-2"), second);
    EXPECT_FALSE(fs::exists(path + ".bad-3"));
}

// What stands at the store's path and how the game takes it: a name too long for the side names, a
// file with every name for moving it aside taken, a path that is no plain file. Each is told in one
// line, nothing is waited for, and the game plays, from a fresh file or in memory.
struct OddPathCase {
    const char* name;
    // Makes what stands at the path in dir; returns the path.
    std::function<std::string(const std::string& dir)> prepare;
    const char* said;     // what the one line says
    bool keptInMemory;    // else the store is a fresh file at the path
};

void PrintTo(const OddPathCase& c, std::ostream* os) { *os << c.name; }

class OddPath : public TempDir, public ::testing::WithParamInterface<OddPathCase> {};

TEST_P(OddPath, IsToldInOneLineAndTheGamePlays) {
    const OddPathCase& c = GetParam();
    const std::string at = c.prepare(dir);
    ScopedCapture log;
    std::unique_ptr<PrefsStore> store = openPrefs(at);
    ASSERT_TRUE(store);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.said), std::string::npos) << log.lines[0];
    // A null result of the cast means that openPrefs fell back to a store in memory.
    EXPECT_EQ(dynamic_cast<SqlitePrefs*>(store.get()) == nullptr, c.keptInMemory) << log.lines[0];
    store->setInt("c", 31);
    EXPECT_EQ(store->getInt("c"), 31);
}

std::string garbageAt(const std::string& path) {
    writeBytes(path, "not a database, clearly not one at all");
    return path;
}

// File names may have 255 bytes on the usual Linux file systems. With 245, "-journal" makes 253
// and ".bad-1" 251, which fit, while ".bad-1-journal" would make 259. With 250, "-journal" alone
// makes 258, so SQLite could not keep its journal there and the file cannot serve as a store.
INSTANTIATE_TEST_SUITE_P(
    Paths, OddPath,
    ::testing::Values(
        // "-journal" still fits beside it, ".bad-1-journal" would not: there is no journal to move.
        OddPathCase{"GarbageUnderALongName",
                    [](const std::string& d) { return garbageAt(d + "/" + std::string(245, 'p')); },
                    "; moved aside to ", false},
        OddPathCase{"GarbageUnderANameWithNoRoomForTheJournal",
                    [](const std::string& d) { return garbageAt(d + "/" + std::string(250, 'p')); },
                    "is too long for the system", true},
        OddPathCase{"GarbageWithEveryNameAsideTaken",
                    [](const std::string& d) {
                        const std::string path = d + "/prefs.sqlite3";
                        // Takes every number the store would try, so that it has to give up
                        // instead of writing over one of the older files.
                        for (int n = 1; n <= SqlitePrefs::kAsideNames; ++n) writeBytes(path + ".bad-" + std::to_string(n), "old");
                        return garbageAt(path);
                    },
                    "cannot be moved aside", true},
        OddPathCase{"NamedPipe",
                    [](const std::string& d) {
                        const std::string path = d + "/prefs.sqlite3";
                        // Opening a named pipe can block until another process opens the other
                        // end. The kind of file therefore has to be found out without opening it,
                        // or the game would hang at its start.
                        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                        return path;
                    },
                    "it is a named pipe, not a file", true},
        OddPathCase{"Socket",
                    [](const std::string& d) {
                        const std::string path = d + "/prefs.sqlite3";
                        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un addr{};
                        addr.sun_family = AF_UNIX;
                        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
                        // Binding creates the socket's entry in the directory, and closing the
                        // descriptor leaves it there for the store to find.
                        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
                        ::close(fd);
                        return path;
                    },
                    "it is a socket, not a file", true},
        OddPathCase{"LinkToADevice",
                    [](const std::string& d) {
                        const std::string path = d + "/prefs.sqlite3";
                        // The message must name what the link leads to, so the check has to follow
                        // the link.
                        fs::create_symlink("/dev/null", path);
                        return path;
                    },
                    "it is a device, not a file", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, NamesTooLongForTheSystemAreTold) {
    EXPECT_EQ(whyNotAStorePath(path), "");
    EXPECT_NE(whyNotAStorePath(dir + "/" + std::string(300, 'p')), "");
    // The name itself would fit into 255 bytes, but not with the 8 of "-journal" added.
    EXPECT_NE(whyNotAStorePath(dir + "/" + std::string(250, 'p')), "") << "no room for \"-journal\"";
    EXPECT_NE(whyNotAStorePath(dir + "/" + std::string(130000, 'p')), "");
    // Each directory name is short enough by itself; it is the whole path that passes the 4096
    // bytes Linux allows.
    std::string deep = dir;
    while (deep.size() < 5000) deep += "/" + std::string(200, 'd');
    EXPECT_NE(whyNotAStorePath(deep + "/prefs.sqlite3"), "");
}

TEST_F(SqliteStore, ASecondStoreOnAHeldFilePlaysInMemoryAndNeverWritesOverTheFirst) {
    auto first = openStore(path);
    ASSERT_TRUE(first);
    first->setInt("cmu", 5);
    ASSERT_TRUE(first->flush());

    std::string error;
    bool taken = false;
    // A file held by another store gives no store but sets taken, which lets a caller tell this
    // case from a broken file or place.
    EXPECT_EQ(SqlitePrefs::open(path, error, &taken), nullptr);
    EXPECT_TRUE(taken);
    ScopedCapture log;
    std::string notice;
    std::unique_ptr<PrefsStore> second = openPrefs(path, &notice);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("another copy of the game has it open"), std::string::npos) << log.lines[0];
    EXPECT_NE(notice.find("another Posy"), std::string::npos) << notice;
    // The second store starts with the values the first has already put on disk, which is why the
    // first is flushed before.
    EXPECT_EQ(second->getInt("cmu"), 5) << "the second plays on from what the first had";
    second->setInt("cmu", 0);
    first->setInt("c", 80);
    // The second goes while it holds a changed value. Its end must not write that value, so the
    // row keeps the 5 of the first store.
    second.reset();
    ASSERT_TRUE(first->flush());
    EXPECT_EQ(rowOnDisk(path, "cmu"), std::make_pair(0, std::string("5")));
    EXPECT_EQ(rowOnDisk(path, "c"), std::make_pair(0, std::string("80")));

    // Once the first is gone, the file is free again.
    first.reset();
    // The store opened here is dropped at once; only the success counts, and that taken is set
    // back to false.
    EXPECT_NE(SqlitePrefs::open(path, error, &taken), nullptr) << error;
    EXPECT_FALSE(taken);
}

TEST_F(SqliteStore, FirstFreeNumberIsTaken) {
    writeBytes(path + ".bad-1", "older");
    writeBytes(path, "not a database, clearly not one at all");
    ScopedCapture log;
    ASSERT_TRUE(openStore(path));
    // Number 1 is in use, so the file must go to number 2, and the older file must keep its
    // content.
    EXPECT_NE(movedAsideLine(path, 2, log), "");
    EXPECT_EQ(readBytes(path + ".bad-1"), "older");
    EXPECT_EQ(readBytes(path + ".bad-2"), "not a database, clearly not one at all");
}

// A file made by SQL through another connection (no SQL: an empty file), and whether the store must
// move it aside.
struct ShapeCase {
    const char* name;
    const char* sql;
    bool movedAside;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class DatabaseShape : public TempDir, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(DatabaseShape, IsKeptOrMovedAside) {
    const ShapeCase& c = GetParam();
    if (*c.sql) execSql(path, c.sql);
    else writeBytes(path, "");
    // Read before the store opens the file, so the copy set aside can be compared byte for byte
    // with what stood there.
    const std::string before = readBytes(path);
    ScopedCapture log;
    auto store = openStore(path);
    ASSERT_TRUE(store);
    if (c.movedAside) {
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_NE(movedAsideLine(path, 1, log), "");
        EXPECT_EQ(readBytes(path + ".bad-1"), before);
        EXPECT_FALSE(store->hasKey("k"));
    } else {
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
        EXPECT_FALSE(fs::exists(path + ".bad-1"));
    }
    // Whether the file was kept or replaced, the store has to be able to write to it afterwards.
    store->setInt("k", 5);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(rowOnDisk(path, "k"), std::make_pair(0, std::string("5")));
}

// A file is kept when it has no tables yet or when its prefs table has just the expected columns
// with key alone as the primary key. With key and kind together as the primary key, one key could
// have two rows of different kinds. A further table beside prefs does no harm.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DatabaseShape,
    ::testing::Values(
        ShapeCase{"OtherTable", "CREATE TABLE scores(name TEXT, points INTEGER)", true},
        ShapeCase{"PrefsWithOtherColumns", "CREATE TABLE prefs(name TEXT PRIMARY KEY, v)", true},
        ShapeCase{"PrefsWithAnExtraColumn",
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, extra)", true},
        ShapeCase{"KeyIsNotThePrimaryKey", "CREATE TABLE prefs(key TEXT, kind INTEGER, value)", true},
        ShapeCase{"PrefsIsAView", "CREATE TABLE t(a); CREATE VIEW prefs AS SELECT a AS key, a AS kind, a AS value FROM t",
                  true},
        ShapeCase{"EmptyFile", "", false},
        ShapeCase{"EmptyDatabase", "PRAGMA user_version = 3", false},
        ShapeCase{"KeyAndKindAreThePrimaryKey",
                  "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value, PRIMARY KEY(key, kind))", true},
        ShapeCase{"StoreWithAnotherTableBeside",
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                  "CREATE TABLE notes(x)",
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, DamagedStoreIsMovedAside) {
    {
        auto store = openStore(path);
        ASSERT_TRUE(store);
        store->setInt("key1", 1);
    }
    // Enough rows, in one transaction, to spread the table over several pages.
    execSql(path, "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                  "INSERT INTO prefs(key, kind, value) SELECT 'key' || i, 2, printf('%.50c', 'v') FROM n");
    std::string bytes = readBytes(path);
    // The check makes sure that the replaced page lies within the file and that more of the table
    // follows it.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    const std::string noise = randomBytes(3, 4096);
    // The first page, with the header and the table's description, stays whole. The file still
    // looks like a store, and the damage shows only when its rows or pages are read.
    bytes.replace(4096, noise.size(), noise); // the second page: part of the table
    writeBytes(path, bytes);
    ScopedCapture log;
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_NE(movedAsideLine(path, 1, log), "") << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(readBytes(path + ".bad-1"), bytes);
    EXPECT_FALSE(store->hasKey("key1"));
}

// A store of several pages, written through a store and closed; its bytes.
std::string storeOfSeveralPages(const std::string& path) {
    {
        std::string error;
        auto store = SqlitePrefs::open(path, error);
        EXPECT_TRUE(store) << error;
        // EXPECT does not leave the function, so the null store has to be caught here before it is
        // used.
        if (!store) return "";
        store->setInt("key1", 1);
    }
    // Runs after the store above is closed. It adds key2 to key400, each a text of 50 letters, in
    // one statement and so in one transaction, which is far quicker than 399 single writes.
    execSql(path, "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                  "INSERT INTO prefs(key, kind, value) SELECT 'key' || i, 2, printf('%.50c', 'v') FROM n");
    return readBytes(path);
}

TEST_F(SqliteStore, TruncatedStoresAreMovedAsideWhole) {
    const std::string whole = storeOfSeveralPages(path);
    ASSERT_GT(whole.size(), 4 * 4096u);
    // The database header takes 100 bytes, so 99 cuts into it and 100 leaves nothing else. 4096
    // keeps the first page alone, 5096 ends inside the second, and the last size lacks only the
    // final page, where just the page count gives the loss away.
    for (size_t keep : {size_t{10}, size_t{99}, size_t{100}, size_t{4096}, size_t{4096 + 1000}, whole.size() / 2,
                        whole.size() - 4096}) {
        SCOPED_TRACE(keep);
        // The file from the round before is removed, so each round expects number 1 again.
        fs::remove(path + ".bad-1");
        writeBytes(path, whole.substr(0, keep));
        ScopedCapture log;
        auto store = openStore(path);
        ASSERT_TRUE(store);
        EXPECT_NE(movedAsideLine(path, 1, log), "") << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_EQ(readBytes(path + ".bad-1"), whole.substr(0, keep));
        EXPECT_FALSE(store->hasKey("key1"));
    }
}

// A journal beside a file that is not a store goes aside with it, byte for byte: SQLite would delete a
// journal it cannot read as soon as the file is opened.
TEST_F(SqliteStore, AJournalBesideABadFileIsMovedAsideWithIt) {
    struct Case {
        const char* name;
        std::function<std::string()> file;  // writes the file, returns its bytes
    };
    const Case cases[] = {
        {"garbage", [&] {
             writeBytes(path, randomBytes(5, 3000));
             return readBytes(path);
         }},
        {"a damaged database", [&] {
             std::string bytes = storeOfSeveralPages(path);
             bytes.replace(4096, 4096, randomBytes(6, 4096));
             writeBytes(path, bytes);
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left, both the files set aside and a held copy of the
        // journal, so the numbering starts again at 1.
        for (const char* side : {".bad-1", ".bad-1-journal", "-journal.held"}) fs::remove(path + side);
        // The main file has to be made before the journal is put beside it. Making it opens a
        // store on the same path, which would deal with the journal too early.
        const std::string file = c.file();
        const std::string journal = randomBytes(7, 1500);
        writeBytes(path + "-journal", journal);
        ScopedCapture log;
        auto store = openStore(path);
        ASSERT_TRUE(store);
        EXPECT_NE(movedAsideLine(path, 1, log), "") << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_EQ(readBytes(path + ".bad-1"), file);
        EXPECT_EQ(readBytes(path + ".bad-1-journal"), journal);
        EXPECT_FALSE(fs::exists(path + "-journal.held"));
        store->setInt("k", 1);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(rowOnDisk(path, "k"), std::make_pair(0, std::string("1")));
    }
}

// A start killed while it opened the store leaves the copy it kept of a journal; once SQLite has
// dealt with the journal, the next start takes the copy away without a word.
TEST_F(SqliteStore, TheCopyOfAJournalThatAStartLeftGoes) {
    storeOfSeveralPages(path);
    // The eight fixed bytes at the front are what sets this copy apart from the purely random one
    // in the HeldJournalCopy case, which is kept aside with a line instead of being removed.
    writeBytes(path + "-journal.held", std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + randomBytes(9, 504));
    ScopedCapture log;
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_FALSE(fs::exists(path + "-journal.held"));
    EXPECT_EQ(store->getInt("key1"), 1);
}

// A side file beside a good store that is none of its own: the store keeps its values, the file is
// kept aside with one line (never deleted), and the next start says nothing.
struct StrangeSideCase {
    const char* name;
    const char* side;      // the file beside the store
    const char* kept;      // where it is kept
    const char* said;
};

void PrintTo(const StrangeSideCase& c, std::ostream* os) { *os << c.name; }

class StrangeSide : public TempDir, public ::testing::WithParamInterface<StrangeSideCase> {};

TEST_P(StrangeSide, IsKeptAsideWithOneLineAndTheStoreKeepsItsValues) {
    const StrangeSideCase& c = GetParam();
    storeOfSeveralPages(path);
    const std::string bytes = randomBytes(8, 700);
    // Written after the store has been closed, so that the file is first met by the start under
    // test.
    writeBytes(path + c.side, bytes);
    {
        ScopedCapture log;
        auto store = openStore(path);
        ASSERT_TRUE(store);
        ASSERT_EQ(log.lines.size(), 1u);
        // The whole line is compared, so it must give the file, the reason and the new name, and
        // the single line also shows that the store itself was not moved.
        EXPECT_EQ(log.lines[0], "prefs: " + path + c.side + " is not the store's (" + c.said + "); moved aside to " + path + c.kept);
        EXPECT_EQ(store->getInt("key1"), 1);
    }
    EXPECT_EQ(readBytes(path + c.kept), bytes);
    EXPECT_FALSE(fs::exists(path + c.side));
    ScopedCapture log;
    // A second start finds nothing left to move. The store is a temporary and closes again at
    // once.
    EXPECT_TRUE(openStore(path));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The log and its index are SQLite's files for another journal mode. This store does not use that
// mode, so such a file cannot belong to it, whatever it contains.
INSTANTIATE_TEST_SUITE_P(
    Sides, StrangeSide,
    ::testing::Values(StrangeSideCase{"Journal", "-journal", "-journal.bad-1", "it is not an SQLite journal"},
                      StrangeSideCase{"WriteAheadLog", "-wal", "-wal.bad-1", "the store keeps no write-ahead log"},
                      StrangeSideCase{"WriteAheadIndex", "-shm", "-shm.bad-1", "the store keeps no write-ahead log"},
                      StrangeSideCase{"HeldJournalCopy", "-journal.held", "-journal.held.bad-1",
                                      "left by a start that did not finish, and not an SQLite journal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, AFileThatCannotBeReadIsMovedAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root (the game's end-to-end test runs this as another user)";
    storeOfSeveralPages(path);
    // The bytes are read before the permission is taken away, as the test could not read them
    // afterwards either.
    const std::string bytes = readBytes(path);
    ::chmod(path.c_str(), 0200);
    ScopedCapture log;
    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_NE(movedAsideLine(path, 1, log), "") << (log.lines.empty() ? "" : log.lines[0]);
    ::chmod((path + ".bad-1").c_str(), 0600);
    // The file could be moved although it cannot be read, because renaming needs rights on the
    // directory and not on the file. Reading has been allowed again just above for this
    // comparison.
    EXPECT_EQ(readBytes(path + ".bad-1"), bytes);
}

TEST_F(SqliteStore, ReadTakesTheValuesWithoutWriting) {
    storeOfSeveralPages(path);
    // A row that cannot be taken is left out of the result and told in one line, as when a store
    // is opened.
    execSql(path, "INSERT INTO prefs VALUES('c', 0, 'lots')");
    const std::string before = readBytes(path);
    std::string error;
    ScopedCapture log;
    std::optional<PrefValues> values = SqlitePrefs::read(path, error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(std::get<int>(values->at("key1")), 1);
    EXPECT_EQ(values->count("c"), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
    // Equal bytes show that reading did not repair, move or change the file.
    EXPECT_EQ(readBytes(path), before);

    writeBytes(path, "not a store at all, and rather short");
    EXPECT_FALSE(SqlitePrefs::read(path, error));
    EXPECT_EQ(error, "it is not an SQLite database");
    // A missing file is no error: the result is present but holds no values. A file that is no
    // store, as above, gives no result at all and a reason.
    EXPECT_TRUE(SqlitePrefs::read(dir + "/none.sqlite3", error)->empty());
}

TEST_F(SqliteStore, WhereNoStoreCanBeKeptTheGameKeepsItInMemoryWithOneWarning) {
    writeBytes(dir + "/file", "x");
    // The path leads through a regular file, so its directory cannot be made, not even by root.
    const std::string at = dir + "/file/sub/prefs.sqlite3";
    ScopedCapture log;
    std::unique_ptr<PrefsStore> store = openPrefs(at);
    ASSERT_TRUE(store);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("prefs: cannot open " + at + ": ", 0), 0u) << log.lines[0];
    const std::string tail = "; this run keeps the progress in memory only";
    EXPECT_EQ(log.lines[0].substr(log.lines[0].size() - tail.size()), tail) << log.lines[0];
    // The store in memory still goes by the path that was asked for.
    EXPECT_EQ(store->name(), at);
    store->setInt("c", 44);
    EXPECT_EQ(store->getInt("c"), 44);
    EXPECT_EQ(log.lines.size(), 1u) << "writes in memory say nothing more";
    EXPECT_EQ(readBytes(dir + "/file"), "x");

    // Where a store can be kept, it is the file.
    log.clear();
    // The same variable takes the new store, and the one in memory is dropped with its value of
    // 44, so the 45 found on disk comes from the file store.
    store = openPrefs(path);
    EXPECT_TRUE(log.lines.empty());
    store->setInt("c", 45);
    store.reset();  // the end writes what is waiting
    EXPECT_EQ(rowOnDisk(path, "c"), std::make_pair(0, std::string("45")));
}

// ---- places where no store can be kept ----------------------------------------------------------------

struct PlaceCase {
    const char* name;
    bool bindsRoot; // false: file permissions, which do not stop root
    // Prepares the place under dir and returns the path to open.
    std::function<std::string(const std::string& dir)> prepare;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class UnusablePlace : public TempDir, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(UnusablePlace, GivesNoStoreAndAnErrorNamingThePath) {
    const PlaceCase& c = GetParam();
    if (!c.bindsRoot && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const std::string at = c.prepare(dir);
    // Empty for a missing file and for a directory, so the comparison at the end also covers
    // places with nothing to read.
    const std::string before = readBytes(at);
    ScopedCapture log;
    std::string error;
    auto store = SqlitePrefs::open(at, error);
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(error.find(at), std::string::npos) << error;
    // The path alone does not satisfy this: at least 21 more characters must follow or precede it,
    // enough to hold a reason.
    EXPECT_GT(error.size(), at.size() + 20) << "the reason is missing: " << error;
    EXPECT_TRUE(log.lines.empty()) << "nothing may be moved aside: " << log.lines[0];
    // Moving a file aside is for bad content. Where the place itself cannot be used, nothing may
    // change.
    EXPECT_FALSE(fs::exists(at + ".bad-1"));
    EXPECT_EQ(readBytes(at), before);
}

// The first two places fail for any user; the last four rest on permissions. A directory with mode
// 0555 can be listed and entered, but nothing can be created in it. The two files of mode 0444, a
// valid store and garbage, must both be left where they are, even though garbage that can be
// written is moved aside.
INSTANTIATE_TEST_SUITE_P(
    Places, UnusablePlace,
    ::testing::Values(
        PlaceCase{"UnderARegularFile", true,
                  [](const std::string& d) {
                      writeBytes(d + "/file", "x");
                      return d + "/file/sub/prefs.sqlite3";
                  }},
        PlaceCase{"PathIsADirectory", true,
                  [](const std::string& d) {
                      fs::create_directories(d + "/prefs.sqlite3");
                      return d + "/prefs.sqlite3";
                  }},
        PlaceCase{"ReadOnlyDirectory", false,
                  [](const std::string& d) {
                      fs::create_directories(d + "/ro");
                      ::chmod((d + "/ro").c_str(), 0555);
                      return d + "/ro/prefs.sqlite3";
                  }},
        PlaceCase{"DirectoryNotCreatable", false,
                  [](const std::string& d) {
                      fs::create_directories(d + "/ro");
                      ::chmod((d + "/ro").c_str(), 0555);
                      return d + "/ro/posy/prefs.sqlite3";
                  }},
        PlaceCase{"ReadOnlyFile", false,
                  [](const std::string& d) {
                      std::string p = d + "/prefs.sqlite3";
                      execSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
                      ::chmod(p.c_str(), 0444);
                      return p;
                  }},
        PlaceCase{"ReadOnlyGarbageFile", false,
                  [](const std::string& d) {
                      std::string p = d + "/prefs.sqlite3";
                      writeBytes(p, randomBytes(4, 300));
                      ::chmod(p.c_str(), 0444);
                      return p;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- default location and the facade ----------------------------------------------------------------

class Environment {
public:
    // The value is copied, because the pointer from getenv may stop being valid once the variable
    // is changed. An empty optional means that the variable was not set, which differs from being
    // set to an empty text.
    explicit Environment(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    // Puts the variable back however the test ends, so that later tests in the same process see
    // the environment they started with.
    ~Environment() {
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A null value removes the variable, since setenv cannot express that.
    void set(const char* value) {
        if (value) ::setenv(name_, value, 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept and it is used again in the destructor, so the name has to outlive
    // the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DefaultPrefsPath, FollowsTheDataDirectory) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An unset, an empty and a relative XDG_DATA_HOME all fall back to .local/share under the home
    // directory, and a slash at the end must not be doubled in the result.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/posy/prefs.sqlite3"},
        {"/data/me/", "/home/me", "/data/me/posy/prefs.sqlite3"},
        {nullptr, "/home/me", "/home/me/.local/share/posy/prefs.sqlite3"},
        {"", "/home/me", "/home/me/.local/share/posy/prefs.sqlite3"},
        {"relative/dir", "/home/me", "/home/me/.local/share/posy/prefs.sqlite3"},
    };
    Environment xdg("XDG_DATA_HOME"), home("HOME");
    for (const auto& c : cases) {
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(defaultPrefsPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(PrefsFacade, ForwardsToTheStoreInUse) {
    Prefs::use(nullptr);
    // With no store given, Prefs uses one of its own. Its address is kept here to show that the
    // same one comes back later with its values.
    PrefsStore* fallback = Prefs::store();
    ASSERT_NE(fallback, nullptr);
    Prefs::setInt("facade.fallback", 1);

    MemoryPrefs a;
    Prefs::use(&a);
    EXPECT_EQ(Prefs::store(), &a);
    // Changing the store copies nothing: what was set in the fallback is not seen through the new
    // one.
    EXPECT_FALSE(Prefs::hasKey("facade.fallback"));
    Prefs::setInt("c", 40);
    Prefs::setFloat("f", 0.5f);
    Prefs::setString("mc", "2,4");
    EXPECT_EQ(a.getInt("c"), 40);
    EXPECT_EQ(a.getFloat("f"), 0.5f);
    EXPECT_EQ(a.getString("mc"), "2,4");
    EXPECT_EQ(Prefs::getInt("c", 30), 40);
    EXPECT_EQ(Prefs::getInt("missing", 30), 30);
    EXPECT_EQ(Prefs::getFloat("f"), 0.5f);
    EXPECT_EQ(Prefs::getString("mc"), "2,4");
    EXPECT_EQ(Prefs::getString("missing", "d"), "d");

    // Prefs holds only a pointer to the local store, so it has to be taken out of use before the
    // test returns and the store is destroyed.
    Prefs::use(nullptr);
    EXPECT_EQ(Prefs::store(), fallback);
    EXPECT_EQ(Prefs::getInt("facade.fallback"), 1);
    EXPECT_FALSE(Prefs::hasKey("c"));
}

} // namespace
} // namespace posy

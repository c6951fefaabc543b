#pragma once
// The player's record as a file: its integrity and whether every value of it is sane, read with a
// connection of the test's own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace posy::testing {

namespace fs = std::filesystem;

// Checks a copy of the store and its journal as SQLite leaves them after a crash: the copy is opened
// (which plays the journal back, as the game's next start does), checked whole, and its rows read.
// Returns the integer rows, or fails.
inline std::map<std::string, long long> checkCopy(const fs::path& store, const fs::path& scratch) {
    std::map<std::string, long long> rows;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path copy = scratch / "prefs.sqlite3";
    fs::copy_file(store, copy);
    if (fs::exists(store.string() + "-journal")) fs::copy_file(store.string() + "-journal", copy.string() + "-journal");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(q), SQLITE_ROW);
    const auto* check = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    EXPECT_STREQ(check ? check : "(none)", "ok");
    sqlite3_finalize(q);
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs", -1, &q, nullptr), SQLITE_OK);
    while (sqlite3_step(q) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
        const int kind = sqlite3_column_int(q, 1);
        EXPECT_TRUE((kind == 0 && type == "integer") || (kind == 2 && type == "text")) << key << ": " << kind << " " << type;
        if (kind == 0) rows[key] = sqlite3_column_int64(q, 3);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

// The integer rows of a store as another connection reads them.
inline std::map<std::string, long long> intRows(const std::string& path) {
    std::map<std::string, long long> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE kind = 0", -1, &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = sqlite3_column_int64(q, 1);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return rows;
}

struct RecordRange {
    const char* key;
    long long lo, hi;
};

// The integers of the record and their ranges.
inline std::vector<RecordRange> recordRanges() {
    const long long many = 1000000000;
    return {{"currentLevel", 1, 17}, {"total_hint", 0, many}, {"bits", 0, 102}, {"cstut", 0, 1}, {"bitut", 0, 1},
            {"cmu", 0, 12},          {"hammer", 0, many},     {"c", 0, many},    {"cs", 10, many}, {"cm", 0, many},
            {"tm", 0, 1},            {"xa", 0, 10}};
}

// Whether every integer of the record is there.
inline bool wholeRecord(const std::map<std::string, long long>& rows) {
    for (const RecordRange& r : recordRanges())
        if (!rows.count(r.key)) return false;
    return true;
}

// Every integer of the record present and in its range; with mayLackKeys, the ones present (a record
// that the game could not write whole yet).
inline void expectSaneRecord(const std::map<std::string, long long>& rows, bool mayLackKeys = false) {
    for (const RecordRange& r : recordRanges()) {
        SCOPED_TRACE(r.key);
        if (mayLackKeys && !rows.count(r.key)) continue;
        ASSERT_EQ(rows.count(r.key), 1u);
        EXPECT_GE(rows.at(r.key), r.lo);
        EXPECT_LE(rows.at(r.key), r.hi);
    }
    if (rows.count("cm") && rows.count("cs")) {
        EXPECT_LE(rows.at("cm"), rows.at("cs"));
    }
    // The sound player's key, once the sound button was first pressed.
    if (rows.count("soundOff")) {
        EXPECT_TRUE(rows.at("soundOff") == 0 || rows.at("soundOff") == 1);
    }
}

}  // namespace posy::testing

#include "platform/Prefs.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace posy {

namespace fs = std::filesystem;

// ---- PrefsStore --------------------------------------------------------------------------------

PrefsStore::~PrefsStore() = default;

namespace {
template <typename T>
T getAs(const PrefValue* v, const T& def) {
    if (!v) return def;
    const T* p = std::get_if<T>(v);
    return p ? *p : def;
}
} // namespace

int PrefsStore::getInt(const std::string& key, int def) { return getAs<int>(find(key), def); }

float PrefsStore::getFloat(const std::string& key, float def) { return getAs<float>(find(key), def); }

std::string PrefsStore::getString(const std::string& key, const std::string& def) {
    return getAs<std::string>(find(key), def);
}

void PrefsStore::setInt(const std::string& key, int value) { put(key, PrefValue(std::in_place_index<0>, value)); }

void PrefsStore::setFloat(const std::string& key, float value) {
    put(key, PrefValue(std::in_place_index<1>, value));
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    put(key, PrefValue(std::in_place_index<2>, value));
}

bool PrefsStore::hasKey(const std::string& key) { return find(key) != nullptr; }

std::optional<PrefKind> PrefsStore::kindOf(const std::string& key) {
    const PrefValue* v = find(key);
    if (!v) return std::nullopt;
    return static_cast<PrefKind>(v->index());
}

// ---- MemoryPrefs -------------------------------------------------------------------------------

const PrefValue* MemoryPrefs::find(const std::string& key) {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefs::put(const std::string& key, PrefValue value) { values_[key] = std::move(value); }

// ---- SqlitePrefs -------------------------------------------------------------------------------

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kInsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";

// Owns one prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool prepared() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(stmt_); }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// A file that is not a store shows itself by these codes; anything else (busy, I/O, no memory) is a
// trouble of the moment or of the location, and the file is left alone.
bool meansNotAStore(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Check { Valid, NotAStore, Failed };

struct CheckResult {
    Check check = Check::Valid;
    std::string reason;
};

CheckResult failure(sqlite3* db, int rc) {
    return {meansNotAStore(rc) ? Check::NotAStore : Check::Failed, sqlite3_errmsg(db)};
}

CheckResult checkIntegrity(sqlite3* db) {
    Statement q(db, "PRAGMA quick_check");
    if (!q.prepared()) return failure(db, q.prepareCode());
    int rc = q.step();
    if (rc != SQLITE_ROW) return failure(db, rc);
    std::string first = q.text(0);
    if (first != "ok") return {Check::NotAStore, "integrity check failed: " + first};
    return {};
}

// The prefs table must be there with exactly the columns key (the primary key), kind and value. A
// database with nothing in it is made into a store; one that holds other tables and no prefs table
// belongs to something else.
CheckResult checkSchema(sqlite3* db, bool& empty) {
    empty = false;
    bool hasTable = false, hasOthers = false;
    {
        Statement q(db, "SELECT type, name, tbl_name FROM sqlite_master");
        if (!q.prepared()) return failure(db, q.prepareCode());
        int rc;
        while ((rc = q.step()) == SQLITE_ROW) {
            std::string type = q.text(0), name = q.text(1), table = q.text(2);
            if (name == "prefs") {
                if (type != "table") return {Check::NotAStore, "its prefs object is a " + type + ", not a table"};
                hasTable = true;
            } else if (table != "prefs") {
                hasOthers = true;
            }
        }
        if (rc != SQLITE_DONE) return failure(db, rc);
    }
    if (!hasTable) {
        if (hasOthers) return {Check::NotAStore, "it holds other tables and no prefs table"};
        empty = true;
        return {};
    }
    Statement q(db, "SELECT name, pk FROM pragma_table_info('prefs')");
    if (!q.prepared()) return failure(db, q.prepareCode());
    std::set<std::string> columns;
    // The key alone must be the primary key: with (key, kind) one key could hold two rows.
    bool keyAloneIsPrimary = true, keyIsPrimary = false;
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        std::string name = q.text(0);
        const int pk = sqlite3_column_int(q.get(), 1);
        columns.insert(name);
        if (name == "key") keyIsPrimary = pk == 1;
        else if (pk != 0) keyAloneIsPrimary = false;
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    if (columns != std::set<std::string>{"key", "kind", "value"})
        return {Check::NotAStore, "its prefs table has other columns than key, kind and value"};
    if (!keyIsPrimary || !keyAloneIsPrimary)
        return {Check::NotAStore, "its prefs table's primary key is not the key alone"};
    return {};
}

// A path as log lines show it.
std::string shown(const std::string& path) { return printable(path, 300); }

// What a stored value is, for a log line: "the text \"12abc\"", "4294967301", "1e+300", "nothing".
std::string describe(sqlite3_stmt* q, int col) {
    switch (sqlite3_column_type(q, col)) {
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(q, col));
        case SQLITE_FLOAT: return str(sqlite3_column_double(q, col));
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(q, col));
            const std::string_view t(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(q, col)));
            return "the text \"" + printable(t, 40) + "\"";
        }
        case SQLITE_BLOB: return str(sqlite3_column_bytes(q, col), " bytes of binary data");
        default: return "nothing";
    }
}

// The value of one row as its kind says, or false with why (a text, a real or a number beyond 32 bits
// under an integer key; a value beyond a float's range under a float key; anything but a text under a
// text key). SQLite would convert each of them silently: "12abc" to 12, 4294967301 to 5.
bool rowValue(sqlite3_stmt* q, int kind, PrefValue& out, std::string& why) {
    const int type = sqlite3_column_type(q, 2);
    switch (kind) {
        case 0: {
            const sqlite3_int64 v = sqlite3_column_int64(q, 2);
            if (type == SQLITE_INTEGER && v >= INT32_MIN && v <= INT32_MAX) {
                out.emplace<0>(static_cast<int>(v));
                return true;
            }
            why = "not a 32-bit integer";
            return false;
        }
        case 1: {
            const double v = sqlite3_column_double(q, 2);
            if ((type == SQLITE_FLOAT || type == SQLITE_INTEGER) && std::isfinite(v) && std::fabs(v) <= FLT_MAX) {
                out.emplace<1>(static_cast<float>(v));
                return true;
            }
            why = "not a number that a float holds";
            return false;
        }
        case 2:
            if (type == SQLITE_TEXT) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                out.emplace<2>(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(q, 2)));
                return true;
            }
            why = "not a text";
            return false;
        default: return false;
    }
}

// Rows told one by one when they cannot be taken; the rest are counted in one line.
constexpr int kToldRows = 20;

// Reads every row. A row that cannot be taken as it is (a key that is no text, an unknown kind, a value
// not of its kind) is left out with one log line naming the file and the key; past kToldRows such
// rows, one more line counts the rest.
CheckResult loadValues(sqlite3* db, const std::string& path, PrefValues& values) {
    Statement q(db, "SELECT key, kind, value FROM prefs");
    if (!q.prepared()) return failure(db, q.prepareCode());
    long long told = 0;
    auto tell = [&told](const std::string& text) {
        if (++told <= kToldRows) Log::line(text);
    };
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = q.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            tell(str("prefs: ", shown(path), ": a row's key is ", describe(row, 0), ", not a text; ignored"));
            continue;
        }
        const std::string key = q.text(0);
        const std::string named = "key \"" + printable(key, 40) + "\"";
        const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || kind < 0 || kind > 2) {
            tell(str("prefs: ", shown(path), ": ", named, " has unknown kind ",
                          sqlite3_column_type(row, 1) == SQLITE_INTEGER ? std::to_string(kind) : describe(row, 1),
                          "; ignored"));
            continue;
        }
        std::string why;
        PrefValue v;
        if (!rowValue(row, static_cast<int>(kind), v, why)) {
            tell(str("prefs: ", shown(path), ": ", named, " holds ", describe(row, 2), ", ", why, "; taken as unset"));
            continue;
        }
        values[key] = std::move(v);
    }
    if (told > kToldRows)
        Log::line(str("prefs: ", shown(path), ": ", told - kToldRows, " more rows cannot be taken as they are; ignored"));
    if (rc != SQLITE_DONE) return failure(db, rc);
    return {};
}

// Sets how the file is written, before anything is read or written. Every write is one transaction of
// the few rows changed since the last (a level won, a hint spent), made by the store's writer thread,
// so the choice is made for safety and simplicity rather than speed:
// - journal_mode=DELETE, the rollback journal: at rest the store is one file, with nothing beside it to
//   lose or to move aside with it; it can be read from a read-only folder (WAL needs its -shm file
//   there); it works on every file system, the browser's included (WAL needs shared memory).
// - synchronous=FULL: the journal is synced before the file is changed, and the file before the
//   journal is deleted, so a power cut at any moment leaves the old or the new value of every key
//   (a kill of the process alone cannot tear a commit even with less). EXTRA would also sync the
//   folder after the journal is deleted, keeping the last write through a power cut at the price of
//   one more sync; losing that last write to a power cut is accepted.
// Measured on the development machine's disk, one write takes 1.1 ms with DELETE + FULL, 1.0 ms with
// DELETE + NORMAL, 1.6 ms with DELETE + EXTRA, 0.3 ms with WAL + FULL, none of it on the game's thread.
CheckResult setWriteModes(sqlite3* db) {
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(db, rc);
    }
    return {};
}

CheckResult checkAndLoad(sqlite3* db, const std::string& path, PrefValues& values, bool create) {
    CheckResult r = checkIntegrity(db);
    if (r.check != Check::Valid) return r;
    bool empty = false;
    r = checkSchema(db, empty);
    if (r.check != Check::Valid) return r;
    if (empty) {
        if (!create) return {};
        int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(db, rc);
        return {};
    }
    return loadValues(db, path, values);
}

// What a name stands for, without following a link: 0 when something is there, ENOENT when nothing
// is, another errno when the name cannot be looked at (too long for the system, a folder on the way
// that cannot be searched).
int nameState(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? 0 : errno;
}

bool exists(const std::string& path) { return nameState(path) == 0; }

// What a file that is no plain file is, for a log line, or "" for a plain file, a folder or nothing.
std::string notAPlainFile(mode_t mode) {
    if (S_ISREG(mode) || S_ISDIR(mode)) return "";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a file";
}

// The same for what path leads to (a link followed); "" when nothing is there.
std::string notAPlainFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? notAPlainFile(st.st_mode) : "";
}

// A file that SQLite must not be given: not empty and without the header of an SQLite database. Opening
// it would be refused anyway, but only after a journal beside it had been played into it or deleted.
// Empty when the file looks like a database (or is empty, which SQLite makes into one). Opened without
// waiting, so that a named pipe put there in the meantime cannot hold the game.
std::string notADatabase(const std::string& path) {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";  // nothing there, or SQLite says why
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notAPlainFile(st.st_mode);
    }
    char head[100] = {};
    size_t got = 0;
    while (got < sizeof head) {
        const ssize_t n = ::read(fd, head + got, sizeof head - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got == 0) return "";
    if (got < sizeof kMagic || std::memcmp(head, kMagic, sizeof kMagic) != 0) return "it is not an SQLite database";
    if (got < sizeof head) return str("it is cut short after ", got, " bytes");
    return "";
}

const char* const kSideFiles[] = {"-journal", "-wal", "-shm"};

// SQLite deletes a journal it cannot read the moment the file is opened. Until the file is known to be a
// store, a second name (a hard link, or a copy where links cannot be made) keeps the journal's bytes, so
// that a file moved aside keeps its journal too. The second name is "<path>-journal.held".
class HeldJournal {
public:
    explicit HeldJournal(const std::string& path) : journal_(path + "-journal"), held_(journal_ + ".held") {
        if (!exists(journal_)) return;
        std::error_code ec;
        fs::remove(held_, ec);  // one left by a run that ended while it opened the store
        fs::create_hard_link(journal_, held_, ec);
        if (ec) fs::copy_file(journal_, held_, ec);
        holding_ = !ec;
    }
    ~HeldJournal() { release(); }
    HeldJournal(const HeldJournal&) = delete;
    HeldJournal& operator=(const HeldJournal&) = delete;
    // The store is fine: the second name goes.
    void release() {
        if (!holding_) return;
        std::error_code ec;
        fs::remove(held_, ec);
        holding_ = false;
    }
    // The store is fine but the journal was none of its own: the journal (or, when SQLite took it
    // away, its held bytes) is kept aside with one line. False with why when it cannot be moved.
    bool keepAside(const std::string& whyStrange, std::string& why);
    // When SQLite took the journal away, the held bytes become the journal again, so that it is moved
    // aside with its file.
    void restore() {
        if (!holding_) return;
        std::error_code ec;
        if (!exists(journal_)) fs::rename(held_, journal_, ec);
        if (!ec) release();
    }

private:
    std::string journal_, held_;
    bool holding_ = false;
};

// The first name "<path>.bad-<N>" (N up to kAsideNames) under which path and the given side files
// beside it can be kept, or "". A name is free when nothing is there and nothing is there beside it
// under a side file's name either (a name too long for the system counts as free for a side file that
// is not moved).
std::string asideName(const std::string& path, const std::vector<std::string>& moved, const std::vector<std::string>& sides) {
    auto isFree = [&](const std::string& target) {
        for (const std::string& side : sides) {
            const bool moves = std::find(moved.begin(), moved.end(), side) != moved.end();
            const int state = nameState(target + side);
            if (state == 0 || (moves && state != ENOENT)) return false;
        }
        return nameState(target) == ENOENT;
    };
    for (int n = 1; n <= SqlitePrefs::kAsideNames; ++n) {
        const std::string target = str(path, ".bad-", n);
        if (isFree(target)) return target;
    }
    return "";
}

// Renames path and the given side files beside it to the first free "<path>.bad-<N>". Returns the new
// name, or "" with why set.
std::string renameAside(const std::string& path, const std::vector<std::string>& moved, const std::vector<std::string>& sides,
                        std::string& why) {
    const std::string target = asideName(path, moved, sides);
    if (target.empty()) {
        why = str("none of the names .bad-1 to .bad-", SqlitePrefs::kAsideNames, " beside it can be taken");
        return "";
    }
    std::vector<std::string> all{""};
    all.insert(all.end(), moved.begin(), moved.end());
    for (const std::string& side : all) {
        std::error_code ec;
        fs::rename(path + side, target + side, ec);
        if (ec) {
            why = str("it cannot be moved to ", shown(target + side), " (", ec.message(), ")");
            return "";
        }
    }
    return target;
}

bool HeldJournal::keepAside(const std::string& whyStrange, std::string& why) {
    const bool taken = !exists(journal_);
    if (taken && !holding_) return true;  // nothing left to keep
    // Named after the journal, whichever of its two names still holds the bytes.
    const std::string aside = asideName(journal_, {}, {});
    std::error_code ec;
    if (!aside.empty()) fs::rename(taken ? held_ : journal_, aside, ec);
    if (aside.empty() || ec) {
        why = aside.empty() ? "no name .bad-1 to .bad-" + std::to_string(SqlitePrefs::kAsideNames) + " beside it is free" : ec.message();
        return false;
    }
    if (taken) holding_ = false;
    else release();
    Log::line(str("prefs: ", shown(journal_), " is not the store's (", whyStrange, "); moved aside to ", shown(aside)));
    return true;
}

// Renames the file and its SQLite side files to "<path>.bad-<N>", N the first number free for all of
// them. Returns the new name, or "" with error set.
std::string moveAside(const std::string& path, std::string& error) {
    const std::vector<std::string> sides(std::begin(kSideFiles), std::end(kSideFiles));
    std::vector<std::string> moved;
    for (const std::string& side : sides)
        if (exists(path + side)) moved.push_back(side);
    std::string why;
    const std::string target = renameAside(path, moved, sides, why);
    if (target.empty())
        error = str("prefs: cannot open ", shown(path), ": it is not a valid store and cannot be moved aside (", why, ")");
    return target;
}

// The first bytes of a file, read without waiting (as many as there are, up to n).
std::string headOf(const std::string& path, size_t n) {
    std::string head(n, '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    size_t got = 0;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (got < n) {
            const ssize_t r = ::read(fd, head.data() + got, n - got);
            if (r <= 0) break;
            got += static_cast<size_t>(r);
        }
    }
    if (fd >= 0) ::close(fd);
    head.resize(got);
    return head;
}

// Why a side file beside the store at path is none of the store's, or "" when it may be: a journal
// must begin as SQLite's rollback journals do (or be empty, or begin with zeros, as an ended one may);
// a write-ahead log and its index belong only to a store that SQLite keeps in that mode.
// Why a file is no rollback journal of SQLite's, or "" when it may be one.
std::string notAJournal(const std::string& file) {
    static const char kJournal[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    if (std::string why = notAPlainFile(file); !why.empty()) return why;
    const std::string head = headOf(file, 8);
    if (head.empty() || head == std::string(8, '\0') || (head.size() == 8 && std::memcmp(head.data(), kJournal, 8) == 0))
        return "";
    return "it is not an SQLite journal";
}

std::string notItsSideFile(const std::string& path, const std::string& side) {
    if (side == "-journal") return notAJournal(path + side);
    const std::string header = headOf(path, 20);
    if (header.size() == 20 && header[18] == 2) return "";
    return "the store keeps no write-ahead log";
}

// A write-ahead log or its index that is none of the store's is kept aside, with one line, before
// SQLite sees it (it would delete it), and so is the copy of a journal that a start which did not
// finish left. (A journal that is none of the store's is kept by HeldJournal.) False with error set
// when one cannot be moved.
bool keepStrangeSidesAside(const std::string& path, std::string& error) {
    std::vector<std::pair<std::string, std::string>> strange;
    for (const char* side : {"-wal", "-shm"})
        if (exists(path + side))
            if (std::string why = notItsSideFile(path, side); !why.empty()) strange.emplace_back(path + side, why);
    // A copy that a start which did not finish left: of a journal SQLite has since dealt with (played
    // back or dropped) when there is no journal any more. A copy of a real journal is of no more use
    // and goes; one of anything else is kept aside, as the journal would have been.
    const std::string held = path + "-journal.held";
    if (exists(held) && !exists(path + "-journal")) {
        if (notAJournal(held).empty()) {
            std::error_code ec;
            fs::remove(held, ec);
        } else {
            strange.emplace_back(held, "left by a start that did not finish, and not an SQLite journal");
        }
    }
    for (const auto& [file, why] : strange) {
        std::string cannot;
        const std::string aside = renameAside(file, {}, {}, cannot);
        if (aside.empty()) {
            error = str("prefs: cannot open ", shown(path), ": ", shown(file), " beside it is not the store's (", why,
                        ") and cannot be moved aside (", cannot, ")");
            return false;
        }
        Log::line(str("prefs: ", shown(file), " is not the store's (", why, "); moved aside to ", shown(aside)));
    }
    return true;
}

std::string errnoText() { return std::strerror(errno); }

// Opens path with these flags; nullptr with the reason when SQLite cannot. busyMs: how long a
// statement waits for a file that another connection is writing.
sqlite3* openDatabase(const std::string& path, int flags, std::string& reason, int busyMs = 2000) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMs);
    return db;
}

// The lock that says which copy of the game keeps the file: flock on a descriptor of its own, which
// does not meet the locks SQLite takes (those are fcntl locks). The descriptor stays open until SQLite
// has closed the file, since closing any descriptor of a file drops the fcntl locks on it.
class FileLock {
public:
    enum class Outcome { Held, Taken, Unlocked };
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }
    // Opens (or makes) the file at path without waiting and locks it. Unlocked where no lock can be
    // had (the file cannot be opened, the file system has no locks): the store goes on without.
    Outcome take(const std::string& path, std::string& notPlain) {
        release();
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd_ < 0) return Outcome::Unlocked;
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
            notPlain = notAPlainFile(st.st_mode);
            release();
            return Outcome::Unlocked;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Outcome::Held;
        const bool taken = errno == EWOULDBLOCK;
        release();
        return taken ? Outcome::Taken : Outcome::Unlocked;
    }
    // The descriptor, now the caller's to close.
    int hand() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

using Change = std::pair<std::string, PrefValue>;

} // namespace

// The thread that writes the store's changes, in their order, each key's newest value once, every
// change made since the last write in one transaction.
class SqlitePrefs::Writer {
public:
    Writer(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {
        // In the background a busy file is waited for a little at a time, so that the end is not held up.
        sqlite3_busy_timeout(db_, 100);
        sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr);
        thread_ = std::thread([this] { run(); });
    }
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stopping_ = true;
            deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFinalWaitMs);
        }
        wake_.notify_all();
        thread_.join();
        sqlite3_finalize(insert_);
        sqlite3_close_v2(db_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void put(const std::string& key, const PrefValue& value) {
        {
            std::lock_guard<std::mutex> lock(m_);
            add(key, value);
        }
        wake_.notify_one();
    }
    bool flush() {
        std::unique_lock<std::mutex> lock(m_);
        idle_.wait(lock, [&] { return failing_ || (pending_.empty() && !writing_); });
        return !failing_;
    }

private:
    // Under m_: the newest value of a key takes the place of the one waiting.
    void add(const std::string& key, const PrefValue& value) {
        auto [it, added] = at_.emplace(key, pending_.size());
        if (added) pending_.emplace_back(key, value);
        else pending_[it->second].second = value;
    }

    void run() {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
            if (pending_.empty()) break;  // stopping, with everything written
            std::vector<Change> batch = std::move(pending_);
            pending_.clear();
            at_.clear();
            writing_ = true;
            lock.unlock();
            std::string why;
            const int rc = write(batch, why);
            lock.lock();
            writing_ = false;
            if (rc == SQLITE_OK) {
                if (failing_) Log::line(str("prefs: ", shown(path_), " is written again"));
                failing_ = false;
                if (pending_.empty()) idle_.notify_all();
                continue;
            }
            // The changes go back before any that came since, which are newer.
            std::vector<Change> newer = std::move(pending_);
            pending_.clear();
            at_.clear();
            for (const Change& c : batch) add(c.first, c.second);
            for (const Change& c : newer) add(c.first, c.second);
            const int primary = rc & 0xff;
            const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
            if (!failing_)
                Log::line(str("prefs: cannot write \"", pending_.front().first, "\"",
                              pending_.size() > 1 ? str(" and ", pending_.size() - 1, " more") : std::string(), " to ",
                              shown(path_), ": ", why, "; trying again in the background"));
            failing_ = true;
            idle_.notify_all();
            if (stopping_ && (!busy || std::chrono::steady_clock::now() >= deadline_)) {
                Log::line(str("prefs: ", pending_.size(), pending_.size() == 1 ? " change" : " changes",
                              " not written to ", shown(path_), " (", why, "); lost"));
                break;
            }
            // The busy wait has already passed for a file another program holds; anything else is
            // tried again after a pause, or at once at the end.
            if (!busy) wake_.wait_for(lock, std::chrono::milliseconds(500), [&] { return stopping_; });
        }
    }

    // The changes in one transaction: SQLITE_OK, or the error with its text (and nothing written).
    int write(const std::vector<Change>& batch, std::string& why) {
        int rc = insert_ ? sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_MISUSE;
        for (size_t i = 0; rc == SQLITE_OK && i < batch.size(); ++i) {
            const std::string& key = batch[i].first;
            const PrefValue& value = batch[i].second;
            sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert_, 2, static_cast<int>(value.index()));
            if (const int* n = std::get_if<int>(&value)) {
                sqlite3_bind_int(insert_, 3, *n);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_double(insert_, 3, static_cast<double>(*f));
            } else {
                const std::string& t = std::get<std::string>(value);
                sqlite3_bind_text(insert_, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
            rc = sqlite3_step(insert_);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            sqlite3_reset(insert_);
            sqlite3_clear_bindings(insert_);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            why = insert_ ? sqlite3_errmsg(db_) : "the write statement cannot be made";
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return rc;
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::mutex m_;
    std::condition_variable wake_, idle_;
    std::vector<Change> pending_;
    std::map<std::string, size_t> at_;  // a waiting key's place in pending_
    bool writing_ = false, failing_ = false, stopping_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

SqlitePrefs::SqlitePrefs(std::string path, sqlite3* db, int lockFd, PrefValues values)
    : path_(std::move(path)), values_(std::move(values)), writer_(std::make_unique<Writer>(path_, db)), lockFd_(lockFd) {}

SqlitePrefs::~SqlitePrefs() {
    writer_.reset();  // everything written and the file closed before its lock goes
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::string& path, std::string& error, bool* taken) {
    error.clear();
    if (taken) *taken = false;
    auto fail = [&](const std::string& reason) {
        error = str("prefs: cannot open ", shown(path), ": ", reason);
        return std::unique_ptr<SqlitePrefs>();
    };
    if (path.empty()) return fail("no path given");
    if (std::string why = whyNotAStorePath(path); !why.empty()) return fail(why);

    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(str("directory ", dir, " cannot be created (", ec.message(), ")"));
    if (!fs::is_directory(dir, ec)) return fail(str(dir, " is not a directory"));
    // SQLite writes its journal beside the file, so the directory must be writable too.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return fail(str("directory ", dir, " is not writable (", errnoText(), ")"));

    // A second round only after the old file was moved aside.
    for (int round = 0; round < 2; ++round) {
        CheckResult r;
        const bool there = exists(path);
        if (there) {
            if (fs::is_directory(path, ec)) return fail("it is a directory");
            if (std::string why = notAPlainFile(path); !why.empty()) return fail(why);
            if (::access(path.c_str(), R_OK) != 0) r = {Check::NotAStore, str("it cannot be read (", errnoText(), ")")};
            else if (::access(path.c_str(), W_OK) != 0) return fail(str("the file is not writable (", errnoText(), ")"));
        }
        // Before anything is read, moved or written: a file another copy keeps is not touched.
        FileLock lock;
        if (r.check == Check::Valid) {
            std::string notPlain;
            const FileLock::Outcome got = lock.take(path, notPlain);
            if (!notPlain.empty()) return fail(notPlain);
            if (got == FileLock::Outcome::Taken) {
                if (taken) *taken = true;
                return fail("another copy of the game has it open");
            }
            if (there) {
                if (std::string why = notADatabase(path); !why.empty()) r = {Check::NotAStore, why};
            }
            if (r.check == Check::Valid && !keepStrangeSidesAside(path, error)) return nullptr;
        }
        const std::string strangeJournal =
            r.check == Check::Valid && exists(path + "-journal") ? notItsSideFile(path, "-journal") : "";
        HeldJournal held(path);
        if (r.check == Check::Valid) {
            std::string reason;
            sqlite3* db = openDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason);
            if (!db) return fail(reason);
            if (sqlite3_db_readonly(db, "main") == 1) {
                sqlite3_close_v2(db);
                return fail("the database can only be opened read-only");
            }
            PrefValues values;
            r = setWriteModes(db);
            if (r.check == Check::Valid) r = checkAndLoad(db, path, values, true);
            if (r.check == Check::Valid) {
                sqlite3_stmt* insert = nullptr;
                if (sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr) != SQLITE_OK) {
                    reason = sqlite3_errmsg(db);
                    sqlite3_close_v2(db);
                    return fail(reason);
                }
                sqlite3_finalize(insert);
                if (strangeJournal.empty()) {
                    held.release();
                } else if (!held.keepAside(strangeJournal, reason)) {
                    sqlite3_close_v2(db);
                    return fail(str("its journal is not the store's (", strangeJournal, ") and cannot be moved aside (", reason, ")"));
                }
                return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(path, db, lock.hand(), std::move(values)));
            }
            sqlite3_close_v2(db);
        }
        if (r.check == Check::Failed || round > 0) return fail(r.reason);
        held.restore();
        std::string aside = moveAside(path, error);
        if (aside.empty()) return nullptr;
        Log::line(str("prefs: ", shown(path), " is not a valid store (", r.reason, "); moved aside to ", shown(aside),
                      "; starting fresh"));
    }
    return fail("unreachable");
}

std::optional<PrefValues> SqlitePrefs::read(const std::string& path, std::string& error) {
    error.clear();
    PrefValues values;
    if (!whyNotAStorePath(path).empty() || !exists(path)) return values;
    std::string why = notAPlainFile(path);
    if (why.empty()) why = notADatabase(path);
    if (why.empty()) {
        sqlite3* db = openDatabase(path, SQLITE_OPEN_READONLY, why);
        if (db) {
            CheckResult r = checkAndLoad(db, path, values, false);
            sqlite3_close_v2(db);
            if (r.check == Check::Valid) return values;
            why = r.reason;
        }
    }
    error = why;
    return std::nullopt;
}

const PrefValue* SqlitePrefs::find(const std::string& key) {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqlitePrefs::put(const std::string& key, PrefValue value) {
    writer_->put(key, value);
    values_[key] = std::move(value);
}

bool SqlitePrefs::flush() { return writer_->flush(); }

std::string whyNotAStorePath(const std::string& path) {
    if (nameState(path) == ENAMETOOLONG) return "its name is too long for the system";
    if (nameState(path + "-journal") == ENAMETOOLONG)
        return "its name is too long for the system to keep SQLite's journal (\"-journal\" added) beside it";
    return "";
}

// ---- defaultPrefsPath and Prefs ------------------------------------------------------------------

std::string defaultPrefsPath() {
    auto trimmed = [](std::string s) {
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return trimmed(xdg) + "/posy/prefs.sqlite3";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return trimmed(home) + "/.local/share/posy/prefs.sqlite3";
}

std::unique_ptr<PrefsStore> openPrefs(const std::string& path, std::string* notice) {
    std::string error;
    bool taken = false;
    if (auto store = SqlitePrefs::open(path, error, &taken)) return store;
    std::string readError;
    std::optional<PrefValues> values = SqlitePrefs::read(path, readError);
    Log::line(str(error, values ? "" : "; nor can it be read (" + readError + ")",
                  "; this run keeps the progress in memory only"));
    if (notice)
        *notice = taken ? "The record is open in another Posy: progress here is not saved"
                        : "The record cannot be saved here: progress lasts until Posy closes";
    return std::make_unique<MemoryPrefs>(path, values ? std::move(*values) : PrefValues{});
}

namespace {
PrefsStore*& current() {
    static PrefsStore* store = nullptr;
    return store;
}
} // namespace

void Prefs::use(PrefsStore* store) { current() = store; }

PrefsStore* Prefs::store() {
    static MemoryPrefs fallback;
    PrefsStore* s = current();
    return s ? s : &fallback;
}

} // namespace posy

#include "platform/Prefs.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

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
    bool keyIsPrimary = false;
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        std::string name = q.text(0);
        columns.insert(name);
        if (name == "key") keyIsPrimary = sqlite3_column_int(q.get(), 1) == 1;
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    if (columns != std::set<std::string>{"key", "kind", "value"} || !keyIsPrimary)
        return {Check::NotAStore, "its prefs table has other columns than key, kind and value"};
    return {};
}

CheckResult loadValues(sqlite3* db, const std::string& path, std::map<std::string, PrefValue>& values) {
    Statement q(db, "SELECT key, kind, value FROM prefs");
    if (!q.prepared()) return failure(db, q.prepareCode());
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        std::string key = q.text(0);
        switch (sqlite3_column_int(q.get(), 1)) {
        case 0: values[key] = PrefValue(std::in_place_index<0>, sqlite3_column_int(q.get(), 2)); break;
        case 1:
            values[key] = PrefValue(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(q.get(), 2)));
            break;
        case 2: values[key] = PrefValue(std::in_place_index<2>, q.text(2)); break;
        default:
            Log::line(str("prefs: ", path, ": key \"", key, "\" has unknown kind ", sqlite3_column_int(q.get(), 1),
                          "; ignored"));
        }
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    return {};
}

CheckResult checkAndLoad(sqlite3* db, const std::string& path, std::map<std::string, PrefValue>& values) {
    CheckResult r = checkIntegrity(db);
    if (r.check != Check::Valid) return r;
    bool empty = false;
    r = checkSchema(db, empty);
    if (r.check != Check::Valid) return r;
    if (empty) {
        int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(db, rc);
        return {};
    }
    return loadValues(db, path, values);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Renames the file and its SQLite side files to "<path>.bad-<N>", N the first number free for all of
// them. Returns the new name, or "" with error set.
std::string moveAside(const std::string& path, std::string& error) {
    static const char* const sideFiles[] = {"", "-journal", "-wal", "-shm"};
    std::string target;
    for (int n = 1;; ++n) {
        target = str(path, ".bad-", n);
        bool free = true;
        for (const char* side : sideFiles) free = free && !exists(target + side);
        if (free) break;
    }
    for (const char* side : sideFiles) {
        std::string from = path + side;
        if (*side && !exists(from)) continue;
        std::error_code ec;
        fs::rename(from, target + side, ec);
        if (ec) {
            error = str("prefs: cannot open ", path, ": it is not a valid store and cannot be moved aside to ",
                        target, side, " (", ec.message(), ")");
            return "";
        }
    }
    return target;
}

std::string errnoText() { return std::strerror(errno); }

} // namespace

SqlitePrefs::SqlitePrefs(std::string path, sqlite3* db, sqlite3_stmt* insert, std::map<std::string, PrefValue> values)
    : path_(std::move(path)), db_(db), insert_(insert), values_(std::move(values)) {}

SqlitePrefs::~SqlitePrefs() {
    sqlite3_finalize(insert_);
    sqlite3_close_v2(db_);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::string& path, std::string& error) {
    error.clear();
    auto fail = [&](const std::string& reason) {
        error = str("prefs: cannot open ", path, ": ", reason);
        return std::unique_ptr<SqlitePrefs>();
    };
    if (path.empty()) return fail("no path given");

    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(str("directory ", dir, " cannot be created (", ec.message(), ")"));
    if (!fs::is_directory(dir, ec)) return fail(str(dir, " is not a directory"));
    // SQLite writes its journal beside the file, so the directory must be writable too.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return fail(str("directory ", dir, " is not writable (", errnoText(), ")"));
    if (exists(path)) {
        if (fs::is_directory(path, ec)) return fail("it is a directory");
        if (::access(path.c_str(), R_OK | W_OK) != 0)
            return fail(str("the file is not readable and writable (", errnoText(), ")"));
    }

    // A second round only after the old file was moved aside.
    for (int round = 0; round < 2; ++round) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            return fail(reason);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        if (sqlite3_db_readonly(db, "main") == 1) {
            sqlite3_close_v2(db);
            return fail("the database can only be opened read-only");
        }
        std::map<std::string, PrefValue> values;
        CheckResult r = checkAndLoad(db, path, values);
        if (r.check == Check::Valid) {
            sqlite3_stmt* insert = nullptr;
            rc = sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr);
            if (rc != SQLITE_OK) {
                std::string reason = sqlite3_errmsg(db);
                sqlite3_close_v2(db);
                return fail(reason);
            }
            return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(path, db, insert, std::move(values)));
        }
        sqlite3_close_v2(db);
        if (r.check == Check::Failed || round > 0) return fail(r.reason);
        std::string aside = moveAside(path, error);
        if (aside.empty()) return nullptr;
        Log::line(str("prefs: ", path, " is not a valid store (", r.reason, "); moved aside to ", aside,
                      "; starting fresh"));
    }
    return fail("unreachable");
}

const PrefValue* SqlitePrefs::find(const std::string& key) {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqlitePrefs::put(const std::string& key, PrefValue value) {
    sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert_, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(insert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(insert_, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(insert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(insert_);
    if (rc != SQLITE_DONE)
        Log::line(str("prefs: cannot write \"", key, "\" to ", path_, ": ", sqlite3_errmsg(db_)));
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    values_[key] = std::move(value);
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

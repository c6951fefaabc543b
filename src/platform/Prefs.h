#pragma once
// The preference store: integers, floats and texts kept by key from one run of the game to the next.
// Each key holds one value of one kind. A get of another kind than the one stored returns the given
// default, as on a phone; a set replaces both the value and its kind. Keys are never deleted.
//
// SqlitePrefs is write-through: every set is one auto-committed statement, on disk before the set
// returns, so a crash loses nothing. Gets are served from a copy of the table read at open.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace posy {

// The alternative's index is the kind kept on disk: 0 integer, 1 float, 2 text.
using PrefValue = std::variant<int, float, std::string>;
enum class PrefKind { Int = 0, Float = 1, Text = 2 };
using PrefValues = std::map<std::string, PrefValue>;

class PrefsStore {
public:
    virtual ~PrefsStore();
    virtual int getInt(const std::string& key, int def = 0);
    virtual float getFloat(const std::string& key, float def = 0);
    virtual std::string getString(const std::string& key, const std::string& def = "");
    virtual void setInt(const std::string& key, int value);
    virtual void setFloat(const std::string& key, float value);
    virtual void setString(const std::string& key, const std::string& value);
    virtual bool hasKey(const std::string& key);
    // The kind of the value kept under key, or nothing when the key is missing.
    std::optional<PrefKind> kindOf(const std::string& key);
    // Where the values are kept, for log lines: the file's path, or what stands in for it.
    virtual std::string name() const = 0;

protected:
    // The stored value of a key, or nullptr.
    virtual const PrefValue* find(const std::string& key) = 0;
    virtual void put(const std::string& key, PrefValue value) = 0;
};

// Kept in memory only: for tests and as the fallback when no store was opened.
class MemoryPrefs : public PrefsStore {
public:
    explicit MemoryPrefs(std::string name = "memory", PrefValues values = {})
        : name_(std::move(name)), values_(std::move(values)) {}
    std::string name() const override { return name_; }

protected:
    const PrefValue* find(const std::string& key) override;
    void put(const std::string& key, PrefValue value) override;

private:
    std::string name_;
    PrefValues values_;
};

// An SQLite file with one table prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value),
// kept with a rollback journal and full sync (see open()), so that a kill or a power cut at any moment
// leaves every key with either its old or its new value.
class SqlitePrefs : public PrefsStore {
public:
    // Opens or creates the store at path, creating its directory if missing. A file that is not a valid
    // store (not an SQLite database, truncated, damaged, another schema) or that cannot be read is
    // renamed to "<path>.bad-<N>" together with its journal (never deleted), with one log line, and a
    // fresh store is made. A row whose value is not of its kind (a text or a number beyond 32 bits for
    // an integer) is left out with one log line naming the file and the key, as if the key were unset.
    // A location that cannot be written gives nullptr and an error naming the path and the reason.
    static std::unique_ptr<SqlitePrefs> open(const std::string& path, std::string& error);
    // The valid rows of the store at path, read without writing anything (the file, its journal and its
    // folder may be read-only). Nothing, with the reason in error, when the file cannot be read as a
    // store; an empty set when there is no file.
    static std::optional<PrefValues> read(const std::string& path, std::string& error);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;
    const std::string& path() const { return path_; }
    std::string name() const override { return path_; }

protected:
    const PrefValue* find(const std::string& key) override;
    // Updates the copy in memory, then writes the row. A failed write is logged each time; the value
    // stays in memory for the rest of the run.
    void put(const std::string& key, PrefValue value) override;

private:
    SqlitePrefs(std::string path, sqlite3* db, sqlite3_stmt* insert, PrefValues values);
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    PrefValues values_;
};

// The store the game keeps its progress in, at path. It never fails: where no store can be kept (a
// read-only file or folder, a folder that cannot be made), it logs one warning and gives an in-memory
// store named after path, filled with whatever the file held that could be read.
std::unique_ptr<PrefsStore> openPrefs(const std::string& path);

// $XDG_DATA_HOME/posy/prefs.sqlite3 when that variable holds an absolute path, otherwise
// $HOME/.local/share/posy/prefs.sqlite3 (the home directory of the account when HOME is unset).
std::string defaultPrefsPath();

// The store the game reads and writes. Until use() is given one, an in-memory store owned here serves.
class Prefs {
public:
    // Not owned; nullptr goes back to the in-memory fallback.
    static void use(PrefsStore* store);
    static PrefsStore* store();
    static int getInt(const std::string& key, int def = 0) { return store()->getInt(key, def); }
    static float getFloat(const std::string& key, float def = 0) { return store()->getFloat(key, def); }
    static std::string getString(const std::string& key, const std::string& def = "") {
        return store()->getString(key, def);
    }
    static void setInt(const std::string& key, int value) { store()->setInt(key, value); }
    static void setFloat(const std::string& key, float value) { store()->setFloat(key, value); }
    static void setString(const std::string& key, const std::string& value) { store()->setString(key, value); }
    static bool hasKey(const std::string& key) { return store()->hasKey(key); }
    static std::optional<PrefKind> kindOf(const std::string& key) { return store()->kindOf(key); }
};

} // namespace posy

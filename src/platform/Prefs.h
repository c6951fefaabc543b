#pragma once
// The preference store: integers, floats and texts kept by key from one run of the game to the next.
// Each key holds one value of one kind. A get of another kind than the one stored returns the given
// default, as on a phone; a set replaces both the value and its kind. Keys are never deleted.
//
// SqlitePrefs is write-through: every set is one auto-committed statement, on disk before the set
// returns, so a crash loses nothing. Gets are served from a copy of the table read at open.
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace posy {

// The alternative's index is the kind kept on disk: 0 integer, 1 float, 2 text.
using PrefValue = std::variant<int, float, std::string>;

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

protected:
    // The stored value of a key, or nullptr.
    virtual const PrefValue* find(const std::string& key) = 0;
    virtual void put(const std::string& key, PrefValue value) = 0;
};

// Kept in memory only: for tests and as the fallback when no store was opened.
class MemoryPrefs : public PrefsStore {
protected:
    const PrefValue* find(const std::string& key) override;
    void put(const std::string& key, PrefValue value) override;

private:
    std::map<std::string, PrefValue> values_;
};

// An SQLite file with one table prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value).
class SqlitePrefs : public PrefsStore {
public:
    // Opens or creates the store at path, creating its directory if missing. A file that is not a valid
    // store is renamed to "<path>.bad-<N>" (never deleted), with one log line, and a fresh store is made.
    // A location that cannot be read or written gives nullptr and an error naming the path and the reason.
    static std::unique_ptr<SqlitePrefs> open(const std::string& path, std::string& error);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;
    const std::string& path() const { return path_; }

protected:
    const PrefValue* find(const std::string& key) override;
    // Updates the copy in memory, then writes the row. A failed write is logged each time; the value
    // stays in memory for the rest of the run.
    void put(const std::string& key, PrefValue value) override;

private:
    SqlitePrefs(std::string path, sqlite3* db, sqlite3_stmt* insert, std::map<std::string, PrefValue> values);
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::map<std::string, PrefValue> values_;
};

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
};

} // namespace posy

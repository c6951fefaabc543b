#pragma once
// The preference store: integers, floats and texts kept by key from one run of the game to the next.
// Each key holds one value of one kind. A get of another kind than the one stored returns the given
// default, as on a phone; a set replaces both the value and its kind. Keys are never deleted.
//
// SqlitePrefs serves gets from a copy of the table read at open, and hands every set to a writer
// thread of its own, so the game's thread never waits on the disk: the sets reach the file in their
// order, a few milliseconds later, each key's newest value once.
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
//
// The writer takes every set made since its last write and writes them in one transaction, so the file
// always holds the record as it stood at one moment of the game. A file that cannot be written (another
// program holds its write lock, the disk is full) is tried again in the background, with one log line
// when it starts and one when it is written again; the game plays on from the copy in memory. At the
// end the writer finishes what is waiting, giving up after kFinalWaitMs with one log line.
//
// One copy of the game at a time keeps the file: the store holds a lock on it (flock) from open to
// the end, and a second open of a file so held fails, with `taken` set.
class SqlitePrefs : public PrefsStore {
public:
    // How long the end waits for a file that cannot be written at the moment.
    static constexpr int kFinalWaitMs = 2000;
    // How many names "<path>.bad-1" ... a file moved aside may take.
    static constexpr int kAsideNames = 100;
    // Opens or creates the store at path, creating its directory if missing. A file that is not a valid
    // store (not an SQLite database, truncated, damaged, another schema) or that cannot be read is
    // renamed to "<path>.bad-<N>" together with its journal (never deleted), with one log line, and a
    // fresh store is made. A row whose value is not of its kind (a text or a number beyond 32 bits for
    // an integer) is left out with one log line naming the file and the key, as if the key were unset.
    // A location that cannot be written, a path that is not a plain file (a named pipe, a socket, a
    // device), a name the system cannot take and a file that another store holds give nullptr and an
    // error naming the path and the reason; in the last case taken is set too.
    static std::unique_ptr<SqlitePrefs> open(const std::string& path, std::string& error, bool* taken = nullptr);
    // The valid rows of the store at path, read without writing anything (the file, its journal and its
    // folder may be read-only). Nothing, with the reason in error, when the file cannot be read as a
    // store; an empty set when there is no file.
    static std::optional<PrefValues> read(const std::string& path, std::string& error);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;
    const std::string& path() const { return path_; }
    std::string name() const override { return path_; }
    // Waits until every set made so far is in the file; false, at once, while the file cannot be
    // written (the writer goes on trying).
    bool flush();

protected:
    const PrefValue* find(const std::string& key) override;
    // Updates the copy in memory and hands the value to the writer.
    void put(const std::string& key, PrefValue value) override;

private:
    class Writer;
    SqlitePrefs(std::string path, sqlite3* db, int lockFd, PrefValues values);
    std::string path_;
    PrefValues values_;
    std::unique_ptr<Writer> writer_;
    int lockFd_ = -1;
};

// The store the game keeps its progress in, at path. It never fails: where no store can be kept (a
// read-only file or folder, a folder that cannot be made, a file another copy of the game holds), it
// logs one warning and gives an in-memory store named after path, filled with whatever the file held
// that could be read; notice then gets one short line for the player's screen.
std::unique_ptr<PrefsStore> openPrefs(const std::string& path, std::string* notice = nullptr);

// Why the system cannot take path as the name of the store (a name or a path too long for it, also
// for the journal that SQLite keeps beside the file), or "" when it can.
std::string whyNotAStorePath(const std::string& path);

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

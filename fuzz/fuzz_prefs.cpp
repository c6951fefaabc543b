// The preference values: a store file as another program, a damaged disk or a hand edit may leave
// it, opened as the game opens it, then the player record loaded from it. The first byte says what
// the rest is:
//   'F'  the bytes of the file itself;
//   else rows of the game's table, one a line: KEY TAB KIND TAB VALUE, KIND as SQL takes it (0, 1,
//        2, or anything else), VALUE by its first letter: i (an integer), r (a real), t (a text),
//        x (hexadecimal bytes of a blob), n (NULL).
// After the load every field of the record must lie in its range.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "player/cData.h"

namespace {

using namespace posy;

// In memory-backed /dev/shm where there is one: the store syncs every write, which costs a disk dearly.
const std::string& storePath() {
    static const std::string path = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        const std::string dir = (base / ("posy-fuzz-prefs-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        return dir + "/prefs.sqlite3";
    }();
    return path;
}

void clearStore() {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(storePath()).parent_path(), ec);
    std::filesystem::create_directories(std::filesystem::path(storePath()).parent_path(), ec);
}

void writeRows(const std::string& text) {
    sqlite3* db = nullptr;
    if (sqlite3_open(storePath().c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db, "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos || b + 1 >= line.size()) continue;
        const std::string key = line.substr(0, a), kind = line.substr(a + 1, b - a - 1), value = line.substr(b + 2);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
        switch (line[b + 1]) {
            case 'i': sqlite3_bind_int64(insert, 3, std::strtoll(value.c_str(), nullptr, 10)); break;
            case 'r': sqlite3_bind_double(insert, 3, std::strtod(value.c_str(), nullptr)); break;
            case 't': sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
            case 'x': {
                std::string bytes;
                for (size_t i = 0; i + 1 < value.size(); i += 2)
                    bytes.push_back(static_cast<char>(std::strtol(value.substr(i, 2).c_str(), nullptr, 16)));
                sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_null(insert, 3);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

Engine& engine() {
    static Engine* e = [] {
        auto* made = new Engine();
        made->registerScene("record", [](Scene& s) { s.createRoot("Canvas")->add<cData>(); });
        made->registerScene("empty", [](Scene&) {});
        return made;
    }();
    return *e;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    clearStore();
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'F') {
        std::FILE* f = std::fopen(storePath().c_str(), "wb");
        if (!f) std::abort();
        std::fwrite(rest.data(), 1, rest.size(), f);
        std::fclose(f);
    } else {
        writeRows(rest);
    }
    std::unique_ptr<PrefsStore> store = openPrefs(storePath());
    Prefs::use(store.get());
    Engine& e = engine();
    e.loadNow("record");
    const cData& d = *cData::Self;
    check(d._currentLevel >= 1 && d._currentLevel <= 17);
    check(d._totalHint >= 0 && d._coin >= 0 && d._totalHammer >= 0);
    check(d._biTblIdx >= 0 && d._biTblIdx <= 102);
    check(d._currentModeUnlocked >= 0 && d._currentModeUnlocked <= 12);
    check(d._csTut >= 0 && d._csTut <= 1 && d._biTut >= 0 && d._biTut <= 1 && d._tutMixedMode >= 0 && d._tutMixedMode <= 1);
    check(d._cloudStorage >= 10 && d._cloudRemain >= 0 && d._cloudRemain <= d._cloudStorage);
    check(d._mixedColor.size() <= 64);
    // What was loaded is what the store now holds: the next scene's record reads the same.
    check(store->getInt("c", -1) == d._coin && store->getString("mc", "?") == d._mixedColor);
    e.loadNow("empty");
    Prefs::use(nullptr);
    return 0;
}

#pragma once
// The preference store of the web page: each key is one entry of the browser's own storage,
// "posy:<key>" holding "<kind>:<value>" (kind i, f or s for integer, float and text), written at
// every set. The browser keeps the entry from then on, so a closed tab or a reload loses nothing
// that was set. Gets are served from a copy read when the store is made.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prefs.h"

namespace posy::web {

// Where WebPrefs keeps its entries: text keys to text values (localStorage in the page).
class TextStorage {
public:
    virtual ~TextStorage();
    // Every entry whose key starts with prefix, in any order.
    virtual std::vector<std::pair<std::string, std::string>> entries(const std::string& prefix) = 0;
    // False with the reason when the entry could not be kept (storage full or turned off).
    virtual bool write(const std::string& key, const std::string& value, std::string& error) = 0;
};

class WebPrefs : public PrefsStore {
public:
    static constexpr const char* kPrefix = "posy:";
    // Reads every entry of the game from storage. An entry that does not hold a value of a known
    // kind is left alone (and not read), with one log line. With keeps false (another tab of the
    // game keeps the record) the values are read and every set stays in memory, never written.
    explicit WebPrefs(TextStorage& storage, bool keeps = true);
    bool keeps() const { return keeps_; }
    // The value kept for a key, of whatever kind, or nullptr.
    const PrefValue* value(const std::string& key) const;
    // The page's storage, for log lines.
    std::string name() const override { return "the browser's storage (\"posy:\" entries)"; }

protected:
    const PrefValue* find(const std::string& key) override;
    // Updates the copy in memory, then writes the entry. A write the browser refuses (storage full,
    // switched off) is logged once, and from then on the record stays in memory: the storage keeps
    // it as it was before that write.
    void put(const std::string& key, PrefValue value) override;

private:
    TextStorage& storage_;
    bool keeps_ = true;
    std::map<std::string, PrefValue> values_;
};

// "<kind>:<value>": a float keeps its value through the text (9 significant digits).
std::string encodePref(const PrefValue& value);
// False when the text is not such a value (unknown kind, a number with anything after it, an
// integer out of range).
bool decodePref(const std::string& text, PrefValue& out);

}  // namespace posy::web

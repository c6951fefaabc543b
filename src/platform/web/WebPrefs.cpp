#include "platform/web/WebPrefs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/Log.h"

namespace posy::web {

TextStorage::~TextStorage() = default;

std::string encodePref(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return "i:" + std::to_string(std::get<0>(value));
        case 1: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "f:%.9g", static_cast<double>(std::get<1>(value)));
            return buf;
        }
        default:
            return "s:" + std::get<2>(value);
    }
}

bool decodePref(const std::string& text, PrefValue& out) {
    if (text.size() < 2 || text[1] != ':') return false;
    const std::string body = text.substr(2);
    const char* begin = body.c_str();
    char* end = nullptr;
    switch (text[0]) {
        case 'i': {
            if (body.empty()) return false;
            errno = 0;
            const long long v = std::strtoll(begin, &end, 10);
            if (errno != 0 || *end != '\0' || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return false;
            out = PrefValue(std::in_place_index<0>, static_cast<int>(v));
            return true;
        }
        case 'f': {
            if (body.empty()) return false;
            const float v = std::strtof(begin, &end);
            if (*end != '\0') return false;
            out = PrefValue(std::in_place_index<1>, v);
            return true;
        }
        case 's':
            out = PrefValue(std::in_place_index<2>, body);
            return true;
        default:
            return false;
    }
}

WebPrefs::WebPrefs(TextStorage& storage, bool keeps) : storage_(storage), keeps_(keeps) {
    const std::string prefix = kPrefix;
    for (const auto& [key, text] : storage_.entries(prefix)) {
        PrefValue v;
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        if (!decodePref(text, v)) {
            Log::line("prefs: browser storage: \"" + key + "\" holds no value the game knows; it is not read");
            continue;
        }
        values_[key.substr(prefix.size())] = std::move(v);
    }
}

const PrefValue* WebPrefs::value(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

const PrefValue* WebPrefs::find(const std::string& key) { return value(key); }

void WebPrefs::put(const std::string& key, PrefValue value) {
    const std::string text = encodePref(value);
    values_[key] = std::move(value);
    if (!keeps_) return;
    std::string error;
    if (!storage_.write(kPrefix + key, text, error))
        Log::line("prefs: cannot keep \"" + key + "\" in the browser's storage: " + error + "; it lasts until the page closes");
}

}  // namespace posy::web

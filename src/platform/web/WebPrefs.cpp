#include "platform/web/WebPrefs.h"

#include <cctype>
#include <cerrno>
#include <cmath>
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

// A number as encodePref writes it begins with a digit, or a minus and a digit: no space, no plus,
// no "inf", no hexadecimal, which the C library would read too.
bool startsAsANumber(const std::string& body) {
    const size_t at = !body.empty() && body[0] == '-' ? 1 : 0;
    return at < body.size() && std::isdigit(static_cast<unsigned char>(body[at]));
}

bool decodePref(const std::string& text, PrefValue& out) {
    if (text.size() < 2 || text[1] != ':') return false;
    const std::string body = text.substr(2);
    const char* begin = body.c_str();
    char* end = nullptr;
    switch (text[0]) {
        case 'i': {
            if (!startsAsANumber(body)) return false;
            errno = 0;
            const long long v = std::strtoll(begin, &end, 10);
            if (errno != 0 || *end != '\0' || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return false;
            out = PrefValue(std::in_place_index<0>, static_cast<int>(v));
            return true;
        }
        case 'f': {
            if (!startsAsANumber(body) || body.find_first_of("xX") != std::string::npos) return false;
            const float v = std::strtof(begin, &end);
            if (*end != '\0' || !std::isfinite(v)) return false;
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
    if (storage_.write(kPrefix + key, text, error)) return;
    // The storage holds the record as it was before this set; from now on nothing more is written,
    // so that it never holds a mix of this visit's values and older ones.
    keeps_ = false;
    Log::line("prefs: cannot keep \"" + key + "\" in the browser's storage: " + error +
              "; this visit keeps the progress in memory only");
}

}  // namespace posy::web

#include "platform/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace posy::web {

namespace {

// Strings handed from JavaScript are malloc'ed copies in UTF-8, owned by the caller.
using Owned = std::unique_ptr<char, decltype(&std::free)>;

Owned own(char* p) { return Owned(p, &std::free); }

// clang-format off
EM_JS(char*, posy_storage_text, (const char* prefix, int index), {
    // The index-th matching entry as key "\0" value, or null past the last; the keys are listed once
    // per call, so entries written in between cannot shift the walk.
    try {
        var pre = UTF8ToString(prefix);
        var keys = [];
        for (var i = 0; i < localStorage.length; i++) {
            var k = localStorage.key(i);
            if (k !== null && k.indexOf(pre) === 0) keys.push(k);
        }
        if (index >= keys.length) return 0;
        var key = keys[index];
        var value = localStorage.getItem(key) || "";
        var a = lengthBytesUTF8(key), b = lengthBytesUTF8(value);
        var p = _malloc(a + b + 2);
        stringToUTF8(key, p, a + 1);
        stringToUTF8(value, p + a + 1, b + 1);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, posy_storage_write, (const char* key, const char* value), {
    // Null when written, otherwise the browser's reason.
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        var s = String(e && e.name ? e.name + (e.message ? ": " + e.message : "") : e);
        var n = lengthBytesUTF8(s) + 1;
        var p = _malloc(n);
        stringToUTF8(s, p, n);
        return p;
    }
});
// clang-format on

}  // namespace

std::vector<std::pair<std::string, std::string>> LocalStorage::entries(const std::string& prefix) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0;; ++i) {
        Owned p = own(posy_storage_text(prefix.c_str(), i));
        if (!p) break;
        std::string key(p.get());
        std::string value(p.get() + key.size() + 1);
        out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

bool LocalStorage::write(const std::string& key, const std::string& value, std::string& error) {
    Owned reason = own(posy_storage_write(key.c_str(), value.c_str()));
    if (!reason) return true;
    error = reason.get();
    return false;
}

}  // namespace posy::web

/*
 * Reads the text index into a list of sprites and a map from name to position in that list, and
 * writes the same text form back. Parsing is all or nothing: the first bad line empties both
 * containers and leaves a message with its place. The map keeps positions because the list may
 * move its elements while it grows; lookups hand out pointers into the finished list.
 */
#include "art/SpriteIndex.h"

#include "platform/Files.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace posy::art {
namespace {

constexpr int kFields = 12;

// The whole field must be a number from 0 to 16777216, so "12px" and "-1" are refused. Up to that
// limit a float holds each whole number exactly, which keeps the border comparison in parse exact.
bool toInt(std::string_view s, int& out) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 1 << 24) return false;
    out = static_cast<int>(v);
    return true;
}

bool toFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    // Most are whole numbers, read here to the same value as strtod gives them, and faster.
    if (s.size() <= 7 && s.find_first_not_of("0123456789") == std::string_view::npos) {
        // Seven digits cannot overflow an int, so the result of from_chars needs no check. The
        // limit is the same as below: 1000001 is refused either way.
        int v = 0;
        std::from_chars(s.data(), s.data() + s.size(), v);
        if (v > 1000000) return false;
        out = static_cast<float>(v);
        return true;
    }
    // strtod needs terminated text, which a view into the line does not give. It sets errno only
    // on failure, so errno is cleared first.
    const std::string text(s);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The negated comparison also refuses "nan", which strtod accepts and which fails every
    // ordinary comparison.
    if (errno != 0 || *end != '\0' || !(v >= 0.0) || v > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

// Six significant digits without trailing zeros: 120 gives "120", and 1000000 gives "1e+06", which
// toFloat reads through strtod.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return buf;
}

}  // namespace

bool SpriteIndex::fail(const std::string& source, int line, const std::string& what) {
    sprites_.clear();
    byName_.clear();
    error_ = source + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what;
    return false;
}

bool SpriteIndex::load(const std::string& path) {
    std::string text;
    if (!readFile(path, text))
        return fail(path, 0, "cannot open the sprite index (bake the sprites with posy-bake, or set POSY_ASSETS)");
    return parse(text, path);
}

bool SpriteIndex::parse(const std::string& text, const std::string& source) {
    sprites_.clear();
    byName_.clear();
    error_.clear();
    int lineNo = 0;
    bool header = false;
    for (std::string_view line : textLineViews(text)) {
        // Blank lines and comments are counted too, so the number in a message matches the line in
        // the file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        if (!header) {
            if (line != kHeader) return fail(source, lineNo, "not a sprite index: expected \"" + std::string(kHeader) + "\"");
            header = true;
            continue;
        }
        const std::vector<std::string_view> f = textWordViews(line);
        if (f.size() != kFields)
            return fail(source, lineNo, "expected " + std::to_string(kFields) + " fields, found " + std::to_string(f.size()));
        Sprite s;
        s.name = std::string(f[0]);
        s.sheet = std::string(f[1]);
        if (!toInt(f[2], s.x) || !toInt(f[3], s.y) || !toInt(f[4], s.w) || !toInt(f[5], s.h))
            return fail(source, lineNo, "bad sheet rectangle for " + s.name);
        if (s.w == 0 || s.h == 0) return fail(source, lineNo, "empty sheet rectangle for " + s.name);
        if (!toFloat(f[6], s.nativeSize.x) || !toFloat(f[7], s.nativeSize.y) || s.nativeSize.x <= 0 || s.nativeSize.y <= 0)
            return fail(source, lineNo, "bad native size for " + s.name);
        if (!toFloat(f[8], s.borderL) || !toFloat(f[9], s.borderB) || !toFloat(f[10], s.borderR) || !toFloat(f[11], s.borderT))
            return fail(source, lineNo, "bad nine-slice borders for " + s.name);
        // Borders are measured against the sheet rectangle, not the native size: 56 + 56 = 112
        // fits a sprite 160 wide in the sheet.
        if (s.borderL + s.borderR > static_cast<float>(s.w) || s.borderB + s.borderT > static_cast<float>(s.h))
            return fail(source, lineNo, "nine-slice borders larger than the sprite " + s.name);
        // The size before push_back is the position this sprite is about to take. The name must be
        // entered before the move below empties it.
        if (!byName_.emplace(s.name, sprites_.size()).second) return fail(source, lineNo, "sprite named twice: " + s.name);
        sprites_.push_back(std::move(s));
    }
    if (!header) return fail(source, 0, "empty sprite index");
    return true;
}

const Sprite* SpriteIndex::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

std::vector<const Sprite*> SpriteIndex::set(const std::string& prefix) const {
    // An empty prefix becomes "/", so it selects names that begin with a slash, not the whole
    // index.
    std::string folder = prefix;
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::vector<const Sprite*> out;
    for (const Sprite& s : sprites_)
        if (s.name.compare(0, folder.size(), folder) == 0) out.push_back(&s);
    return out;
}

std::string SpriteIndex::format(const std::vector<Sprite>& sprites) {
    std::string out = std::string(kHeader) + "\n# name sheet x y w h native-w native-h border-l border-b border-r border-t\n";
    for (const Sprite& s : sprites) {
        // Nothing is quoted, so names and sheets must hold no spaces: one would add a thirteenth
        // field, and parse takes exactly twelve.
        out += s.name + ' ' + s.sheet + ' ' + std::to_string(s.x) + ' ' + std::to_string(s.y) + ' ' + std::to_string(s.w) +
               ' ' + std::to_string(s.h) + ' ' + number(s.nativeSize.x) + ' ' + number(s.nativeSize.y) + ' ' +
               number(s.borderL) + ' ' + number(s.borderB) + ' ' + number(s.borderR) + ' ' + number(s.borderT) + '\n';
    }
    return out;
}

}  // namespace posy::art

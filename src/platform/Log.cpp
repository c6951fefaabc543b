/*
 * Hands each log line to a process-wide list of sinks, and turns values and outside text into
 * characters fit for such a line. Log::line walks the list under one recursive mutex, and adding,
 * removing and clearing sinks take the same mutex. The list holds plain pointers, so a sink has to
 * stay alive until it is taken off. The formatting functions work on strings of their caller and
 * need no lock.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace posy {

namespace {
std::vector<LogSink*>& sinks() {
    // Built on first use, so code that logs during static initialisation already finds a list.
    static std::vector<LogSink*> list;
    return list;
}

// Lines come from the game's thread and from the store's writer: one line at a time, whole. Recursive,
// so that a sink that adds or removes sinks in write() does not stop the game.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}

void writeLine(std::FILE* f, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fflush(f);
}
} // namespace

LogSink::~LogSink() = default;

void StderrSink::write(const std::string& line) { writeLine(stderr, line); }

void StdoutSink::write(const std::string& line) { writeLine(stdout, line); }

FileSink::FileSink(const std::string& path) {
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        std::string msg = str("log: cannot open ", path, " for appending (", std::strerror(errno),
                              "); its lines are dropped");
        // Goes straight to stderr, not through Log::line, so the message shows even with no sink
        // installed.
        writeLine(stderr, msg);
    }
}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(const std::string& line) {
    if (file_) writeLine(file_, line);
}

void CaptureSink::write(const std::string& line) { lines.push_back(line); }

bool CaptureSink::contains(const std::string& exact) const {
    return std::find(lines.begin(), lines.end(), exact) != lines.end();
}

size_t CaptureSink::count(const std::string& exact) const {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), exact));
}

void CaptureSink::clear() { lines.clear(); }

ScopedCapture::ScopedCapture() { Log::addSink(this); }

// Runs before the base class destroys its lines, and waits on the mutex until a write under way on
// another thread has ended.
ScopedCapture::~ScopedCapture() { Log::removeSink(this); }

void Log::line(const std::string& text) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    // By index, so a sink list changed by a sink's owner between lines is never walked stale.
    auto& list = sinks();
    // The size is read again on each pass, so a sink appended from inside write() also gets the
    // current line.
    for (size_t i = 0; i < list.size(); ++i) list[i]->write(text);
}

void Log::addSink(LogSink* sink) {
    if (!sink) return;
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    auto& list = sinks();
    if (std::find(list.begin(), list.end(), sink) == list.end()) list.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    auto& list = sinks();
    list.erase(std::remove(list.begin(), list.end(), sink), list.end());
}

void Log::clearSinks() {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    sinks().clear();
}

namespace {
// The length of the UTF-8 sequence at the start of s that stands for a printable character, or 0.
size_t printableSequence(std::string_view s) {
    // Reads through unsigned char, since a plain char may be signed and 0xc3 would then compare as
    // negative. The text must not be empty: b(0) is read before the size is looked at.
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c >= 0x20 && c < 0x7f) return 1;
    size_t n = 0;
    unsigned cp = 0;
    // The lead byte gives the length and the top bits: for c3 a9, cp starts as 3 and becomes (3 <<
    // 6) | 0x29 = 0xe9. Bytes 80 to c1 cannot start a valid sequence and fall through to 0.
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
        cp = c & 0x1fu;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        cp = c & 0x0fu;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3fu);
    }
    // Indexed by n, the smallest code point that needs n bytes: e0 80 af decodes to 0x2f, below
    // 0x800, and is refused.
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;  // overlong, beyond, surrogate
    if (cp <= 0x9f || cp == 0xfeff) return 0;                                       // C1 controls, byte-order mark
    return n;
}
}  // namespace

std::string printable(std::string_view text, size_t limit) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < text.size();) {
        // Tested only while input remains: with limit 3, "abc" stays whole and "abcd" becomes
        // "abc...". An escaped byte counts as one, though it adds up to four characters.
        if (shown == limit) {
            out += "...";
            break;
        }
        ++shown;
        if (const size_t n = printableSequence(text.substr(i)); n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        // Takes a single byte, so a bad lead byte does not swallow readable text after it.
        const auto c = static_cast<unsigned char>(text[i++]);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

namespace detail {

void appendText(std::string& out, std::string_view s) { out.append(s.data(), s.size()); }

void appendInt(std::string& out, long long v) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%lld", v);
    out.append(buf, static_cast<size_t>(n));
}

void appendUnsigned(std::string& out, unsigned long long v) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%llu", v);
    out.append(buf, static_cast<size_t>(n));
}

void appendFloat(std::string& out, double v, bool single) {
    char buf[40];
    int n = 0;
    // Infinities and NaN are kept out of the search below, where a NaN would never compare equal
    // to itself.
    if (!std::isfinite(v)) {
        n = std::snprintf(buf, sizeof buf, "%g", v);
    } else {
        // The fewest significant digits that read back to the same value: 9 always suffice for a
        // float and 17 for a double.
        const int maxDigits = single ? 9 : 17;
        // For 0.25, one digit gives "0.2", which reads back differently, and two give "0.25",
        // which ends the loop.
        for (int digits = 1; digits <= maxDigits; ++digits) {
            n = std::snprintf(buf, sizeof buf, "%.*g", digits, v);
            bool same = single ? std::strtof(buf, nullptr) == static_cast<float>(v)
                               : std::strtod(buf, nullptr) == v;
            if (same) break;
        }
    }
    out.append(buf, static_cast<size_t>(n));
}

void appendPointer(std::string& out, const void* p) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%p", p);
    out.append(buf, static_cast<size_t>(n));
}

} // namespace detail

} // namespace posy

#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace posy {

namespace {
std::vector<LogSink*>& sinks() {
    static std::vector<LogSink*> list;
    return list;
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

ScopedCapture::~ScopedCapture() { Log::removeSink(this); }

void Log::line(const std::string& text) {
    // By index, so a sink list changed by a sink's owner between lines is never walked stale.
    auto& list = sinks();
    for (size_t i = 0; i < list.size(); ++i) list[i]->write(text);
}

void Log::addSink(LogSink* sink) {
    if (!sink) return;
    auto& list = sinks();
    if (std::find(list.begin(), list.end(), sink) == list.end()) list.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    auto& list = sinks();
    list.erase(std::remove(list.begin(), list.end(), sink), list.end());
}

void Log::clearSinks() { sinks().clear(); }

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
    if (!std::isfinite(v)) {
        n = std::snprintf(buf, sizeof buf, "%g", v);
    } else {
        // The fewest significant digits that read back to the same value: 9 always suffice for a
        // float and 17 for a double.
        const int maxDigits = single ? 9 : 17;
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

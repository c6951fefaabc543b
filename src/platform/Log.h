#pragma once
// The platform log. The game writes whole lines of text; each line goes, unchanged, to every installed
// sink: the terminal, a file, or a capture that tests read back. No prefix and no timestamp are added,
// so a line can be compared exactly. With no sink installed a line is dropped.
//
// The game's thread logs, and the preference store's writer: lines are written one at a time, each
// whole. A sink must not log from inside write().
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace posy {

class LogSink {
public:
    virtual ~LogSink();
    virtual void write(const std::string& line) = 0;
};

class StderrSink : public LogSink {
public:
    void write(const std::string& line) override;
};

// Flushed after every line, so a script runner reading the pipe sees each line at once.
class StdoutSink : public LogSink {
public:
    void write(const std::string& line) override;
};

// Appends to a file and flushes every line. If the file cannot be opened, that is reported once to
// stderr and the lines are dropped.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    void write(const std::string& line) override;
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line in memory.
class CaptureSink : public LogSink {
public:
    std::vector<std::string> lines;
    void write(const std::string& line) override;
    bool contains(const std::string& exact) const;
    size_t count(const std::string& exact) const;
    void clear();
};

// A capture installed for its lifetime: `ScopedCapture log;` in a test, then `log.contains("...")`.
class ScopedCapture : public CaptureSink {
public:
    ScopedCapture();
    ~ScopedCapture() override;
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;
};

class Log {
public:
    static void line(const std::string& text);
    // Sinks are not owned; a sink must be removed before it is destroyed. Adding a sink twice is a no-op.
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
    static void clearSinks();
};

namespace detail {
void appendText(std::string& out, std::string_view s);
void appendInt(std::string& out, long long v);
void appendUnsigned(std::string& out, unsigned long long v);
// `single`: the value is a float, so the shortest text that reads back to the same float is used.
void appendFloat(std::string& out, double v, bool single);
void appendPointer(std::string& out, const void* p);

template <typename T>
void appendOne(std::string& out, const T& v) {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        appendText(out, v ? "true" : "false");
    } else if constexpr (std::is_same_v<U, char>) {
        out.push_back(v);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        appendInt(out, static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<U>) {
        appendUnsigned(out, static_cast<unsigned long long>(v));
    } else if constexpr (std::is_enum_v<U>) {
        appendInt(out, static_cast<long long>(v));
    } else if constexpr (std::is_same_v<U, float>) {
        appendFloat(out, static_cast<double>(v), true);
    } else if constexpr (std::is_floating_point_v<U>) {
        appendFloat(out, static_cast<double>(v), false);
    } else if constexpr (std::is_array_v<T>) {
        appendText(out, std::string_view(v));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        appendText(out, v ? std::string_view(v) : std::string_view("(null)"));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        appendText(out, std::string_view(v));
    } else if constexpr (std::is_pointer_v<U>) {
        appendPointer(out, static_cast<const void*>(v));
    } else {
        static_assert(std::is_convertible_v<const U&, std::string_view>, "str(): unsupported argument type");
    }
}
} // namespace detail

// A text from outside (a file, an argument, a stored value) made fit for one log line: control bytes,
// bytes that are not UTF-8, C1 controls and the byte-order mark are written as \xNN (with \n, \r
// and \t for those three); printable UTF-8 is kept. A text longer than limit characters is cut there
// and ends with "...".
std::string printable(std::string_view text, size_t limit = 80);

// Concatenates its arguments into one text: str("currentLevel=", 3) is "currentLevel=3".
// Integers in decimal, bools as "true"/"false", a char as itself, enumerations by their value, texts as
// they are. Floating-point numbers take the shortest "%g" form that reads back to the same value
// (0.1f gives "0.1", 2.5 gives "2.5", 1e10f gives "1e+10"), so a logged value can be replayed exactly.
template <typename... Args>
std::string str(const Args&... args) {
    std::string out;
    (detail::appendOne(out, args), ...);
    return out;
}

} // namespace posy

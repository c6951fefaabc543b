/*
 * Reads and writes whole files through C stdio in binary mode, and cuts text into lines and words.
 * The cutting is done in the two view functions; the string versions call them and copy each
 * piece, so their results no longer depend on the text.
 */
#include "platform/Files.h"

#include <cstdio>
#include <memory>

namespace posy {

namespace {

struct Closer {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

constexpr std::string_view kBlanks = " \t\n\v\f\r";

}  // namespace

bool readFile(const std::string& path, std::string& out) {
    out.clear();
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    char buffer[1 << 14];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0;) out.append(buffer, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart. After
    // an error, out keeps the bytes read so far.
    return std::ferror(f.get()) == 0;
}

bool writeFile(const std::string& path, std::string_view bytes) {
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    if (!raw) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes the
    // buffer, so a write error may show only here.
    return std::fclose(raw) == 0 && written;
}

std::vector<std::string_view> textLineViews(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a '\n', end is npos and substr takes the rest. "a\n\nb" gives "a", an empty line
        // and "b".
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

std::vector<std::string_view> textWordViews(std::string_view line) {
    std::vector<std::string_view> out;
    for (size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos; at = line.find_first_not_of(kBlanks, at)) {
        const size_t end = line.find_first_of(kBlanks, at);
        out.push_back(line.substr(at, end - at));
        if (end == std::string_view::npos) break;
        at = end;
    }
    return out;
}

std::vector<std::string> textLines(std::string_view text) {
    const std::vector<std::string_view> views = textLineViews(text);
    return {views.begin(), views.end()};
}

std::vector<std::string> textWords(std::string_view line) {
    const std::vector<std::string_view> views = textWordViews(line);
    return {views.begin(), views.end()};
}

}  // namespace posy

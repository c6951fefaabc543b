#pragma once
// Whole files and the words of a text, without the standard streams: their locale machinery is a
// tenth of the page's module, and the game needs none of it.
#include <string>
#include <string_view>
#include <vector>

namespace posy {

// The whole file, as bytes. False when it cannot be opened or read.
bool readFile(const std::string& path, std::string& out);
// The bytes into the file, created or emptied first. False when it cannot be opened or written.
bool writeFile(const std::string& path, std::string_view bytes);

// The lines of a text, split at '\n' as std::getline splits them: a last line without its '\n' is
// a line, the empty text after a last '\n' is not.
std::vector<std::string> textLines(std::string_view text);
// The words of a line, split at the blanks " \t\n\v\f\r" as a stream's >> splits them.
std::vector<std::string> textWords(std::string_view line);
// The same two, as views into the text (which outlives them): no string made for each.
std::vector<std::string_view> textLineViews(std::string_view text);
std::vector<std::string_view> textWordViews(std::string_view line);

}  // namespace posy

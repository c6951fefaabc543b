// Whole files, lines and words: split as std::getline and >> split them, which the sprite index and
// the script language were read with before.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace posy {
namespace {

// Checks the file helpers against the standard streams and against the disk. Two reference
// splitters built on std::istringstream give the expected lines and words, and one test compares
// textLines and textWords with them over short texts picked for their edge cases. The other test
// writes, reads back and overwrites a file under the test temp directory, then tries paths that do
// not exist.
std::vector<std::string> streamLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    // A final newline ends the last line and starts no new one: "one\n" gives one line, "\n\n" two
    // empty ones, "" none.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> streamWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(Files, LinesAndWordsSplitAsTheStreamsDo) {
    // The explicit length 7 keeps the text whole past its embedded NUL.
    const std::string texts[] = {
        "",          "\n",       "\n\n",           "one",          "one\n",          "one\ntwo",
        "one\n\ntwo\n", "a\r\nb\r\n", "  lead and  trail  ", "tab\tvt\vff\fcr\rnl\nend", std::string("nul\0in\n", 7),
        "\t\v\f\r \n",
    };
    for (const std::string& t : texts) {
        EXPECT_EQ(textLines(t), streamLines(t)) << "lines of '" << t << "'";
        EXPECT_EQ(textWords(t), streamWords(t)) << "words of '" << t << "'";
    }
}

TEST(Files, AFileIsReadBackAsWrittenAndAMissingOneIsAFailure) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "posy-files-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bytes").string();
    std::string bytes(70000, 'x');  // more than one read's buffer
    bytes[3] = '\0';
    bytes.back() = '\n';
    ASSERT_TRUE(writeFile(path, bytes));
    // Filled beforehand, so a read that appended would show.
    std::string back = "stale";
    ASSERT_TRUE(readFile(path, back));
    EXPECT_EQ(back, bytes);
    ASSERT_TRUE(writeFile(path, "short"));  // emptied first
    ASSERT_TRUE(readFile(path, back));
    EXPECT_EQ(back, "short");

    EXPECT_FALSE(readFile((dir / "missing").string(), back));
    // A failed read must also drop the "short" left by the last one.
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(writeFile((dir / "no-such-folder" / "f").string(), "x"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace posy

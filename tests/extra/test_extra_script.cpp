// The extra mode end to end: the posy program plays the three introductory levels and the first random
// level from a fresh record, as a script, and the record holds the progression afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/Prefs.h"

#if defined(POSY_EXE) && defined(EXTRA_SCRIPT)

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t count(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

TEST(ExtraScript, ThreeIntroductoryLevelsAndARandomOneFromAFreshRecord) {
    const fs::path dir = fs::temp_directory_path() / ("posy-extra-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path store = dir / "prefs.sqlite3";
    const std::string cmd = "cd '" + dir.string() + "' && '" + POSY_EXE + "' --headless --seed 11 --scene 03-Extra --prefs '" +
                            store.string() + "' --script '" + EXTRA_SCRIPT + "' >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    const std::string out = slurp(dir / "out.txt");
    const std::string err = slurp(dir / "err.txt");
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << err;

    // The log is on stderr, the scene's dump on stdout.
    EXPECT_EQ(count(err, "FINISH LEVEL\n"), 4u) << err;
    EXPECT_EQ(count(err, "win game\n"), 4u) << err;
    EXPECT_EQ(count(err, "No ques key\n"), 1u);
    // The fourth level ends on its won panel.
    EXPECT_NE(out.find("panel Canvas/PanelNextLevel\n"), std::string::npos) << out;

    std::string error;
    std::unique_ptr<posy::SqlitePrefs> prefs = posy::SqlitePrefs::open(store.string(), error);
    ASSERT_NE(prefs, nullptr) << error;
    EXPECT_EQ(prefs->getInt("isTut", -1), 1);
    EXPECT_EQ(prefs->getInt("tut", -1), 3);
    EXPECT_EQ(prefs->getInt("ques", -1), 2);
    prefs.reset();
    fs::remove_all(dir);
}

}  // namespace

#endif

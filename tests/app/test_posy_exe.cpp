// The posy program end to end: exit codes and one-line refusals, a headless scripted run with its
// log on stdout, and a screenshot taken with no display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef POSY_EXE

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out, err;
};

class PosyExe : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("posy-exe-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // Runs posy with a store of its own in the test's directory.
    Outcome posy(const std::string& args) {
        const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + POSY_EXE +
                                "' --prefs '" + (dir / "prefs.sqlite3").string() + "' " + args + " >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir / "out.txt");
        r.err = slurp(dir / "err.txt");
        return r;
    }

    fs::path dir;
};

TEST_F(PosyExe, RefusesBadCommandLinesWithOneLineAndExitTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c : {Case{"--frobnicate", "posy: unknown option '--frobnicate'"},
                          Case{"--scene no-such-scene --headless --screenshot x.png", "posy: unknown scene 'no-such-scene'"},
                          Case{"--seed many --headless --screenshot x.png", "posy: --seed needs a whole number"},
                          Case{"--headless", "posy: --headless needs --script or --screenshot"},
                          Case{"--headless --script missing.txt", "posy: cannot read the script missing.txt"}}) {
        const Outcome r = posy(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << c.args << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST_F(PosyExe, AStoreThatCannotBeOpenedStopsTheStartWithExitOne) {
    const std::string cmd = "SDL_VIDEODRIVER=dummy '" + std::string(POSY_EXE) +
                            "' --prefs /proc/no-such-dir/prefs.sqlite3 --headless --screenshot x.png >/dev/null 2>'" +
                            (dir / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = slurp(dir / "err.txt");
    EXPECT_EQ(err.rfind("posy: ", 0), 0u) << err;
    EXPECT_NE(err.find("/proc/no-such-dir"), std::string::npos) << err;
}

TEST_F(PosyExe, HelpAndVersion) {
    Outcome r = posy("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("posy ", 0), 0u) << r.out;
    r = posy("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--script FILE"), std::string::npos);
}

TEST_F(PosyExe, AScriptPlaysHeadlessWithTheLogOnStdout) {
    write("play.txt", "# turn a page of the art sheet\nwait 0.1\ndump\nclick Canvas/Top/Next\nkey Right\ndump\nscreenshot page.png\n");
    const Outcome r = posy("--headless --scene art-sheet --seed 1234 --script play.txt --screenshot last.png");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("random seed 1234\n", 0), 0u) << r.out;
    const size_t first = r.out.find("label Canvas/Top/Title \"art-sheet  ");
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" page 1/", first), std::string::npos);
    EXPECT_NE(r.out.find(" page 3/", first), std::string::npos) << "Next and the Right key turn two pages";
    for (const char* png : {"page.png", "last.png"}) {
        const std::string data = slurp(dir / png);
        ASSERT_GT(data.size(), 8u) << png;
        EXPECT_EQ(data.substr(1, 3), "PNG") << png;
    }
    // Nothing happened between the last command and the end: the two pictures are the same.
    EXPECT_TRUE(slurp(dir / "page.png") == slurp(dir / "last.png"));
}

TEST_F(PosyExe, ABadScriptLineExitsTwoNamingItsLine) {
    write("bad.txt", "wait 0.1\n\nclick Canvas/Top/Next\nwiggle 3\n");
    Outcome r = posy("--headless --scene art-sheet --script bad.txt");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("bad.txt:4: unknown command 'wiggle'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("dump scene"), std::string::npos) << "nothing runs before the script is read whole";

    write("covered.txt", "wait 0.1\nclick Canvas/NoSuchNode\n");
    r = posy("--headless --scene art-sheet --script covered.txt");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("covered.txt:2: click: no node Canvas/NoSuchNode"), std::string::npos) << r.err;
}

TEST_F(PosyExe, TheSameSeedAndScriptReplayToTheSameOutput) {
    write("play.txt", "wait 0.5\nclick Canvas/Top/Next\nwait 0.25\ndump\nscreenshot s.png\n");
    const Outcome a = posy("--headless --scene art-sheet --seed 99 --script play.txt");
    ASSERT_EQ(a.code, 0) << a.err;
    const std::string shotA = slurp(dir / "s.png");
    const Outcome b = posy("--headless --scene art-sheet --seed 99 --script play.txt");
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_TRUE(shotA == slurp(dir / "s.png"));
}

TEST_F(PosyExe, AutoplayClearsALevelOneBoardOfTheGameScene) {
    write("clear.txt", "autoplay 60\nwait 0.5\ndump\n");
    const Outcome r = posy("--headless --seed 7 --scene 02-Demo --script clear.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("createSpriteOrigin 1\n"), std::string::npos) << r.out;
    const size_t win = r.out.find("win game\n");
    ASSERT_NE(win, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("win game\n", win + 1), std::string::npos) << "the level is won once";
    // Every row of the dump after the win is empty.
    const std::string empty = " -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n";
    for (int row = 0; row <= 9; ++row)
        EXPECT_NE(r.out.find("row " + std::to_string(row) + ":" + empty, win), std::string::npos) << row;
    // The record was written through to the store file.
    EXPECT_FALSE(slurp(dir / "prefs.sqlite3").empty());
}

TEST_F(PosyExe, TheAdsFlagChoosesHowAdvertsFill) {
    struct Case {
        const char* mode;
        bool loadedAtOnce;    // the first interstitial, asked for when the scene starts
        bool videoLoaded;     // the first video, asked for 5 s after the start
        const char* failure;  // a failed load's line, or nothing
    };
    const std::string script = write("ads.txt", "wait 0.1\ndump\nwait 9.2\n");
    for (const Case& c : {Case{"never", false, false, "Interstitial Failed to load: no fill: adverts are switched off"},
                          Case{"instant", true, true, nullptr}, Case{"simulated", false, true, nullptr}}) {
        const Outcome r = posy(std::string("--ads=") + c.mode + " --scene 02-Demo --seed 5 --headless --script " + script);
        ASSERT_EQ(r.code, 0) << c.mode << ": " << r.err;
        const size_t dump = r.out.find("dump scene");
        ASSERT_NE(dump, std::string::npos);
        const size_t loaded = r.out.find("On Ad Loaded event received.");
        EXPECT_EQ(loaded < dump, c.loadedAtOnce) << c.mode;
        EXPECT_EQ(r.out.find("Rewarded video loaded", dump) != std::string::npos, c.videoLoaded) << c.mode;
        EXPECT_EQ(r.out.find("Failed to load") != std::string::npos, c.failure != nullptr) << c.mode;
        if (c.failure) {
            EXPECT_NE(r.out.find(c.failure), std::string::npos) << r.out;
        }
    }
}

}  // namespace

#endif  // POSY_EXE

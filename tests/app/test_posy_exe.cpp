// The posy program end to end: exit codes and one-line refusals of flags and script lines, a headless scripted run with its
// log on stderr and its dumps on stdout, a screenshot taken with no display, no display and no art
// met as errors, and an installed copy run away from the build tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PosyRun.h"

#ifdef POSY_EXE

namespace {

namespace fs = std::filesystem;
using posy::testing::Outcome;
using posy::testing::slurp;

// The tiles on the board of a dump's number grid.
int tilesInDump(const std::string& out) {
    // A board line looks like "row 0: 4 -1 7", where -1 is an empty cell; that line adds 2. The
    // numbers of all rows are summed, so a script that dumps twice has both boards counted
    // together.
    int tiles = 0;
    std::istringstream dump(out);
    for (std::string line; std::getline(dump, line);) {
        if (line.rfind("row ", 0) != 0) continue;
        // Reading starts after the colon, which keeps the row's own number out of the count.
        std::istringstream cells(line.substr(line.find(':') + 1));
        for (int n = 0; cells >> n;) tiles += n >= 0;
    }
    return tiles;
}

// The texts of a program that name a place in the build tree, less the names the compiler keeps of
// the build's own unity sources (the sanitizers name each source they instrument for their reports).
std::vector<std::string> pathsIntoTheBuildTree(const std::string& program, const std::string& build) {
    // The program is searched as raw bytes, zero bytes included, so each hit is cut at the next
    // zero byte, where a C string ends. With no zero byte left, the length becomes huge and substr
    // stops at the end of the data.
    std::vector<std::string> found;
    // The search goes on one byte after the last hit, not after its text, so a string that names
    // the build folder twice is reported twice, the second time from the inner place.
    for (size_t at = program.find(build); at != std::string::npos; at = program.find(build, at + 1)) {
        const std::string text = program.substr(at, program.find('\0', at) - at);
        // All the marks must be there together: a unity name under CMakeFiles with the ending
        // ".cxx". A text that merely passes through CMakeFiles still counts as a path into the
        // build tree.
        const bool unitySource = text.find("/CMakeFiles/") != std::string::npos && text.find("/Unity/unity_") != std::string::npos &&
                                 text.size() > 4 && text.compare(text.size() - 4, 4, ".cxx") == 0;
        if (!unitySource) found.push_back(text);
    }
    return found;
}

class PosyExe : public posy::testing::PosyRun {
protected:
    // The first level's board of seed 7, as the build tree's game draws it.
    std::string referenceShot() {
        // A store file of its own keeps this run apart from the progress that other runs in the
        // same test write, so the picture depends on the seed and not on the order of the runs.
        const Outcome r = posy("--headless --scene 02-Demo --seed 7 --prefs ref.sqlite3 --screenshot ref.png");
        // An ASSERT would not compile here, as it returns without a value from a function that has
        // to give a string. After a failure the caller still goes on with whatever was read.
        EXPECT_EQ(r.code, 0) << r.err;
        return slurp(dir / "ref.png");
    }
};

// A command line or script that the program refuses: how it is run, and the start of the one line
// "posy: ..." that says why. Refusals of the command line and of a script's lines come before anything
// starts: their line is all of standard error. A script line that fails as it runs comes after the log.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // Goes through a shell: the case with control bytes relies on "$(printf ...)" being expanded
    // there. Anything the shell treats specially needs quotes.
    std::string args;
    std::string script;  // written to play.txt when not empty
    // The text that follows "posy: ". It is matched as a prefix, so the program's line may go on
    // after it.
    std::string says;
    // True asks for a standard error of exactly one line. False is for failures that show only
    // once the game runs, such as a missing node or a full disk, where log lines may come first.
    bool beforeStart = true;
    bool asOtherUser = false;  // needs permissions that bind
    // A script of this many empty lines, made when the case runs: a text of 16 MiB in the table would
    // be copied at every start of the test program, whichever case it runs.
    size_t emptyLines = 0;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// PosyExe already brings the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring that base in a second time.
class RefusedRun : public PosyExe, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedRun, SaysWhyInOneLineNamingTheFlagOrTheLineAndExitsTwo) {
    const Refusal& c = GetParam();
    if (!c.script.empty()) write("play.txt", c.script);
    // Comes after the plain script write and uses the same name, so a case sets either script or
    // emptyLines, not both.
    if (c.emptyLines > 0) write("play.txt", std::string(c.emptyLines, '\n'));
    // The folder and the unreadable file are made for each case, whether or not it names them, so
    // the table needs no setup of its own.
    fs::create_directories(dir / "folder");
    // Its content is a valid script, so once the permission bits are taken away the refusal can
    // come only from reading it. Root reads such a file all the same, hence the case's
    // asOtherUser.
    write("unreadable.txt", "dump\n");
    ::chmod((dir / "unreadable.txt").c_str(), 0);
    const Outcome r = run(POSY_EXE, c.args, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", c.asOtherUser, 60);
    // Code 2 stands for a refused flag or script. The tests below expect 1 when the display or the
    // art cannot be found.
    EXPECT_EQ(r.code, 2) << r.err;
    const std::vector<std::string> said = r.errLines("posy: ");
    ASSERT_EQ(said.size(), 1u) << r.err;
    EXPECT_EQ(said[0].rfind("posy: " + c.says, 0), 0u) << said[0];
    if (c.beforeStart) {
        EXPECT_EQ(r.err, said[0] + "\n") << "nothing started";
    }
    EXPECT_EQ(r.out, "");
    // Bytes from the command line or a script must reach the terminal only in escaped form.
    // Besides line breaks just 0x20 to 0x7e may appear, so a raw 0x1b, which could start a
    // terminal control sequence, fails the case.
    for (const char ch : r.err)
        EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << "a raw byte " << int(static_cast<unsigned char>(ch)) << " in " << r.err;
    // Many of the cases ask for x.png as well, and a refused run must not leave a picture behind.
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRun,
    ::testing::Values(
        Refusal{"UnknownFlag", "--frobnicate", "", "unknown option '--frobnicate'"},
        Refusal{"UnexpectedArgument", "--headless extra --screenshot x.png", "", "unexpected argument 'extra'"},
        Refusal{"FlagWithoutItsValue", "--headless --screenshot x.png --scene", "", "--scene needs a value"},
        Refusal{"UnknownAdverts", "--ads=maybe --headless --screenshot x.png", "", "--ads must be simulated, never or instant"},
        Refusal{"UnknownScene", "--scene no-such-scene --headless --screenshot x.png", "", "unknown scene 'no-such-scene'"},
        Refusal{"SceneWithControlBytes", "--scene \"$(printf 'a\\033[2Jb')\" --headless --screenshot x.png", "",
                "unknown scene 'a\\x1b[2Jb'"},
        Refusal{"SeedNotANumber", "--seed many --headless --screenshot x.png", "", "--seed needs a whole number"},
        Refusal{"SeedNegative", "--seed -1 --headless --screenshot x.png", "", "--seed needs a whole number"},
        Refusal{"SeedTooBig", "--seed 18446744073709551616 --headless --screenshot x.png", "", "--seed needs a whole number"},
        Refusal{"HeadlessAlone", "--headless", "", "--headless needs --script, --monkey or --screenshot"},
        Refusal{"ScriptMissing", "--headless --script missing.txt", "",
                "--script missing.txt: cannot be read (No such file or directory)"},
        Refusal{"ScriptIsAFolder", "--headless --script folder", "", "--script folder: is a folder, not a script"},
        Refusal{"ScriptIsADevice", "--headless --script /dev/zero", "", "--script /dev/zero: is not a file"},
        Refusal{"ScriptTooLong", "--headless --script play.txt", "", "--script play.txt: is longer than 16 MiB", true, false,
                (16 << 20) + 1},
        Refusal{"ScriptUnreadable", "--headless --script unreadable.txt", "",
                "--script unreadable.txt: cannot be read (Permission denied)", true, true},
        Refusal{"UnknownCommand", "--headless --scene 02-Demo --script play.txt", "wait 0.1\n\ndump\nwiggle 3\n",
                "play.txt:4: unknown command 'wiggle'"},
        Refusal{"BinaryGarbage", "--headless --scene 02-Demo --script play.txt", "\x7f" "ELF\x02\x01\x01\x9b[31m\xff\n",
                "play.txt:1: unknown command '\\x7fELF\\x02\\x01\\x01\\x9b[31m\\xff'"},
        Refusal{"UnknownKey", "--headless --scene 02-Demo --script play.txt", "key A\nkey NOPE\n",
                "play.txt:2: key: no key is called 'NOPE'"},
        Refusal{"NegativeWait", "--headless --scene 02-Demo --script play.txt", "wait -1\n",
                "play.txt:1: wait needs seconds from 0 to 3600, not '-1'"},
        Refusal{"HugeWait", "--headless --scene 02-Demo --script play.txt", "wait 1e12\n",
                "play.txt:1: wait needs seconds from 0 to 3600, not '1e12'"},
        Refusal{"TapOffTheCanvas", "--headless --scene 02-Demo --script play.txt", "tap 2000 10\n",
                "play.txt:1: tap 2000 10: off the 1920 x 1080 canvas"},
        Refusal{"MissingNode", "--headless --scene 02-Demo --script play.txt", "wait 0.1\nclick Canvas/NoSuchNode\n",
                "play.txt:2: click: no node Canvas/NoSuchNode in the scene", false},
        Refusal{"CellOffTheBoard", "--headless --scene 02-Demo --script play.txt", "wait 1\ntapcell 10 3\n",
                "play.txt:2: tapcell 10 3: no such cell on a board of 10 rows and 17 columns", false},
        Refusal{"ScreenshotLineUnwritable", "--headless --scene 02-Demo --script play.txt", "screenshot nodir/x.png\n",
                "play.txt:1: screenshot nodir/x.png: cannot be written (No such file or directory)", false},
        Refusal{"ScreenshotFlagUnwritable", "--headless --scene 02-Demo --screenshot nodir/x.png", "",
                "--screenshot nodir/x.png: cannot be written (folder nodir: No such file or directory)"},
        Refusal{"ScreenshotFlagIsAFolder", "--headless --scene 02-Demo --screenshot folder", "",
                "--screenshot folder: cannot be written (it is a folder)"},
        Refusal{"ScreenshotFlagOnAFullDisk", "--headless --scene 02-Demo --screenshot /dev/full", "",
                "--screenshot /dev/full: cannot be written (No space left on device)", false},
        Refusal{"RecordUnwritable", "--scene 02-Demo --record nodir/r.txt", "",
                "--record nodir/r.txt: cannot be written (folder nodir: No such file or directory)"},
        Refusal{"PrefsIsAFolder", "--headless --scene 02-Demo --prefs folder --screenshot x.png", "",
                "--prefs folder: is a folder; name the file to keep the progress in"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three bytes of the mark would otherwise stick to "wait", and each carriage return to the
// word before it, giving unknown commands and keys. "Left Shift" also shows that a key's name may
// hold a space.
TEST_F(PosyExe, AScriptWithAByteOrderMarkAndWindowsLineEndsPlays) {
    write("play.txt", "\xef\xbb\xbfwait 0.1\r\nkey space\r\nkey Left Shift\r\ndump\r\n");
    const Outcome r = posy("--headless --scene 02-Demo --seed 3 --script play.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("dump scene \"02-Demo\"", 0), 0u) << r.out;
}

TEST_F(PosyExe, HelpAndVersion) {
    Outcome r = posy("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("posy ", 0), 0u) << r.out;
    r = posy("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--script FILE"), std::string::npos);
}

TEST_F(PosyExe, AScriptPlaysHeadlessWithTheLogOnStderrAndTheDumpOnStdout) {
    write("play.txt", "# turn a page of the art sheet\nwait 0.1\ndump\nclick Canvas/Top/Next\nkey Right\ndump\nscreenshot page.png\n");
    const Outcome r = posy("--headless --scene art-sheet --seed 1234 --script play.txt --screenshot last.png");
    ASSERT_EQ(r.code, 0) << r.err;
    // The seed has to be the very first line of the log.
    EXPECT_EQ(r.err.rfind("random seed 1234\n", 0), 0u) << r.err;
    // Standard output holds the two dumps and nothing else; the log holds none of them.
    EXPECT_EQ(r.out.rfind("dump scene \"art-sheet\" frame ", 0), 0u) << r.out;
    // "end dump\n" is 9 characters long, so a last match that begins 9 before the end means
    // nothing was printed after the dump.
    EXPECT_EQ(r.out.size() - r.out.rfind("end dump\n"), 9u) << r.out;
    EXPECT_EQ(r.err.find("dump scene"), std::string::npos) << r.err;
    // Both page searches start from the first title. Page 1 comes from the dump before the click;
    // page 3 can only come from the second dump, after the click and the key have each turned one
    // page.
    const size_t first = r.out.find("label Canvas/Top/Title \"art-sheet  ");
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" page 1/", first), std::string::npos);
    EXPECT_NE(r.out.find(" page 3/", first), std::string::npos) << "Next and the Right key turn two pages";
    for (const char* png : {"page.png", "last.png"}) {
        const std::string data = slurp(dir / png);
        ASSERT_GT(data.size(), 8u) << png;
        // A PNG file begins with the byte 0x89 and then these three letters, hence the offset of
        // 1. The size check above keeps substr within the data.
        EXPECT_EQ(data.substr(1, 3), "PNG") << png;
    }
    // Nothing happened between the last command and the end: the two pictures are the same.
    EXPECT_TRUE(slurp(dir / "page.png") == slurp(dir / "last.png"));
}

TEST_F(PosyExe, TheSameSeedAndScriptReplayToTheSameOutput) {
    write("play.txt", "wait 0.5\nclick Canvas/Top/Next\nwait 0.25\ndump\nscreenshot s.png\n");
    const Outcome a = posy("--headless --scene art-sheet --seed 99 --script play.txt");
    ASSERT_EQ(a.code, 0) << a.err;
    // Read before the second run, which writes its picture to the same s.png; read later, the
    // comparison would set the file against itself.
    const std::string shotA = slurp(dir / "s.png");
    const Outcome b = posy("--headless --scene art-sheet --seed 99 --script play.txt");
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    // Compared with == inside EXPECT_TRUE, a mismatch does not print two whole pictures as raw
    // bytes.
    EXPECT_TRUE(shotA == slurp(dir / "s.png"));
}

TEST_F(PosyExe, AutoplayClearsALevelOneBoardOfTheGameScene) {
    // A move takes two tiles, so 60 moves are just enough for a board of 120.
    write("clear.txt", "autoplay 60\nwait 0.5\ndump\n");
    const Outcome r = posy("--headless --seed 7 --scene 02-Demo --script clear.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("createSpriteOrigin 1\n"), std::string::npos) << r.err;
    const size_t win = r.err.find("win game\n");
    ASSERT_NE(win, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("win game\n", win + 1), std::string::npos) << "the level is won once";
    // Every row of the dump, taken after the win, is empty.
    const std::string empty = " -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n";
    // The pattern runs from the row's name to its line break and holds 17 times -1, one for each
    // column, so a single tile left anywhere on the 10 rows fails it.
    for (int row = 0; row <= 9; ++row)
        EXPECT_NE(r.out.find("row " + std::to_string(row) + ":" + empty), std::string::npos) << row;
    // The record was written through to the store file.
    EXPECT_FALSE(slurp(dir / "prefs.sqlite3").empty());
}

TEST_F(PosyExe, AutoplayStopsAtALevelEndedWithTilesLeft) {
    struct Case {
        const char* what;
        const char* scene;
        const char* script;
        int seed;
    };
    // Each script asks for moves that the level no longer needs. Key A wins at once with the board
    // still full, and the two cases that use it try autoplay both before and after the level-end
    // panel appears.
    for (const Case& c : {Case{"an extra level won through its quests", "03-Extra", "autoplay 200\ndump\n", 11},
                          Case{"a level won by key A, its water still flowing", "02-Demo", "key A\nautoplay 5\ndump\n", 7},
                          Case{"a level won by key A, on its level-end panel", "02-Demo", "key A\nwait 6\nautoplay 5\ndump\n", 7}}) {
        // The runs name no store file and so share prefs.sqlite3. Without this, the win of one
        // case would be saved progress for the next.
        fs::remove(dir / "prefs.sqlite3");
        write("end.txt", c.script);
        const Outcome r = posy("--headless --seed " + std::to_string(c.seed) + " --scene " + c.scene + " --script end.txt");
        ASSERT_EQ(r.code, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find("autoplay move"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.out.find("panel Canvas/"), std::string::npos) << c.what << ": " << r.out;
        const int tiles = tilesInDump(r.out);
        EXPECT_GT(tiles, 0) << c.what << ": the level ended with tiles left";
        // The count is exact only for this scene, whose board is dealt with 120 tiles; the extra
        // level just has to have some left.
        if (std::string(c.scene) == "02-Demo") {
            EXPECT_EQ(tiles, 120) << c.what << ": no move after the win";
        }
    }
}

TEST_F(PosyExe, AutoplayFinishesOrDropsTheTileThePlayerLeftSelected) {
    // The tap at the canvas's centre selects a tile of the dealt board.
    write("selected.txt", "wait 1\ntap 960 540\nautoplay 2\ndump\n");
    const Outcome r = posy("--headless --seed 7 --scene 02-Demo --script selected.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    // Two moves made: 116 of the 120 tiles are left.
    const int tiles = tilesInDump(r.out);
    // A move takes two tiles, so 120 - 2 * 2 = 116. A selection left hanging by the tap must
    // neither block a move nor cost an extra tile.
    EXPECT_EQ(tiles, 116) << r.out;
}

TEST_F(PosyExe, WithoutADisplayItSaysSoAndExitsOne) {
    // The -u words take the variables out of the environment, so neither an X11 nor a Wayland
    // display nor a chosen SDL video driver reaches the program, even when the tests run on a
    // desktop.
    const Outcome r = run(POSY_EXE, "--scene 02-Demo", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("posy: no display was found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(PosyExe, MissingArtIsAnErrorUnlessPlainShapesAreAllowed) {
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "alone");
    // Only the program is copied, with no assets folder near it, so a search that starts from its
    // own place finds nothing.
    fs::copy_file(POSY_EXE, dir / "alone" / "posy");
    struct Case {
        const char* what;
        std::string exe, env;
    };
    for (const Case& c : {Case{"an empty POSY_ASSETS", POSY_EXE, "POSY_ASSETS='" + (dir / "empty").string() + "'"},
                          Case{"the program copied away from its build", (dir / "alone" / "posy").string(), ""}}) {
        const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + c.env;
        Outcome r = run(c.exe, "--headless --scene 02-Demo --screenshot shot.png", env);
        EXPECT_EQ(r.code, 1) << c.what << ": " << r.err;
        // The match is at position 0: the complaint comes before any log line, and the next check
        // wants it to name the variable that can put things right.
        EXPECT_EQ(r.err.rfind("posy: cannot find the game's art", 0), 0u) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("POSY_ASSETS"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.what << ": " << r.out;
        EXPECT_FALSE(fs::exists(dir / "shot.png")) << c.what;

        // The same run with one more flag must succeed, yet still say in the log that plain shapes
        // are in use.
        r = run(c.exe, "--headless --scene 02-Demo --screenshot shot.png --allow-plain-shapes", env);
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("plain shapes"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(fs::exists(dir / "shot.png")) << c.what;
        // The next case first checks that no shot.png exists, and this one would make it fail.
        fs::remove(dir / "shot.png");
    }
}

TEST_F(PosyExe, ABuildTreeCopiedElsewhereFindsItsArt) {
    const std::string reference = referenceShot();
    const fs::path copy = dir / "moved-build";
    // The copy repeats the layout that leads to the art: the program in src/app, and assets beside
    // src.
    fs::create_directories(copy / "src" / "app");
    fs::copy_file(POSY_EXE, copy / "src" / "app" / "posy");
    // Without options fs::copy takes the files directly in the folder and does not go down into
    // subfolders; art kept deeper would need copy_options::recursive.
    fs::copy(fs::path(POSY_BUILD_DIR) / "assets", copy / "assets");
    const Outcome r = run((copy / "src" / "app" / "posy").string(), "--headless --scene 02-Demo --seed 7 --prefs moved.sqlite3 --screenshot moved.png");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(slurp(dir / "moved.png") == reference);
}

TEST_F(PosyExe, AnInstalledCopyRunsAwayFromTheBuildTree) {
    const fs::path prefix = dir / "prefix";
    // Each path stands in single quotes because the whole line goes to a shell. The output is kept
    // in install.txt, which the check below prints if the install fails.
    const std::string install = "'" + std::string(POSY_CMAKE) + "' --install '" + POSY_BUILD_DIR + "' --prefix '" +
                                prefix.string() + "' --strip >'" + (dir / "install.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << slurp(dir / "install.txt");
    for (const char* file : {"bin/posy", "share/posy/sprites.index", "share/posy/posy.png", "share/applications/posy.desktop",
                             "share/icons/hicolor/256x256/apps/posy.png"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const std::string desktop = slurp(prefix / "share/applications/posy.desktop");
    // The line breaks on both sides make this a match of the whole line, so an entry with a path,
    // or a longer key that ends in Exec, does not count.
    EXPECT_NE(desktop.find("\nExec=posy\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=posy\n"), std::string::npos) << desktop;
    const std::string exe = slurp(prefix / "bin/posy");
    // An empty or missing program would contain no paths at all and let the next check pass for
    // nothing.
    ASSERT_FALSE(exe.empty());
    const std::vector<std::string> paths = pathsIntoTheBuildTree(exe, POSY_BUILD_DIR);
    // The message is built only when the check fails, and then the list has a first entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(paths.empty()) << "no path into the build tree is built into the game: " << paths.front();

    // The installed game draws the same flowers as the build tree's, not the plain shapes.
    const std::string reference = referenceShot();
    const Outcome r = run((prefix / "bin/posy").string(), "--headless --scene 02-Demo --seed 7 --prefs installed.sqlite3 --screenshot installed.png");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("plain shapes"), std::string::npos) << r.err;
    EXPECT_TRUE(slurp(dir / "installed.png") == reference);
    // The counterpart of the check above: with POSY_ASSETS pointing nowhere the same board is
    // drawn in plain shapes. If that picture equalled the reference too, the match of the
    // installed copy would prove nothing.
    const Outcome plain = run((prefix / "bin/posy").string(),
                              "--headless --scene 02-Demo --seed 7 --prefs plain.sqlite3 --screenshot plain.png --allow-plain-shapes",
                              "POSY_ASSETS=/nonexistent SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_FALSE(slurp(dir / "plain.png") == reference);
}

TEST_F(PosyExe, TheSampleScriptsPlayToTheEnd) {
    int samples = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(POSY_SOURCE_DIR) / "scripts" / "samples")) {
        if (e.path().extension() != ".txt") continue;
        ++samples;
        // Each sample says how it is played, on a line "# run: posy ARGS --script ..." (or "# replay:"
        // as a recording writes it).
        const std::string text = slurp(e.path());
        // The "# run:" line is preferred, and the "# replay:" line is looked for only when there
        // is none.
        size_t at = text.find("# run: posy ");
        if (at == std::string::npos) at = text.find("# replay: posy ");
        ASSERT_NE(at, std::string::npos) << e.path();
        // Moves past "posy ", 5 characters, so the arguments run from there to " --script". From
        // "# run: posy --scene 02-Demo --seed 7 --script f.txt" this keeps "--scene 02-Demo --seed
        // 7".
        at = text.find("posy ", at) + 5;
        const size_t end = text.find(" --script", at);
        ASSERT_NE(end, std::string::npos) << e.path();
        const std::string args = text.substr(at, end - at);
        // The store file is named after the sample, so no sample starts from the progress another
        // one saved. The script's path is quoted for the shell, while the arguments are left bare
        // so that they split into words.
        const Outcome r = posy("--headless " + args + " --prefs " + e.path().stem().string() + ".sqlite3 --script '" +
                               e.path().string() + "'");
        EXPECT_EQ(r.code, 0) << e.path() << ": " << r.err;
    }
    // With an empty folder the loop would check nothing and the test would still pass.
    EXPECT_GE(samples, 2);
}

TEST_F(PosyExe, TheRecordedSampleEndsOnTheBoardOfTheSameTapsByCell) {
    const fs::path samples = fs::path(POSY_SOURCE_DIR) / "scripts" / "samples";
    // Only the board's lines are kept: the head of a dump carries a frame number, which may differ
    // between two ways of playing the same taps.
    auto rows = [](const std::string& out) {
        std::string r;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("row ", 0) == 0) r += line + "\n";
        return r;
    };
    const Outcome byCell = posy("--headless --scene 02-Demo --seed 7 --prefs a.sqlite3 --script '" +
                                (samples / "tapcell-pairs.txt").string() + "'");
    ASSERT_EQ(byCell.code, 0) << byCell.err;
    // The recording gets a dump added so that there is a board to compare. It has to end with a
    // line break, or "dump" would join its last line.
    write("replay.txt", slurp(samples / "recorded-session.txt") + "dump\n");
    const Outcome byHand = posy("--headless --scene 02-Demo --seed 7 --prefs b.sqlite3 --script replay.txt");
    ASSERT_EQ(byHand.code, 0) << byHand.err;
    // Two outputs without any rows would be equal as well, so the rows must first be there.
    ASSERT_FALSE(rows(byCell.out).empty()) << byCell.out;
    EXPECT_EQ(rows(byHand.out), rows(byCell.out));
}

TEST_F(PosyExe, TheAdsFlagChoosesHowAdvertsFill) {
    struct Case {
        const char* mode;
        bool loadedAtOnce;    // the first interstitial, asked for when the scene starts
        bool videoLoaded;     // the first video, asked for 5 s after the start
        const char* failure;  // a failed load's line, or nothing
    };
    // The first video is asked for at 5 s, which leaves the simulated adverts 4.2 s to fill it
    // before the script ends.
    const std::string script = write("ads.txt", "wait 9.2\n");
    for (const Case& c : {Case{"never", false, false, "Interstitial Failed to load: no fill: adverts are switched off"},
                          Case{"instant", true, true, nullptr}, Case{"simulated", false, true, nullptr}}) {
        const Outcome r = posy(std::string("--ads=") + c.mode + " --scene 02-Demo --seed 5 --headless --script " + script);
        ASSERT_EQ(r.code, 0) << c.mode << ": " << r.err;
        // The deal's line comes two frames after the start.
        const size_t dealt = r.err.find("lst_rc.len = 120");
        ASSERT_NE(dealt, std::string::npos) << r.err;
        const size_t loaded = r.err.find("On Ad Loaded event received.");
        // A missing line gives npos, the largest size_t, which is not less than dealt. So "never",
        // where nothing loads, and "simulated", where the load may come after the deal, both count
        // as not loaded at once.
        EXPECT_EQ(loaded < dealt, c.loadedAtOnce) << c.mode;
        EXPECT_EQ(r.err.find("Rewarded video loaded") != std::string::npos, c.videoLoaded) << c.mode;
        // A null failure means that no load may fail at all; otherwise the exact line is looked
        // for below.
        EXPECT_EQ(r.err.find("Failed to load") != std::string::npos, c.failure != nullptr) << c.mode;
        if (c.failure) {
            EXPECT_NE(r.err.find(c.failure), std::string::npos) << r.err;
        }
    }
}

}  // namespace

#endif  // POSY_EXE

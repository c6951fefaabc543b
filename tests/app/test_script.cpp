// Scripted play: parsing, the commands against real scenes, refusals of taps no player could make,
// the toy board's tapcell and autoplay, and a recorded session replayed to the same dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestScenes.h"
#include "app/Dump.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace posy::app {
namespace {

using posy::testing::ToyBoard;

// Script text becomes a Script of commands, each with its line number, and a ScriptRunner plays
// that on an Engine through a ScriptHost, ending in an exit code and an error text. The parse
// tests stop at the Script; the ScriptRun tests go on through CountingHost, which counts steps and
// keeps what is printed. Recorder works the other way, from input to script lines, and the last
// tests close the loop by comparing dumps. A scene has to be registered and loaded before its
// script runs. Time is counted in steps, 60 to the second, so many checks are exact step counts.
struct ParseRefusal {
    const char* text;
    int line;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseRefusal. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ParseRefusal& c, std::ostream* os) { *os << c.text; }

class ScriptParseRefusal : public ::testing::TestWithParam<ParseRefusal> {};

// The message has to begin with file, line and a colon; what follows is matched only as a
// substring, so a case may give just the part of the wording it cares about.
TEST_P(ScriptParseRefusal, NamesTheFileAndLine) {
    Script s;
    std::string err;
    EXPECT_FALSE(parseScript(GetParam().text, "play.txt", s, err));
    const std::string where = "play.txt:" + std::to_string(GetParam().line) + ": ";
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(err.rfind(where, 0), 0u) << err;
    EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParseRefusal,
    ::testing::Values(ParseRefusal{"jump 3", 1, "unknown command 'jump'"},
                      ParseRefusal{"wait 1\n# fine\n\nwait", 4, "expected 'wait SECONDS'"},
                      ParseRefusal{"wait -1", 1, "wait needs seconds"}, ParseRefusal{"wait soon", 1, "wait needs seconds"},
                      ParseRefusal{"wait nan", 1, "wait needs seconds"}, ParseRefusal{"dump\ntap 1", 2, "expected 'tap X Y'"},
                      ParseRefusal{"tap 1 y", 1, "tap needs two numbers"}, ParseRefusal{"tapcell 1 2.5", 1, "two whole numbers"},
                      ParseRefusal{"autoplay 0", 1, "autoplay needs a count"}, ParseRefusal{"key", 1, "expected 'key NAME'"},
                      ParseRefusal{"click", 1, "expected 'click NODE_PATH'"}, ParseRefusal{"dump now", 1, "expected 'dump'"},
                      ParseRefusal{"quit 0", 1, "expected 'quit'"}, ParseRefusal{"screenshot   # no file", 1, "expected 'screenshot FILE'"},
                      ParseRefusal{"tap 1921 10", 1, "tap 1921 10: off the 1920 x 1080 canvas"},
                      ParseRefusal{"dump\ntap 5 -0.5", 2, "tap 5 -0.5: off the 1920 x 1080 canvas"},
                      ParseRefusal{"wait 3600.01", 1, "wait needs seconds from 0 to 3600, not '3600.01'"},
                      ParseRefusal{"wait 1e9", 1, "wait needs seconds from 0 to 3600"},
                      ParseRefusal{"key NOPE", 1, "key: no key is called 'NOPE'"},
                      ParseRefusal{"key A B", 1, "key: no key is called 'A B'"},
                      ParseRefusal{"\x7f\x45LF\x01\x02\xff\xfe rest", 1, "unknown command '\\x7fELF\\x01\\x02\\xff\\xfe'"},
                      ParseRefusal{"dump\n\xef\xbb\xbfwait 1", 2, "unknown command '\\xef\\xbb\\xbfwait'"},
                      ParseRefusal{"click\tCanvas\nwait 1\nw\xc3\xa4it 2", 3, "unknown command 'w\xc3\xa4it'"},
                      ParseRefusal{"screen 1170", 1, "expected 'screen WIDTH HEIGHT'"},
                      ParseRefusal{"screen 10 2532", 1, "screen needs a width and a height from 16 to 8192"},
                      ParseRefusal{"screen 1170 tall", 1, "screen needs a width and a height"},
                      ParseRefusal{"uptap 1 y", 1, "uptap needs two numbers"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ScriptParse, ReadsEveryCommandWithItsLine) {
    Script s;
    std::string err;
    ASSERT_TRUE(parseScript("# a replay\nwait 0.5\nclick Canvas/Top Bar/Next  # spaces in names\n\ntap 10 20.5\n"
                            "tapcell 3 4\nautoplay 2\nkey A\nscreenshot shots/one.png\ndump\nquit\n",
                            "s", s, err))
        << err;
    // An ASSERT, since the checks below index the list up to 8 and would read past its end if it
    // were shorter.
    ASSERT_EQ(s.commands.size(), 9u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(s.commands[0].kind, K::Wait);
    // Waits are stored as steps, not seconds: 0.5 s at 60 steps a second is 30.
    EXPECT_EQ(s.commands[0].frames, 30);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].kind, K::Click);
    EXPECT_EQ(s.commands[1].text, "Canvas/Top Bar/Next");
    EXPECT_EQ(s.commands[2].kind, K::Tap);
    EXPECT_EQ(s.commands[2].point, (Vec2{10.f, 20.5f}));
    EXPECT_EQ(s.commands[2].line, 5);
    EXPECT_EQ(s.commands[3].kind, K::TapCell);
    EXPECT_EQ(s.commands[3].row, 3);
    EXPECT_EQ(s.commands[3].col, 4);
    EXPECT_EQ(s.commands[4].count, 2);
    EXPECT_EQ(s.commands[5].text, "A");
    EXPECT_EQ(s.commands[6].text, "shots/one.png");
    EXPECT_EQ(s.commands[7].kind, K::Dump);
    EXPECT_EQ(s.commands[8].kind, K::Quit);
}

TEST(ScriptParse, ALineOfAnyBlanksIsSkipped) {
    // A vertical tab or a form feed alone on a line once made a line of no words.
    Script s;
    std::string err;
    ASSERT_TRUE(parseScript("\v\n\f\n \v\t\f \ndump\n\vquit\f\n", "s", s, err)) << err;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::Dump);
    EXPECT_EQ(s.commands[0].line, 4);
    EXPECT_EQ(s.commands[1].kind, ScriptCommand::Kind::Quit);
}

TEST(ScriptParse, AByteOrderMarkAtTheStartIsSkipped) {
    Script s;
    std::string err;
    // With Windows line ends the carriage return must go as well, or the key's name would be "a\r"
    // and match no key.
    ASSERT_TRUE(parseScript("\xef\xbb\xbfwait 1\r\nkey a\r\n", "s", s, err)) << err;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].frames, 60);
    EXPECT_EQ(s.commands[1].text, "A") << "a letter in either case is the engine's upper-case name";
}

TEST(ScriptParse, KeysAreTheOnesTheLookupKnowsUnderTheEnginesNames) {
    // Stands for the window's names: "Left Shift" has a space; any case is taken.
    const KeyNameLookup lookup = [](const std::string& n) -> std::string {
        if (n == "Left Shift" || n == "left shift") return "Left Shift";
        if (n == "Space" || n == "space") return "Space";
        return letterOrDigitKey(n);
    };
    Script s;
    std::string err;
    ASSERT_TRUE(parseScript("key left shift\nkey space\nkey 7\nkey q\n", "s", s, err, lookup)) << err;
    std::vector<std::string> names;
    for (const ScriptCommand& c : s.commands) names.push_back(c.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Left Shift", "Space", "7", "Q"}));
    EXPECT_FALSE(parseScript("key Spacebar\n", "s", s, err, lookup));
    EXPECT_EQ(err, "s:1: key: no key is called 'Spacebar'");
    // The same parser called without a lookup: Space, accepted a moment ago, is now unknown.
    EXPECT_FALSE(parseScript("key Space\n", "s", s, err)) << "without the window's names only letters and digits";
}

// The count is seconds times 60, rounded to the nearest step: 0.024 s is 1.44 steps and becomes 1,
// 0.026 s is 1.56 and becomes 2. Recorder relies on this rounding, since it writes steps as
// decimal seconds that are seldom exact.
TEST(ScriptParse, WaitsRoundToWholeSteps) {
    for (const auto& [text, frames] : std::vector<std::pair<std::string, int>>{
             {"wait 0", 0}, {"wait 1", 60}, {"wait 0.0167", 1}, {"wait 0.024", 1}, {"wait 0.026", 2}, {"wait 2.5", 150}}) {
        Script s;
        std::string err;
        ASSERT_TRUE(parseScript(text, "s", s, err)) << err;
        EXPECT_EQ(s.commands[0].frames, frames) << text;
    }
}

// A host with no window. Steps go straight to the engine and are counted, screenshots are kept as
// paths with no file written, and printed lines are caught for the tests to search. It only refers
// to the engine, which must outlive it. Its counts and lines add up over all the scripts run on
// the same host.
class CountingHost : public ScriptHost {
public:
    explicit CountingHost(Engine& e) : engine(e) {}
    Engine& engine;
    int steps = 0;
    int stopAfter = -1;  // like a window closed after that many steps
    std::vector<std::string> shots;
    CaptureSink printed;  // what the commands printed
    bool step(float dt) override {
        // A negative stopAfter means no limit. With 10, ten steps reach the engine and the
        // eleventh call returns false without stepping or counting.
        if (stopAfter >= 0 && steps >= stopAfter) return false;
        ++steps;
        engine.step(dt);
        return true;
    }
    bool screenshot(const std::string& path, std::string& error) override {
        // The path itself picks the failure, so a script can provoke a screenshot error without
        // touching the disk.
        if (path.find("unwritable") != std::string::npos) {
            error = "cannot write " + path;
            return false;
        }
        shots.push_back(path);
        return true;
    }
    void print(const std::string& line) override { printed.write(line); }
};

// Each test gets a new engine with both scenes registered but none loaded, so it calls loadNow
// before play. Scripts played in one test share the engine and the host: the scene stays as the
// last script left it, and steps and output keep growing.
class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        engine->registerScene("buttons", posy::testing::buildButtons);
        engine->registerScene("board", posy::testing::buildBoard);
        host = std::make_unique<CountingHost>(*engine);
    }
    void TearDown() override {
        // The host holds a reference to the engine, so it goes first.
        host.reset();
        engine.reset();
    }
    // Runs the text; returns the exit code.
    int play(const std::string& text) {
        Script s;
        std::string err;
        // Only an EXPECT, because ASSERT cannot be used in a function that returns a value. The
        // scripts given to play must therefore parse; refusals meant for it are the ones that come
        // up while running. No key lookup is passed, so key takes just letters and digits here.
        EXPECT_TRUE(parseScript(text, "t.txt", s, err)) << err;
        ScriptRunner runner(*engine, *host);
        const int code = runner.run(s);
        // Copied out because the runner ends with this call, while the tests read the message
        // afterwards.
        error = runner.error();
        return code;
    }
    // The path must name a node that exists and carries a Label, as the result is used at once.
    std::string labelText(const std::string& path) { return engine->scene()->find(path)->get<Label>()->text; }
    // Looked up anew on each call, since loading a scene again builds another board; a pointer
    // kept from before the load would belong to the old scene.
    ToyBoard* board() { return engine->scene()->find("Canvas/Board")->get<ToyBoard>(); }
    const CaptureSink& out() const { return host->printed; }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<CountingHost> host;
    std::string error;
    ScopedCapture log;
};

TEST_F(ScriptRun, AClickChangesWhatDumpShows) {
    engine->loadNow("buttons");
    // The second click names the caption inside Plus and still counts as a click on Plus, so the
    // label goes from 0 to 2. Dumping takes no step, which is why the frames shown are 0 and 2.
    EXPECT_EQ(play("dump\nclick Canvas/Plus\nclick Canvas/Plus/Caption\ndump\n"), 0) << error;
    const auto first = std::find(out().lines.begin(), out().lines.end(), "label Canvas/Count \"0\"");
    const auto second = std::find(out().lines.begin(), out().lines.end(), "label Canvas/Count \"2\"");
    ASSERT_NE(first, out().lines.end());
    ASSERT_NE(second, out().lines.end());
    // Both are positions in the same list of lines, so this checks that the 0 was printed before
    // the 2.
    EXPECT_LT(first, second);
    EXPECT_TRUE(out().contains("dump scene \"buttons\" frame 0"));
    EXPECT_TRUE(out().contains("dump scene \"buttons\" frame 2"));  // one step per click
    EXPECT_TRUE(out().contains("panel Canvas/CoverPanel"));
    EXPECT_EQ(out().count("end dump"), 2u);
}

struct Refused {
    const char* script;
    int line;
    const char* says;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.script; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ScriptRefusesTaps : public ScriptRun, public ::testing::WithParamInterface<Refused> {};

TEST_P(ScriptRefusesTaps, StopsWithExitTwoNamingTheLine) {
    engine->loadNow("buttons");
    EXPECT_EQ(play(GetParam().script), kScriptErrorExit);
    EXPECT_EQ(error.rfind("t.txt:" + std::to_string(GetParam().line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    // Nothing under the refused tap was clicked.
    EXPECT_EQ(labelText("Canvas/Count"), "0");
}

// These scripts all parse and are refused only when run, because the answer depends on the loaded
// scene or on the host. Where a harmless command comes first, the line expected is 2, which shows
// that the failing command's own line is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRefusesTaps,
    ::testing::Values(Refused{"wait 0.1\nclick Canvas/Under", 2, "Canvas/Under is covered by Canvas/CoverPanel"},
                      Refused{"click Canvas/Nope", 1, "no node Canvas/Nope"},
                      Refused{"click Canvas/Hidden", 1, "Canvas/Hidden is hidden"},
                      Refused{"click Canvas/Locked", 1, "Canvas/Locked is not interactable"},
                      Refused{"click Canvas/Plain", 1, "takes no taps"},
                      Refused{"tapcell 1 1", 1, "the scene has no board"},
                      Refused{"autoplay 1", 1, "the scene has no board"},
                      Refused{"dump\nscreenshot unwritable/x.png", 2, "cannot write unwritable/x.png"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ScriptRun, TapsAtCanvasPointsGoThroughTheHitTest) {
    engine->loadNow("buttons");
    // Plus sits at (360, 540); the cover over Under swallows a tap there.
    EXPECT_EQ(play("tap 360 540\ntap 1260 540\ntap 10 10\n"), 0) << error;
    EXPECT_EQ(labelText("Canvas/Count"), "1");
    EXPECT_EQ(host->steps, 3);
}

// The buttons scene with an upright layout that brings "Canvas/Plus" to the middle of the canvas.
void buildUprightButtons(Scene& scene) {
    posy::testing::buildButtons(scene);
    Node* plus = scene.find("Canvas/Plus");
    // The layout keeps a plain pointer to the node, so Plus must live as long as the layout can be
    // called. It is told the canvas size and takes a canvas narrower than high as upright. The
    // view's offset of 600 carries Plus from x 360 to 960, half of the 1920 wide landscape canvas.
    scene.setPortraitLayout([plus](Vec2 canvas) {
        if (canvas.x < canvas.y)
            plus->setView({{600.f, 0.f}, 0.f, 1.f});
        else
            plus->clearView();
    });
}

TEST_F(ScriptRun, AnUprightScreenTakesUptapsOnItsOwnCanvas) {
    engine->registerScene("upright", buildUprightButtons);
    engine->loadNow("upright");
    // Upright, Plus stands in the middle of the 840 x 1818 canvas; sideways again, taps are back on
    // the landscape canvas.
    EXPECT_EQ(play("screen 1170 2532\nuptap 420 909\nscreen 1920 1080\ntap 360 540\n"), 0) << error;
    EXPECT_EQ(labelText("Canvas/Count"), "2");
    EXPECT_EQ(host->steps, 4);
    struct Case {
        const char* script;
        const char* says;
    } refused[] = {
        {"screen 1170 2532\ntap 360 540", "the screen is upright; tap X Y is a point of the landscape canvas"},
        {"uptap 420 909", "uptap: the screen is not upright"},
        {"screen 1170 2532\nuptap 900 10", "uptap: off the 840 x 1818 upright canvas"},
    };
    for (const Case& c : refused) {
        // The cases share one engine, and the first leaves the screen upright. Without turning it
        // back, the uptap of the second case would be accepted and would click Plus.
        engine->setScreenSize(1920, 1080);
        EXPECT_EQ(play(c.script), kScriptErrorExit) << c.script;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Still the 2 from the script above: none of the refused taps reached a button.
    EXPECT_EQ(labelText("Canvas/Count"), "2");
}

TEST_F(ScriptRun, WaitsKeysScreenshotsAndQuit) {
    engine->loadNow("buttons");
    // The wait takes 30 steps and each key one, making 33; screenshot and quit take none. The
    // click after quit names a node that does not exist, so an exit code of 0 also proves that
    // nothing after quit is run. Of the three keys only the two presses of A show in the label.
    EXPECT_EQ(play("wait 0.5\nkey A\nkey B\nkey A\nscreenshot a.png\nquit\nclick Canvas/Nope\n"), 0) << error;
    EXPECT_EQ(host->steps, 33);
    EXPECT_NEAR(engine->time(), 33.0 / 60.0, 1e-6);
    EXPECT_EQ(labelText("Canvas/Keys"), "2");
    EXPECT_EQ(host->shots, std::vector<std::string>{"a.png"});
}

TEST_F(ScriptRun, AClosedWindowEndsTheRunQuietly) {
    engine->loadNow("buttons");
    // The wait asks for 60 steps and the host declines the eleventh. The run ends there with 0,
    // not as a script error, and the click is never reached.
    host->stopAfter = 10;
    EXPECT_EQ(play("wait 1\nclick Canvas/Plus\n"), 0) << error;
    EXPECT_EQ(host->steps, 10);
    EXPECT_EQ(labelText("Canvas/Count"), "0");
}

TEST_F(ScriptRun, TapcellTapsTheTileOfThatCell) {
    engine->loadNow("board");
    // The two taps pick the ends of a pair and the wait lets the move finish before the dump. The
    // board records one cell per pair, the one tapped first, so removed holds just (1, 0), while
    // the dump shows -1 at both ends of row 1.
    EXPECT_EQ(play("tapcell 1 0\ntapcell 1 3\nwait 0.3\ndump\n"), 0) << error;
    ASSERT_EQ(board()->removed.size(), 1u);
    EXPECT_EQ(board()->removed[0], (std::pair{1, 0}));
    // Top row first.
    const auto top = std::find(out().lines.begin(), out().lines.end(), "row 2:  4 -1 -1  4");
    const auto middle = std::find(out().lines.begin(), out().lines.end(), "row 1: -1  3  3 -1");
    ASSERT_NE(top, out().lines.end());
    ASSERT_NE(middle, out().lines.end());
    EXPECT_LT(top, middle);
    EXPECT_TRUE(out().contains("board Canvas/Board rows 3 cols 4"));
    // The removed tile is hidden now: no player can tap it.
    EXPECT_EQ(play("tapcell 1 0"), kScriptErrorExit);
    EXPECT_NE(error.find("is hidden"), std::string::npos) << error;
    // Rows count from 0, so on three rows the last is 2. The parser cannot know the board's size,
    // which is why this is refused at run time.
    EXPECT_EQ(play("tapcell 3 0"), kScriptErrorExit);
    EXPECT_NE(error.find("no such cell on a board of 3 rows and 4 columns"), std::string::npos) << error;
}

TEST_F(ScriptRun, AutoplayMatchesFromRowZeroAndWaitsForEachMove) {
    engine->loadNow("board");
    EXPECT_EQ(play("autoplay 3\n"), 0) << error;
    const std::vector<std::pair<int, int>> order{{0, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(board()->removed, order);
    EXPECT_FALSE(board()->boardBusy());
    // Two taps of one step each, then the 0.2 s of the move.
    EXPECT_GE(host->steps, 3 * 14);
    EXPECT_LE(host->steps, 3 * 16);
    EXPECT_EQ(play("autoplay 3\n"), kScriptErrorExit);  // only two pairs are left
    EXPECT_NE(error.find("autoplay move 3 of 3: no tile has a path"), std::string::npos) << error;
    // The two moves made before the third failed are kept: 3 + 2 = 5. A refused autoplay does not
    // undo what it has already done.
    EXPECT_EQ(board()->removed.size(), 5u);
}

TEST_F(ScriptRun, AutoplayPicksUpATileThePlayerLeftSelected) {
    struct Case {
        const char* script;
        std::vector<std::pair<int, int>> removed;
    };
    for (const Case& k : {
             // (0, 1) has a path to (0, 2): the first move finishes that pair.
             Case{"tapcell 0 1\nautoplay 3\n", {{0, 1}, {0, 0}, {1, 0}}},
             // (0, 3) is the end of its pair's path: it is deselected, then the moves go as usual.
             Case{"tapcell 0 3\nautoplay 3\n", {{0, 0}, {0, 1}, {1, 0}}},
             Case{"tapcell 1 0\nautoplay 1\n", {{1, 0}}},
         }) {
        // Loading again gives each case a full board with nothing removed or selected.
        engine->loadNow("board");
        EXPECT_EQ(play(k.script), 0) << k.script << error;
        EXPECT_EQ(board()->removed, k.removed) << k.script;
        // Whether autoplay used the player's selection or dropped it, no tile may stay selected at
        // the end.
        EXPECT_EQ(board()->boardSelected(), nullptr) << k.script;
    }
}

TEST(RecorderSeconds, RoundTripToTheSameSteps) {
    // 216000 steps are 3600 s, the longest wait a script accepts. Counts such as 1 or 7 have no
    // exact decimal in seconds, so the text needs enough digits for the parser's rounding to land
    // on the same step.
    for (unsigned long long n : {1ull, 2ull, 7ull, 30ull, 59ull, 60ull, 61ull, 3601ull, 215999ull, 216000ull}) {
        Script s;
        std::string err;
        ASSERT_TRUE(parseScript("wait " + Recorder::seconds(n), "s", s, err)) << err;
        EXPECT_EQ(s.commands[0].frames, static_cast<int>(n)) << Recorder::seconds(n);
    }
    EXPECT_EQ(Recorder::seconds(30), "0.5");
    EXPECT_EQ(Recorder::seconds(120), "2");
}

TEST(RecorderSeconds, ALongIdleSpellIsWrittenAsWaitsAScriptTakes) {
    // All of these exceed the 216000 steps one wait may hold, so the recorder has to split them:
    // 216001 is one step too many and 432000 is exactly two full waits. A single longer wait would
    // already fail in the parser.
    for (unsigned long long n : {216001ull, 1000003ull, 432000ull}) {
        std::string text;
        Recorder rec([&text](const std::string& l) { text += l + "\n"; });
        // A key meant for step n + 1 has n idle steps before it, and the key itself is played as
        // the last step. Ending on n + 1 therefore leaves nothing to wait for, and the key must be
        // the last command.
        rec.key("A", n + 1);
        rec.end(n + 1);
        Script s;
        std::string err;
        ASSERT_TRUE(parseScript(text, "s", s, err)) << err << "\n" << text;
        unsigned long long frames = 0;
        for (const ScriptCommand& c : s.commands)
            if (c.kind == ScriptCommand::Kind::Wait) frames += static_cast<unsigned long long>(c.frames);
        EXPECT_EQ(frames, n) << text;
        EXPECT_EQ(s.commands.back().kind, ScriptCommand::Kind::Key);
    }
}

TEST(RecordedTap, KeepsTheVeryFloatOfThePosition) {
    // A third has no short decimal, and 1079.99988 is the float just below 1080, so too few digits
    // would move the first and push the second onto the canvas edge. 0.0001 is small enough that
    // some number formats would switch to an exponent.
    for (const Vec2 p : {Vec2{385.5f, 1035.f}, Vec2{810.f, 690.f}, Vec2{1.f / 3.f, 1079.99988f}, Vec2{1919.99f, 0.0001f}}) {
        std::vector<std::string> lines;
        Recorder rec([&lines](const std::string& l) { lines.push_back(l); });
        // Pressing and releasing on no target still counts as a tap, because both ends agree. It
        // falls on step 1, so no wait comes before it and one line is all that is written.
        rec.pointerDown(nullptr, 1);
        rec.pointerUp(p, nullptr, 1);
        ASSERT_EQ(lines.size(), 1u);
        Script s;
        std::string err;
        ASSERT_TRUE(parseScript(lines[0], "s", s, err)) << err;
        EXPECT_EQ(s.commands[0].point, p) << lines[0];
        // The word tap has no e in it, so an e in the line could only come from an exponent.
        EXPECT_EQ(lines[0].find('e'), std::string::npos) << "plain decimals: " << lines[0];
    }
}

// A session played by hand, as the window feeds it: input queued between steps, the recorder told
// what the engine's hit test gives at that moment.
struct HandInput {
    // Inputs must be listed in rising order of this number, starting from 1. playByHand walks the
    // list once with a single index, so an entry whose step has already passed would hold back
    // itself and all that follow.
    unsigned long long beforeStep;  // queued just before this step
    // Down and Up use pos and leave key empty; Key uses key and ignores pos.
    enum { Down, Up, Key } kind;
    Vec2 pos;
    const char* key = "";
};

// Plays the inputs on the engine and lets a Recorder write them into script as they happen;
// returns the dump after totalSteps steps. The scene must already be loaded and no step taken,
// since beforeStep is compared with the loop's own count while the recorder is given the engine's.
std::vector<std::string> playByHand(Engine& engine, const std::vector<HandInput>& inputs, unsigned long long totalSteps,
                                    std::vector<std::string>& script) {
    Recorder rec([&script](const std::string& line) { script.push_back(line); });
    // Whatever begin writes lands in the same list as the commands, so replay also checks that the
    // parser takes those lines.
    rec.begin("buttons", 7, "/tmp/prefs");
    size_t next = 0;
    for (unsigned long long step = 1; step <= totalSteps; ++step) {
        for (; next < inputs.size() && inputs[next].beforeStep == step; ++next) {
            const HandInput& in = inputs[next];
            if (in.kind == HandInput::Down) {
                // The recorder is told first, with the target found before the engine gets the
                // input. The step passed is the one about to run: for an input before step 10,
                // nine frames are done and 9 + 1 is given.
                rec.pointerDown(engine.clickTargetAt(in.pos), engine.frameCount() + 1);
                engine.pointerDown(in.pos);
            } else if (in.kind == HandInput::Up) {
                rec.pointerUp(in.pos, engine.clickTargetAt(in.pos), engine.frameCount() + 1);
                engine.pointerUp(in.pos);
            } else {
                rec.key(in.key, engine.frameCount() + 1);
                engine.keyUp(in.key);
            }
        }
        engine.step(kScriptStep);
    }
    // Idle steps after the last input are written too. Without them the replay would stop on an
    // earlier frame than the session did.
    rec.end(engine.frameCount());
    return dumpScene(engine);
}

// The recorded lines played as a script on a fresh engine with that scene (on a screen that starts
// sideways); what the scene shows after it.
std::vector<std::string> replay(const std::vector<std::string>& recorded, const std::string& name, SceneBuilder build) {
    std::string text;
    // The lines come without line ends, so each gets one here.
    for (const std::string& l : recorded) text += l + "\n";
    Script script;
    std::string err;
    EXPECT_TRUE(parseScript(text, "session.txt", script, err)) << err << "\n" << text;
    Engine engine;
    engine.registerScene(name, std::move(build));
    // The scene is loaded by hand, so name and builder must be those of the recorded session.
    engine.loadNow(name);
    CountingHost host(engine);
    ScriptRunner runner(engine, host);
    EXPECT_EQ(runner.run(script), 0) << runner.error() << "\n" << text;
    return dumpScene(engine);
}

TEST(RecordedSession, AnUprightSessionReplaysUpright) {
    std::vector<std::string> recorded;
    std::vector<std::string> before;
    {
        Engine engine;
        engine.registerScene("upright", buildUprightButtons);
        // Set before loading, so the session is upright from its first step, whereas replay starts
        // sideways and has to turn by the recorded screen command.
        engine.setScreenSize(1170, 2532);
        engine.loadNow("upright");
        Recorder rec([&recorded](const std::string& line) { recorded.push_back(line); });
        const Vec2 plus = engine.scene()->find("Canvas/Plus")->worldPosition();
        for (int tap = 0; tap < 3; ++tap) {
            // Taps fall on steps 11, 21 and 31. The idle steps before the first one leave room for
            // the step that the screen command itself takes when played back.
            for (int i = 0; i < 10; ++i) engine.step(kScriptStep);
            rec.pointerDown(engine.clickTargetAt(plus), engine.frameCount() + 1);
            engine.pointerDown(plus);
            // The release also carries the screen and canvas sizes, which the recorder needs in
            // order to write an uptap and the screen line before it.
            rec.pointerUp(plus, engine.clickTargetAt(plus), engine.frameCount() + 1, 1170, 2532, engine.canvasSize());
            engine.pointerUp(plus);
        }
        // The loop queues the third tap after its last step, so one more step is needed for the
        // engine to act on it.
        engine.step(kScriptStep);
        rec.end(engine.frameCount());
        before = dumpScene(engine);
    }
    ASSERT_NE(std::find(before.begin(), before.end(), "label Canvas/Count \"3\""), before.end());
    // The turn is written once, before the first tap.
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "screen 1170 2532"), 1);
    EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(), [](const std::string& l) { return l.rfind("uptap ", 0) == 0; }), 3);
    EXPECT_EQ(replay(recorded, "upright", buildUprightButtons), before);
}

TEST(RecordedSession, ReplaysToTheSameDump) {
    const Vec2 plus{360.f, 540.f}, away{1800.f, 100.f};
    // When played back every command takes a step of its own, so the two keys queued for step 90
    // cannot share one. The recorder has to take the extra step out of a later wait for the last
    // frame to agree.
    const std::vector<HandInput> inputs{
        {10, HandInput::Down, plus},           {14, HandInput::Up, plus},  // a tap held for four steps
        {20, HandInput::Down, plus},           {20, HandInput::Up, plus},  // a quick one within a step
        {30, HandInput::Key, {}, "A"},         {31, HandInput::Down, plus},
        {40, HandInput::Up, away},                                          // dragged off: no click
        {41, HandInput::Down, {1260.f, 540.f}}, {42, HandInput::Up, {1260.f, 540.f}},  // on the cover
        {90, HandInput::Key, {}, "A"},         {90, HandInput::Key, {}, "B"},         // two keys on one step
        {95, HandInput::Down, plus},           {96, HandInput::Up, plus},
    };
    std::vector<std::string> recorded;
    std::vector<std::string> before;
    {
        Engine engine;
        engine.registerScene("buttons", posy::testing::buildButtons);
        engine.loadNow("buttons");
        before = playByHand(engine, inputs, 120, recorded);
    }
    // Three clicks on Plus count: the held one, the quick one and the one at step 96. The press
    // dragged away and the one on the cover do not.
    ASSERT_NE(std::find(before.begin(), before.end(), "label Canvas/Count \"3\""), before.end());
    ASSERT_NE(std::find(before.begin(), before.end(), "label Canvas/Keys \"2\""), before.end());
    // One more tap than clicks, because the tap on the cover is recorded although it changes
    // nothing. The press dragged off Plus ended on another target and leaves no line.
    EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(), [](const std::string& l) { return l.rfind("tap ", 0) == 0; }), 4);
    // The same state on the same frame.
    EXPECT_EQ(replay(recorded, "buttons", posy::testing::buildButtons), before);
}

}  // namespace
}  // namespace posy::app

// The command line: every flag in both spellings, and the refusals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace posy::app {
namespace {

// The arguments mix "--name value" and "--name=value" in one call, so each spelling is read with
// the other around it. "--record" is left out because it is refused beside "--headless" and
// "--script"; its field must then stay empty.
TEST(Options, ReadsEveryFlag) {
    Options o;
    std::string err;
    ASSERT_TRUE(parseOptions({"--scene", "art-sheet", "--prefs=/tmp/p.sqlite3", "--seed", "42", "--ads=never", "--headless",
                              "--script", "s.txt", "--screenshot=out.png", "--allow-plain-shapes"},
                             o, err))
        << err;
    EXPECT_EQ(o.scene, "art-sheet");
    EXPECT_EQ(o.prefsPath, "/tmp/p.sqlite3");
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.ads, "never");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_TRUE(o.allowPlainShapes);
    EXPECT_TRUE(o.record.empty());
}

TEST(Options, AScreenSizeForAnUprightRun) {
    Options o;
    std::string err;
    ASSERT_TRUE(parseOptions({"--headless", "--screen", "1170x2532", "--screenshot", "up.png"}, o, err)) << err;
    EXPECT_EQ(o.screenW, 1170);
    EXPECT_EQ(o.screenH, 2532);
    // The same Options goes in again, still holding 1170 x 2532. The 0 expected next comes out
    // only if a parse starts from the defaults, not from what the last call left in the fields.
    ASSERT_TRUE(parseOptions({}, o, err)) << err;
    EXPECT_EQ(o.screenW, 0);  // without it the window picks its size, headless the 1920 x 1080 screen
}

TEST(Options, DefaultsWithNoArguments) {
    Options o;
    std::string err;
    ASSERT_TRUE(parseOptions({}, o, err));
    EXPECT_TRUE(o.scene.empty());
    EXPECT_FALSE(o.hasSeed);
    EXPECT_EQ(o.ads, "simulated");
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.allowPlainShapes);
}

// The seed here is 2^64 - 1, the last value 64 unsigned bits can hold. One more,
// 18446744073709551616, is among the refusals below, so the two cases pin the limit from both
// sides.
TEST(Options, TheLargestSeedAndRecordAlone) {
    Options o;
    std::string err;
    ASSERT_TRUE(parseOptions({"--seed=18446744073709551615", "--record", "session.txt", "--ads", "instant"}, o, err)) << err;
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.record, "session.txt");
    EXPECT_EQ(o.ads, "instant");
}

TEST(Options, MonkeyAloneOrHeadless) {
    Options o;
    std::string err;
    ASSERT_TRUE(parseOptions({"--headless", "--monkey", "1000000", "--scene", "02-Demo"}, o, err)) << err;
    EXPECT_EQ(o.monkey, 1000000);
    // A second parse into the same object must also drop the "--headless" of the first: the last
    // check of this test depends on it.
    ASSERT_TRUE(parseOptions({"--monkey=3"}, o, err)) << err;
    EXPECT_EQ(o.monkey, 3);
    EXPECT_FALSE(o.headless);
}

TEST(Options, HelpAndVersionWinOverEverythingElse) {
    Options o;
    std::string err;
    // "--headless" with nothing to play or draw is refused on its own, so success here shows that
    // "--help" is honoured before the flags are checked against each other.
    ASSERT_TRUE(parseOptions({"--headless", "--help"}, o, err));
    EXPECT_TRUE(o.help);
    ASSERT_TRUE(parseOptions({"--version"}, o, err));
    EXPECT_TRUE(o.version);
    // With 0 as its second argument rfind can match only at the very start, so this asks whether
    // the text begins with "posy ".
    EXPECT_EQ(versionText().rfind("posy ", 0), 0u);
    EXPECT_NE(usage().find("--screenshot FILE"), std::string::npos);
}

struct Refusal {
    std::vector<std::string> args;
    const char* says;
};

// GoogleTest finds this by the type's namespace and calls it to describe a failing case, so it
// must stay in the same namespace as Refusal.
void PrintTo(const Refusal& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << " ";
}

class OptionsRefuse : public ::testing::TestWithParam<Refusal> {};

// The expected words may stand anywhere in the message, so a case can give just the part that
// matters. The message must hold no line break.
TEST_P(OptionsRefuse, WithOneLineThatNamesTheProblem) {
    Options o;
    std::string err;
    EXPECT_FALSE(parseOptions(GetParam().args, o, err));
    EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
}

// The seeds cover a sign, a trailing letter and one past 64 bits. Control bytes must come back as
// visible text, so the byte 0x1b is expected as the four characters \x1b. Tests are named by
// position, case0, case1 and so on: a case put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsRefuse,
    ::testing::Values(Refusal{{"--fullscreen"}, "unknown option '--fullscreen'"}, Refusal{{"-x"}, "unknown option '-x'"},
                      Refusal{{"level3"}, "unexpected argument 'level3'"}, Refusal{{"--scene"}, "--scene needs a value"},
                      Refusal{{"--scene="}, "--scene needs a value"}, Refusal{{"--seed", "-1"}, "--seed needs a whole number"},
                      Refusal{{"--seed", "12x"}, "--seed needs a whole number"},
                      Refusal{{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
                      Refusal{{"--ads=sometimes"}, "--ads must be simulated, never or instant"},
                      Refusal{{"--headless=yes"}, "--headless takes no value"},
                      Refusal{{"--headless"}, "--headless needs --script, --monkey or --screenshot"},
                      Refusal{{"--monkey", "0", "--headless"}, "--monkey needs a count of events from 1"},
                      Refusal{{"--monkey=many"}, "--monkey needs a count of events from 1"},
                      Refusal{{"--monkey", "5", "--script", "s.txt"}, "--monkey plays by itself"},
                      Refusal{{"--seed", "\x1b[2J\xff"}, "not '\\x1b[2J\\xff'"},
                      Refusal{{"\x01--x"}, "unexpected argument '\\x01--x'"},
                      Refusal{{"--record", "a.txt", "--script", "b.txt"}, "does not go with --script"},
                      Refusal{{"--record", "a.txt", "--headless", "--screenshot", "x.png"}, "does not go with --headless"},
                      Refusal{{"--screen", "390"}, "--screen needs a size WIDTHxHEIGHT"},
                      Refusal{{"--screen=0x844"}, "--screen needs a size WIDTHxHEIGHT"},
                      Refusal{{"--screen", "390x-844"}, "--screen needs a size WIDTHxHEIGHT"},
                      Refusal{{"--screen", "99999x844"}, "--screen needs a size WIDTHxHEIGHT"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace posy::app

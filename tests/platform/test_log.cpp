/*
 * Checks that lines written through the static Log reach the sinks registered with it, and that
 * str builds text from mixed values. The log tests register sinks by raw pointer, write through
 * Log::line, and read the result back from a capturing sink, the captured standard streams or a
 * file on disk. The list of sinks is shared by the whole process, so the fixture empties it before
 * and after a test, and sinks that live in an inner scope are removed before it ends. The str
 * tests need no sinks: they compare the text directly or parse it back to the number.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace posy {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Log is handed pointers to sinks that are locals of a test body. TearDown runs after that body
// has returned, so clearing there has to drop the pointers without using the sinks; a pointer left
// behind would make a later line write to a dead object.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clearSinks(); }
    void TearDown() override { Log::clearSinks(); }
};

TEST_F(LogTest, EveryLineReachesEverySinkExactlyAsWritten) {
    CaptureSink a, b;
    Log::addSink(&a);
    Log::addSink(&b);
    Log::addSink(&a); // a second add changes nothing
    Log::line("currentLevel=3");
    Log::line("two\nlines");
    Log::line("");
    const std::vector<std::string> expected{"currentLevel=3", "two\nlines", ""};
    EXPECT_EQ(a.lines, expected);
    EXPECT_EQ(b.lines, expected);

    Log::removeSink(&a);
    Log::line("after");
    EXPECT_EQ(a.lines.size(), 3u);
    EXPECT_EQ(b.lines.back(), "after");

    Log::clearSinks();
    Log::line("dropped");
    EXPECT_FALSE(b.contains("dropped"));
}

TEST_F(LogTest, NoSinkDropsLines) {
    Log::line("nobody listens");
    CaptureSink late;
    Log::addSink(&late);
    EXPECT_TRUE(late.lines.empty());
}

TEST(CaptureSink, MatchesWholeLinesOnly) {
    CaptureSink c;
    c.write("abc");
    c.write("abcd");
    c.write("abc");
    EXPECT_TRUE(c.contains("abc"));
    EXPECT_FALSE(c.contains("ab"));
    EXPECT_FALSE(c.contains("abc "));
    EXPECT_EQ(c.count("abc"), 2u);
    EXPECT_EQ(c.count("abcd"), 1u);
    EXPECT_EQ(c.count("bcd"), 0u);
    c.clear();
    EXPECT_FALSE(c.contains("abc"));
    EXPECT_TRUE(c.lines.empty());
}

TEST_F(LogTest, ScopedCaptureListensForItsLifetime) {
    CaptureSink outer;
    Log::addSink(&outer);
    {
        ScopedCapture scoped;
        Log::line("inside");
        EXPECT_TRUE(scoped.contains("inside"));
    }
    Log::line("outside"); // the scoped capture is gone; writing must not touch it
    EXPECT_EQ(outer.lines, (std::vector<std::string>{"inside", "outside"}));
}

TEST_F(LogTest, StdoutAndStderrSinksEndEachLineWithANewline) {
    StdoutSink out;
    StderrSink err;
    Log::addSink(&out);
    Log::addSink(&err);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::line("random seed 7");
    Log::line("a\nb");
    std::string errText = testing::internal::GetCapturedStderr();
    std::string outText = testing::internal::GetCapturedStdout();
    EXPECT_EQ(outText, "random seed 7\na\nb\n");
    EXPECT_EQ(errText, "random seed 7\na\nb\n");
}

class FileSinkTest : public LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        // mkdtemp overwrites the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/posy-log-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports failure without throwing, so cleaning up stays quiet
        // even when SetUp failed and dir is still empty.
        std::filesystem::remove_all(dir, ec);
        LogTest::TearDown();
    }
    std::string dir;
};

TEST_F(FileSinkTest, AppendsAndFlushesEveryLine) {
    const std::string path = dir + "/game.log";
    {
        FileSink first(path);
        ASSERT_TRUE(first.isOpen());
        Log::addSink(&first);
        Log::line("one");
        // Still open: the line must already be on disk.
        EXPECT_EQ(readFile(path), "one\n");
        Log::removeSink(&first);
    }
    FileSink second(path);
    Log::addSink(&second);
    Log::line("two");
    EXPECT_EQ(readFile(path), "one\ntwo\n");
    Log::removeSink(&second);
}

TEST_F(FileSinkTest, UnopenableFileIsReportedOnceAndItsLinesDropped) {
    const std::string path = dir + "/missing/game.log";
    // Capturing starts before the sink is built, so a report made while opening is caught as well
    // as one made at the first write.
    testing::internal::CaptureStderr();
    FileSink sink(path);
    Log::addSink(&sink);
    Log::line("one");
    Log::line("two");
    Log::removeSink(&sink);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sink.isOpen());
    EXPECT_FALSE(std::filesystem::exists(path));
    size_t first = err.find(path);
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(path, first + 1), std::string::npos) << "reported more than once: " << err;
    EXPECT_EQ(err.find("one"), std::string::npos);
}

enum class Tint { Red = 2 };

TEST(Str, FormatsEachKindOfValue) {
    const char* none = nullptr;
    std::string text = "abc";
    struct Case {
        std::string got, want;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold, so that row shows that a double is not
    // narrowed on the way. The two thirds show the digits each type needs to be told from its
    // neighbours: 8 for the float, 16 for the double.
    const Case cases[] = {
        {str("currentLevel=", 3), "currentLevel=3"},
        {str(), ""},
        {str(-17), "-17"},
        {str(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {str(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {str(static_cast<unsigned char>(200), static_cast<short>(-5)), "200-5"},
        {str(true, " ", false), "true false"},
        {str('x', 'y'), "xy"},
        {str(Tint::Red), "2"},
        {str(text, std::string_view("def"), "ghi"), "abcdefghi"},
        {str(none), "(null)"},
        {str(0.1f), "0.1"},
        {str(2.5f), "2.5"},
        {str(-3.0f), "-3"},
        {str(0.0f), "0"},
        {str(1e10f), "1e+10"},
        {str(1.0f / 3.0f), "0.33333334"},
        {str(0.1), "0.1"},
        {str(1.0 / 3.0), "0.3333333333333333"},
        {str(16777217.0), "16777217"},
        {str(std::numeric_limits<float>::infinity()), "inf"},
        {str("t=", 1.5f, " n=", 4, " ok=", true), "t=1.5 n=4 ok=true"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Str, FloatsReadBackToTheSameValue) {
    // A walk over many magnitudes and mantissas; every text must parse back to the exact float.
    uint32_t bits = 0x3f800000u;
    for (int i = 0; i < 5000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float f;
        // The mask clears the sign and the lowest exponent bit, so the exponent field cannot reach
        // 255, which marks infinity and NaN. For example 0x7f800000, which is infinity, becomes
        // 0x7f000000, which is 2^127.
        uint32_t b = bits & 0x7f7fffffu; // finite
        std::memcpy(&f, &b, sizeof f);
        std::string s = str(f);
        ASSERT_EQ(std::strtof(s.c_str(), nullptr), f) << s;
        // Dividing by three fills mantissa bits that a widened float leaves at zero, so the text
        // of a double is tested at its full length.
        double d = static_cast<double>(f) / 3.0;
        std::string sd = str(d);
        ASSERT_EQ(std::strtod(sd.c_str(), nullptr), d) << sd;
    }
}

} // namespace
} // namespace posy

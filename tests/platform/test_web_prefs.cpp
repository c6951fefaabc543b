/*
 * Checks how preferences live in a browser's text storage: the coding of a value as a kind letter,
 * a colon and its text, the reading of stored entries, the write made by each set, and what
 * happens when writing is refused or switched off. FakeStorage is plain memory, so a test can
 * prepare entries, count write attempts and look at the raw text afterwards. A second WebPrefs
 * over the same storage plays the part of a later visit.
 */
#include "platform/web/WebPrefs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>

#include "platform/Log.h"

namespace posy::web {
namespace {

// The browser's storage as the page sees it: text entries, and writes that can be refused.
class FakeStorage : public TextStorage {
public:
    std::map<std::string, std::string> items;
    // Counts attempts, refused ones included, so a test can tell that nothing was even tried.
    int writes = 0;
    bool refuse = false;

    std::vector<std::pair<std::string, std::string>> entries(const std::string& prefix) override {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [k, v] : items)
            if (k.compare(0, prefix.size(), prefix) == 0) out.emplace_back(k, v);
        return out;
    }
    bool write(const std::string& key, const std::string& value, std::string& error) override {
        ++writes;
        if (refuse) {
            error = "QuotaExceededError";
            return false;
        }
        items[key] = value;
        return true;
    }
};

// With == a -0.f equals 0.f, so a lost sign would go unnoticed; comparing the bytes catches it.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(WebPrefText, EveryValueComesBackUnchanged) {
    // in_place_index names the kind outright: 0 for int, 1 for float, 2 for text. The values are
    // extremes, a negative zero, and texts holding the coding's own colon, a newline and bytes
    // beyond ASCII.
    const std::vector<PrefValue> values = {
        PrefValue(std::in_place_index<0>, 0),       PrefValue(std::in_place_index<0>, -1),
        PrefValue(std::in_place_index<0>, INT_MAX), PrefValue(std::in_place_index<0>, INT_MIN),
        PrefValue(std::in_place_index<1>, 0.1f),    PrefValue(std::in_place_index<1>, -3.25e-7f),
        PrefValue(std::in_place_index<1>, FLT_MAX), PrefValue(std::in_place_index<1>, FLT_TRUE_MIN),
        PrefValue(std::in_place_index<1>, -0.f),    PrefValue(std::in_place_index<2>, ""),
        PrefValue(std::in_place_index<2>, "3,5,7"), PrefValue(std::in_place_index<2>, "a:b\nc \xc3\xa9"),
    };
    for (const PrefValue& v : values) {
        const std::string text = encodePref(v);
        PrefValue back;
        ASSERT_TRUE(decodePref(text, back)) << text;
        ASSERT_EQ(back.index(), v.index()) << text;
        if (v.index() == 1)
            EXPECT_TRUE(sameBits(std::get<1>(back), std::get<1>(v))) << text;
        else
            EXPECT_EQ(back, v) << text;
    }
    EXPECT_EQ(encodePref(PrefValue(std::in_place_index<0>, 42)), "i:42");
    EXPECT_EQ(encodePref(PrefValue(std::in_place_index<2>, "x")), "s:x");
}

TEST(WebPrefText, RefusesWhatIsNoValue) {
    // 2147483648 is one past INT_MAX and 1e99 does not fit a float. Leading spaces, plus signs,
    // hex floats, inf and nan are forms that strtol or strtof would accept, so a decoder built on
    // those has to check the text itself as well.
    for (const char* text : {"", "i", "i:", "i:12x", "i:1.5", "i:2147483648", "i:-2147483649", "f:", "f:1.5z",
                             "x:1", "I:1", "s", "is:1", ":1", "i: 3", "i:+3", "i:\t3", "i:-", "i:--3", "f: 1.5", "f:+1.5",
                             "f:inf", "f:-inf", "f:nan", "f:0x1p3", "f:.5", "f:1e99"}) {
        PrefValue v;
        EXPECT_FALSE(decodePref(text, v)) << '"' << text << '"';
    }
}

TEST(WebPrefs, ReadsTheGamesEntriesAndLeavesTheRest) {
    FakeStorage storage;
    // "posyx:currentLevel" begins with the same four letters but not with "posy:", so its 9 must
    // not replace the 4.
    storage.items = {{"posy:currentLevel", "i:4"}, {"posy:tm", "f:2.5"}, {"posy:mc", "s:1,2"},
                     {"posy:broken", "i:many"}, {"posyx:currentLevel", "i:9"}, {"other", "i:1"}};
    ScopedCapture log;
    WebPrefs prefs(storage);
    EXPECT_EQ(prefs.getInt("currentLevel"), 4);
    EXPECT_FLOAT_EQ(prefs.getFloat("tm"), 2.5f);
    EXPECT_EQ(prefs.getString("mc"), "1,2");
    EXPECT_FALSE(prefs.hasKey("broken"));
    EXPECT_FALSE(prefs.hasKey("other"));
    EXPECT_TRUE(log.contains("prefs: browser storage: \"posy:broken\" holds no value the game knows; it is not read"));
    EXPECT_EQ(storage.writes, 0);
    EXPECT_EQ(storage.items.at("posy:broken"), "i:many");  // left as it was
}

TEST(WebPrefs, EverySetIsWrittenAtOnceAndSeenByTheNextVisit) {
    FakeStorage storage;
    {
        WebPrefs prefs(storage);
        prefs.setInt("soundOff", 1);
        EXPECT_EQ(storage.items.at("posy:soundOff"), "i:1");
        prefs.setString("soundOff", "on");  // a set replaces the kind too
        prefs.setFloat("tm", 0.75f);
        EXPECT_EQ(storage.writes, 3);
    }
    // The first WebPrefs is gone by now, so these values can have come from the storage alone.
    WebPrefs again(storage);
    EXPECT_EQ(again.getString("soundOff"), "on");
    EXPECT_EQ(again.getInt("soundOff", -5), -5);  // another kind: the default
    EXPECT_FLOAT_EQ(again.getFloat("tm"), 0.75f);
    ASSERT_NE(again.value("tm"), nullptr);
    EXPECT_EQ(again.value("tm")->index(), 1u);
    EXPECT_EQ(again.value("missing"), nullptr);
}

// Another tab keeps the record: this one reads it, plays on in memory and never writes over it.
TEST(WebPrefs, ATabThatDoesNotKeepTheRecordReadsItAndNeverWrites) {
    FakeStorage storage;
    storage.items = {{"posy:cmu", "i:4"}, {"posy:c", "i:90"}};
    // The false makes this one not keep the record: sets go to memory, so cmu reads 0 here while
    // the stored entry stays "i:4".
    WebPrefs prefs(storage, false);
    EXPECT_EQ(prefs.getInt("cmu"), 4);
    prefs.setInt("cmu", 0);
    prefs.setInt("total_hint", 3);
    EXPECT_EQ(prefs.getInt("cmu"), 0);
    EXPECT_EQ(prefs.getInt("total_hint"), 3);
    EXPECT_EQ(storage.writes, 0);
    EXPECT_EQ(storage.items.at("posy:cmu"), "i:4");
}

TEST(WebPrefs, ARefusedWriteIsToldOnceAndTheRecordStaysAsItWasBeforeIt) {
    FakeStorage storage;
    ScopedCapture log;
    WebPrefs prefs(storage);
    prefs.setInt("c", 30);
    prefs.setInt("cmu", 2);
    storage.refuse = true;
    prefs.setInt("c", 31);
    storage.refuse = false;  // room again: still nothing more is written this visit
    prefs.setInt("cmu", 3);
    prefs.setInt("c", 32);
    EXPECT_EQ(prefs.getInt("c"), 32);
    EXPECT_EQ(prefs.getInt("cmu"), 3);
    EXPECT_FALSE(prefs.keeps());
    // Three sets have followed since the storage began to refuse, yet there is one line, and it
    // names the key whose write failed.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "prefs: cannot keep \"c\" in the browser's storage: QuotaExceededError; this visit keeps the "
                            "progress in memory only");
    // Memory holds c 32 and cmu 3 by now. Writing cmu alone would have put a new value next to an
    // old c, so the stored pair stays as it was before the refusal.
    EXPECT_EQ(storage.items, (std::map<std::string, std::string>{{"posy:c", "i:30"}, {"posy:cmu", "i:2"}}));
}

}  // namespace
}  // namespace posy::web

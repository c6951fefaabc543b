// The player record: defaults on a fresh store, the loading order, and every operation written at once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "player/cData.h"

using namespace posy;

namespace {

// An in-memory store that also remembers which keys were written, in order.
class RecordingPrefs : public MemoryPrefs {
public:
    std::vector<std::string> writes;
    // The key is noted before the call goes on to the real store, so writes follows the order of
    // the calls. setFloat has no override here, so a float put in by a test leaves no entry.
    void setInt(const std::string& key, int value) override {
        writes.push_back(key);
        MemoryPrefs::setInt(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        writes.push_back(key);
        MemoryPrefs::setString(key, value);
    }
};

const std::vector<std::string> kIntKeys = {"currentLevel", "total_hint", "bits", "cstut", "bitut", "cmu",
                                           "hammer",       "c",          "cs",   "cm",    "tm",    "xa"};
// The int keys plus "mc", which holds text. That cs comes before cm matters: the water is checked
// against the cloud's capacity, which has to be known by then.
const std::vector<std::string> kLoadOrder = {"currentLevel", "total_hint", "bits", "cstut", "bitut", "cmu",
                                             "hammer",       "c",          "cs",   "cm",    "mc",    "tm", "xa"};
const std::map<std::string, int> kDefaults = {{"currentLevel", 1}, {"total_hint", 3}, {"bits", 0}, {"cstut", 0},
                                              {"bitut", 0},        {"cmu", 0},        {"hammer", 3}, {"c", 30},
                                              {"cs", 10},          {"cm", 0},         {"tm", 0},     {"xa", 0}};

// The map is rebuilt on each call with pointers into d, so it shows the fields as they are now. An
// unknown key makes at() throw rather than return a wrong field.
int fieldOf(const cData& d, const std::string& key) {
    const std::map<std::string, const int*> fields = {
        {"currentLevel", &d._currentLevel}, {"total_hint", &d._totalHint},   {"bits", &d._biTblIdx},
        {"cstut", &d._csTut},               {"bitut", &d._biTut},            {"cmu", &d._currentModeUnlocked},
        {"hammer", &d._totalHammer},        {"c", &d._coin},                 {"cs", &d._cloudStorage},
        {"cm", &d._cloudRemain},            {"tm", &d._tutMixedMode},        {"xa", &d._extraAds}};
    return *fields.at(key);
}

// Puts a recording store behind Prefs and registers two scenes: "record" has a cData on its root,
// "empty" has none. Loading is left to the tests, so that they can fill the store before the
// record reads it.
struct RecordFixture : ::testing::Test {
    RecordingPrefs store;
    Engine engine;

    RecordFixture() {
        Prefs::use(&store);
        engine.registerScene("record", [](Scene& s) { s.createRoot("Canvas")->add<cData>(); });
        engine.registerScene("empty", [](Scene& s) { s.createRoot("Canvas"); });
    }
    // Prefs was given the address of a member, so it has to let go here, before store is
    // destroyed.
    ~RecordFixture() override { Prefs::use(nullptr); }

    // Builds a new scene and returns its record. The reference is good until the next loadNow,
    // which replaces the scene the record belongs to.
    cData& load() {
        engine.loadNow("record");
        return *cData::Self;
    }
};

TEST_F(RecordFixture, FreshStoreGivesTheDefaultsAndWritesEveryKeyInLoadingOrder) {
    const cData& d = load();
    ASSERT_EQ(cData::Self, engine.scene()->roots().front()->get<cData>());
    // Comparing the whole list shows that the 13 keys are written once and in this order.
    EXPECT_EQ(store.writes, kLoadOrder);
    for (const std::string& key : kIntKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(fieldOf(d, key), kDefaults.at(key));
        ASSERT_TRUE(store.hasKey(key));
        // -99 is none of the defaults, so an absent key cannot pass for a stored one.
        EXPECT_EQ(store.getInt(key, -99), kDefaults.at(key));
    }
    EXPECT_EQ(d._mixedColor, "");
    ASSERT_TRUE(store.hasKey("mc"));
    EXPECT_EQ(store.getString("mc", "missing"), "");
    EXPECT_EQ(cData::_totalLevel, 17);
}

TEST_F(RecordFixture, StoredValuesAreReadAndOnlyMissingKeysAreWritten) {
    store.setInt("currentLevel", 9);
    store.setInt("cmu", 4);
    // Zero coins is a stored value and has to stay 0; taking it for absent would give the default
    // 30.
    store.setInt("c", 0);
    store.setString("mc", "2,5,7");
    // The setup above went through the recording store too; clearing leaves just what loading
    // writes.
    store.writes.clear();

    const cData& d = load();
    EXPECT_EQ(d._currentLevel, 9);
    EXPECT_EQ(d._currentModeUnlocked, 4);
    EXPECT_EQ(d._coin, 0);
    EXPECT_EQ(d._mixedColor, "2,5,7");
    EXPECT_EQ(d._totalHint, 3);
    const std::vector<std::string> missing = {"total_hint", "bits", "cstut", "bitut", "hammer", "cs", "cm", "tm", "xa"};
    EXPECT_EQ(store.writes, missing);
}

TEST_F(RecordFixture, SelfLivesWithItsScene) {
    load();
    ASSERT_NE(cData::Self, nullptr);
    // Loading a scene without a record has to clear Self, or it would point at a component that is
    // gone.
    engine.loadNow("empty");
    EXPECT_EQ(cData::Self, nullptr);
}

// One operation and its full effect. The values in before have to be ones that loading accepts, or
// the operation starts from a default instead. writes is compared exactly, so a key rewritten with
// the same value has to be listed too. reloaded can be left out at the end of a row.
struct OperationCase {
    const char* name;
    std::map<std::string, int> before;      // stored before the record loads
    std::function<void(cData&)> op;
    std::map<std::string, int> after;       // the values that change; every other stays as it was
    std::vector<std::string> writes;        // keys written by the operation, in order
    std::string logLine;                    // a line the operation must log, or empty
    // Values the next scene's record reads otherwise: an operation does not check its result, the
    // loading does, and takes the default for a value out of range.
    std::map<std::string, int> reloaded = {};
};

const std::vector<OperationCase>& operationCases() {
    // updateLevel steps from 17 to 1, and a given level of 18 also gives 1. updateHint(-5) takes 3
    // to -2 and stores it, but the next load refuses the negative and takes 3. countExtraAd at 10
    // writes xa again without changing it, whereas unlockNextColorMode at 12 writes nothing. The
    // unlock operations log the stage as it was before the step: cmu 5 becomes 6 and the line says
    // 5.
    static const std::vector<OperationCase> cases = {
        {"updateLevelSteps", {{"currentLevel", 5}}, [](cData& d) { d.updateLevel(); }, {{"currentLevel", 6}}, {"currentLevel"}, ""},
        {"updateLevelWrapsAfterTheLast", {{"currentLevel", 17}}, [](cData& d) { d.updateLevel(); }, {{"currentLevel", 1}}, {"currentLevel"}, ""},
        {"updateLevelToTheLast", {{"currentLevel", 1}}, [](cData& d) { d.updateLevel(17); }, {{"currentLevel", 17}}, {"currentLevel"}, ""},
        {"updateLevelPastTheLastGivesOne", {{"currentLevel", 4}}, [](cData& d) { d.updateLevel(18); }, {{"currentLevel", 1}}, {"currentLevel"}, ""},
        {"updateHintSpends", {}, [](cData& d) { d.updateHint(-2); }, {{"total_hint", 1}}, {"total_hint"}, ""},
        {"updateHintMayGoNegative", {}, [](cData& d) { d.updateHint(-5); }, {{"total_hint", -2}}, {"total_hint"}, "",
         {{"total_hint", 3}}},
        {"updateCoin", {}, [](cData& d) { d.updateCoin(15); }, {{"c", 45}}, {"c"}, ""},
        {"doubleAwardHintThenCoin", {}, [](cData& d) { d.doubleAward(20, 2); }, {{"total_hint", 5}, {"c", 50}}, {"total_hint", "c"}, ""},
        {"updateHammer", {}, [](cData& d) { d.updateHammer(-1); }, {{"hammer", 2}}, {"hammer"}, ""},
        {"upgradeCloud", {}, [](cData& d) { d.upgradeCloud(5); }, {{"cs", 15}}, {"cs"}, ""},
        {"updateCloudRemainSets", {{"cm", 4}}, [](cData& d) { d.updateCloudRemain(7); }, {{"cm", 7}}, {"cm"}, ""},
        {"setBreakIceTblIndex", {}, [](cData& d) { d.setBreakIceTblIndex(40); }, {{"bits", 40}}, {"bits"}, ""},
        {"updateBreakIceTblIndex", {{"bits", 102}}, [](cData& d) { d.updateBreakIceTblIndex(); }, {{"bits", 103}}, {"bits"}, "",
         {{"bits", 0}}},
        {"resetBreakIceTblIndex", {{"bits", 57}}, [](cData& d) { d.resetBreakIceTblIndex(); }, {{"bits", 0}}, {"bits"}, ""},
        {"doneClassicTutorial", {}, [](cData& d) { d.doneClassicTutorial(); }, {{"cstut", 1}}, {"cstut"}, ""},
        {"doneBreakIceTutorial", {}, [](cData& d) { d.doneBreakIceTutorial(); }, {{"bitut", 1}}, {"bitut"}, ""},
        {"doneTutorialMixedMode", {}, [](cData& d) { d.doneTutorialMixedMode(); }, {{"tm", 1}}, {"tm"}, ""},
        {"countExtraAd", {{"xa", 3}}, [](cData& d) { d.countExtraAd(); }, {{"xa", 4}}, {"xa"}, ""},
        {"countExtraAdStopsAtTheTenth", {{"xa", 10}}, [](cData& d) { d.countExtraAd(); }, {}, {"xa"}, ""},
        {"doneClassicModeStageThenLevel", {{"currentLevel", 17}}, [](cData& d) { d.doneClassicMode(); }, {{"cmu", 1}, {"currentLevel", 1}}, {"cmu", "currentLevel"}, ""},
        {"doneEffectUnlockChallengeMode", {{"cmu", 1}}, [](cData& d) { d.doneEffectUnlockChallengeMode(); }, {{"cmu", 2}}, {"cmu"}, ""},
        {"unlockBreakIceModeKeepsTheLevel", {{"cmu", 2}, {"currentLevel", 9}}, [](cData& d) { d.unlockBreakIceMode(); }, {{"cmu", 3}}, {"cmu"},
         "unlockBreakIceMode, _currentModeUnlocked = 2"},
        {"unlockNextColorModeAdvancesAndResetsTheLevel", {{"cmu", 5}, {"currentLevel", 17}}, [](cData& d) { d.unlockNextColorMode(); },
         {{"cmu", 6}, {"currentLevel", 1}}, {"cmu", "currentLevel"}, "unlockNextColorMode, _currentModeUnlocked = 5"},
        {"unlockNextColorModeReachesTheCeiling", {{"cmu", 11}, {"currentLevel", 17}}, [](cData& d) { d.unlockNextColorMode(); },
         {{"cmu", 12}, {"currentLevel", 1}}, {"cmu", "currentLevel"}, "unlockNextColorMode, _currentModeUnlocked = 11"},
        {"unlockNextColorModeAtTheCeilingChangesNothing", {{"cmu", 12}, {"currentLevel", 17}}, [](cData& d) { d.unlockNextColorMode(); }, {}, {},
         "unlockNextColorMode, _currentModeUnlocked = 12"},
    };
    return cases;
}

class RecordOperation : public RecordFixture, public ::testing::WithParamInterface<OperationCase> {};

// Runs a row in two stages: first the immediate effect on fields, store and log, then what a new
// record makes of the stored result.
TEST_P(RecordOperation, ChangesTheFieldsAndWritesThemAtOnce) {
    const OperationCase& c = GetParam();
    for (const auto& [key, value] : c.before) store.setInt(key, value);
    cData& d = load();
    // Drops the writes of the setup and of the missing defaults, so that the operation's own
    // remain. The log capture starts after the load for the same reason.
    store.writes.clear();
    ScopedCapture log;

    c.op(d);

    // Order counts too: doubleAward has to write total_hint before c, and doneClassicMode cmu
    // before currentLevel.
    EXPECT_EQ(store.writes, c.writes);
    if (!c.logLine.empty()) {
        EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
    }
    // Later layers win: for unlockNextColorMode from stage 5, cmu goes 0, 5, 6 and currentLevel 1,
    // 17, 1.
    std::map<std::string, int> expected = kDefaults;
    for (const auto& [key, value] : c.before) expected[key] = value;
    for (const auto& [key, value] : c.after) expected[key] = value;
    // All twelve int keys are compared, not just the changed ones, so a side effect on another
    // field shows up. Field and store have to agree on the value.
    for (const std::string& key : kIntKeys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(fieldOf(d, key), expected.at(key));
        EXPECT_EQ(store.getInt(key, -99), expected.at(key));
    }

    // The next scene's record reads the same values back, but for those out of range.
    for (const auto& [key, value] : c.reloaded) expected[key] = value;
    // The empty scene in between ends the old record, so the values below can come from the store
    // alone.
    engine.loadNow("empty");
    log.clear();
    const cData& fresh = load();
    for (const std::string& key : kIntKeys) EXPECT_EQ(fieldOf(fresh, key), expected.at(key)) << key;
    // One line for each value refused: 1 for the -2 hints or the break-ice index 103, 0 for rows
    // without reloaded values.
    EXPECT_EQ(log.lines.size(), c.reloaded.size());
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits, as GoogleTest asks.
INSTANTIATE_TEST_SUITE_P(Operations, RecordOperation, ::testing::ValuesIn(operationCases()),
                         [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST_F(RecordFixture, MixedColourTextIsWrittenAndReadBack) {
    load().updateMixedColor("3,0,7");
    EXPECT_EQ(cData::Self->_mixedColor, "3,0,7");
    EXPECT_EQ(store.getString("mc"), "3,0,7");
    engine.loadNow("empty");
    EXPECT_EQ(load()._mixedColor, "3,0,7");
}

TEST_F(RecordFixture, IsFinalLevelOnlyAtTheLastLevel) {
    const cData& d = load();
    const struct {
        int level;
        bool final;
    } cases[] = {{17, true}, {16, false}, {1, false}, {18, false}, {0, false}};
    // 18 gives false, so the method tests for equality with the last level, not for reaching or
    // passing it.
    for (const auto& c : cases) EXPECT_EQ(d.isFinalLevel(c.level), c.final) << c.level;
}

// ---- values that cannot be taken as they are ----------------------------------------------------------

struct LoadCase {
    const char* name;
    std::function<void(PrefsStore&)> store;  // what the store holds before the record loads
    std::string key;
    std::string loaded;  // the field's value after loading, as text ("" for the mixed colours' default)
    std::string says;    // the one line logged, or empty for a value taken as it is
};

// GoogleTest picks this up when it prints a parameter; otherwise it would show the raw bytes of
// the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

std::string loadedText(const cData& d, const std::string& key) {
    return key == "mc" ? d._mixedColor : std::to_string(fieldOf(d, key));
}

class RecordLoad : public RecordFixture, public ::testing::WithParamInterface<LoadCase> {};

// Follows a refused value the whole way: replaced in the field, reported in one line, corrected in
// the store, then taken silently by the next record. A row with an empty says stops after the
// first load.
TEST_P(RecordLoad, TakesAValueInRangeAndTheDefaultOtherwiseWithOneLine) {
    const LoadCase& c = GetParam();
    c.store(store);
    ScopedCapture log;
    const cData& d = load();
    EXPECT_EQ(loadedText(d, c.key), c.loaded);
    if (c.says.empty()) {
        // front() runs just when the check has failed, and then there is a line to show.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        return;
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], c.says);
    // The default is written back: the next scene's record takes it without a word.
    if (c.key == "mc") EXPECT_EQ(store.getString("mc", "?"), c.loaded);
    else EXPECT_EQ(std::to_string(store.getInt(c.key, -99)), c.loaded);
    engine.loadNow("empty");
    log.clear();
    EXPECT_EQ(loadedText(load(), c.key), c.loaded);
    EXPECT_TRUE(log.lines.empty());
}

// The returned function keeps its own copies of the key and the value, so it can run long after
// the row was built.
std::function<void(PrefsStore&)> setInt(std::string key, int v) {
    return [key, v](PrefsStore& s) { s.setInt(key, v); };
}

std::function<void(PrefsStore&)> setText(std::string key, std::string v) {
    return [key, v](PrefsStore& s) { s.setString(key, v); };
}

// Builds the line expected for a value out of range: outside("xa", 11, "0 to 10", 0) gives key
// "xa" holds 11, outside 0 to 10; using the default 0.
std::string outside(const std::string& key, int v, const std::string& range, int def) {
    return "cData: memory: key \"" + key + "\" holds " + std::to_string(v) + ", outside " + range + "; using the default " +
           std::to_string(def);
}

// Starts with the quote that closes the stored text, which a row puts in front.
const std::string kNotColours = "\", no colour index 0 to 7 among pieces joined by \",\"; using the default \"\"";

// Many rows sit at an edge: level 17 is taken and 18 refused, break-ice index 102 taken and 103
// refused. For colours one usable piece is enough and the text is kept as it stands, so "2,abc,,7"
// passes while "8,-1,42" has no index from 0 to 7. Length counts as well: a 0 followed by 64
// commas has a usable piece but is refused, and the line shows its first 40 characters, the 0 and
// 39 commas, then three dots.
INSTANTIATE_TEST_SUITE_P(
    Values, RecordLoad,
    ::testing::Values(
        LoadCase{"LevelZero", setInt("currentLevel", 0), "currentLevel", "1", outside("currentLevel", 0, "1 to 17", 1)},
        LoadCase{"LevelEighteen", setInt("currentLevel", 18), "currentLevel", "1", outside("currentLevel", 18, "1 to 17", 1)},
        LoadCase{"LevelSeventeen", setInt("currentLevel", 17), "currentLevel", "17", ""},
        LoadCase{"NegativeHints", setInt("total_hint", -1), "total_hint", "3",
                 outside("total_hint", -1, "0 to 1000000000", 3)},
        LoadCase{"NegativeCoins", setInt("c", -5), "c", "30", outside("c", -5, "0 to 1000000000", 30)},
        LoadCase{"CoinsAtTheCeiling", setInt("c", 1000000000), "c", "1000000000", ""},
        LoadCase{"CoinsNearTheIntegerLimit", setInt("c", 2147483647), "c", "30",
                 outside("c", 2147483647, "0 to 1000000000", 30)},
        LoadCase{"NegativeHammers", setInt("hammer", -2), "hammer", "3", outside("hammer", -2, "0 to 1000000000", 3)},
        LoadCase{"BreakIceIndexPastTheTables", setInt("bits", 103), "bits", "0", outside("bits", 103, "0 to 102", 0)},
        LoadCase{"BreakIceIndexNegative", setInt("bits", -1), "bits", "0", outside("bits", -1, "0 to 102", 0)},
        LoadCase{"BreakIceLastTable", setInt("bits", 102), "bits", "102", ""},
        LoadCase{"StageBeyondTheCeiling", setInt("cmu", 13), "cmu", "0", outside("cmu", 13, "0 to 12", 0)},
        LoadCase{"StageAtTheCeiling", setInt("cmu", 12), "cmu", "12", ""},
        LoadCase{"TutorialFlagTwo", setInt("cstut", 2), "cstut", "0", outside("cstut", 2, "0 to 1", 0)},
        LoadCase{"MixedIntroFlagNegative", setInt("tm", -1), "tm", "0", outside("tm", -1, "0 to 1", 0)},
        LoadCase{"ExtraVideosBeyondTheTenth", setInt("xa", 11), "xa", "0", outside("xa", 11, "0 to 10", 0)},
        LoadCase{"ExtraVideosAllTen", setInt("xa", 10), "xa", "10", ""},
        LoadCase{"CloudSmallerThanItsStart", setInt("cs", 9), "cs", "10", outside("cs", 9, "10 to 1000000000", 10)},
        LoadCase{"WaterAboveTheCloud",
                 [](PrefsStore& s) {
                     // One above the capacity is cut to the capacity, 20, rather than set back to
                     // the default 0.
                     s.setInt("cs", 20);
                     s.setInt("cm", 21);
                 },
                 "cm", "20", "cData: memory: key \"cm\" holds 21, more than the cloud's capacity 20; using 20"},
        LoadCase{"WaterBeyondAnyCloud",
                 [](PrefsStore& s) {
                     s.setInt("cs", 20);
                     // This one is not cut to 20 but gives the default 0, although the line names
                     // the same limit of 20.
                     s.setInt("cm", 1000000001);
                 },
                 "cm", "0", outside("cm", 1000000001, "0 to 20", 0)},
        LoadCase{"WaterFillingTheCloud",
                 [](PrefsStore& s) {
                     // A full cloud is in range and taken silently. The limit is the stored 20,
                     // not the default capacity of 10.
                     s.setInt("cs", 20);
                     s.setInt("cm", 20);
                 },
                 "cm", "20", ""},
        LoadCase{"HintsAsText", setText("total_hint", "12abc"), "total_hint", "3",
                 "cData: memory: key \"total_hint\" holds a text, not an integer; using the default 3"},
        LoadCase{"CoinsAsFloat", [](PrefsStore& s) { s.setFloat("c", 1e30f); }, "c", "30",
                 "cData: memory: key \"c\" holds a float, not an integer; using the default 30"},
        LoadCase{"ColoursChosen", setText("mc", "0,3,5"), "mc", "0,3,5", ""},
        LoadCase{"ColoursAllEight", setText("mc", "7,6,5,4,3,2,1,0"), "mc", "7,6,5,4,3,2,1,0", ""},
        LoadCase{"ColoursWithPiecesTheScenesSkip", setText("mc", "2,abc,,7"), "mc", "2,abc,,7", ""},
        LoadCase{"ColoursNoneUsable", setText("mc", "8,-1,42"), "mc", "",
                 "cData: memory: key \"mc\" holds the text \"8,-1,42" + kNotColours},
        LoadCase{"ColoursNotNumbers", setText("mc", "hello"), "mc", "",
                 "cData: memory: key \"mc\" holds the text \"hello" + kNotColours},
        LoadCase{"ColourHugeNumber", setText("mc", "99999999999999999999"), "mc", "",
                 "cData: memory: key \"mc\" holds the text \"99999999999999999999" + kNotColours},
        LoadCase{"ColoursLongerThanAnyChoice", setText("mc", "0" + std::string(64, ',')), "mc", "",
                 "cData: memory: key \"mc\" holds the text \"0" + std::string(39, ',') + "..." + kNotColours},
        LoadCase{"ColoursHuge", setText("mc", std::string(1 << 20, '1')), "mc", "",
                 "cData: memory: key \"mc\" holds the text \"" + std::string(40, '1') + "..." + kNotColours},
        LoadCase{"ColoursAsAnInteger", setInt("mc", 3), "mc", "",
                 "cData: memory: key \"mc\" holds an integer, not a text; using the default \"\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

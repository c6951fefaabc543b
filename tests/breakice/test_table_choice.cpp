// Which table a break-ice level plays, how a cleared level moves on, and the level label.
#include <gtest/gtest.h>

#include "breakice/TableChoice.h"
#include "breakice/tables/cBreakIceQuestData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "player/cData.h"

using namespace posy;

namespace {

constexpr int kCount = cBreakIceQuestData::kTableCount;

struct TableChoiceFixture : ::testing::Test {
    MemoryPrefs store;
    Engine engine;

    TableChoiceFixture() {
        Prefs::use(&store);
        engine.registerScene("record", [](Scene& s) { s.createRoot("Canvas")->add<cData>(); });
    }
    ~TableChoiceFixture() override { Prefs::use(nullptr); }

    // A fresh scene's record, read from the store as every scene start does.
    cData& record() {
        engine.loadNow("record");
        return *cData::Self;
    }
};

TEST_F(TableChoiceFixture, ClearedLevelsWalkThroughEveryTableAndStartAgain) {
    store.setInt("bits", 101);
    advanceTableIndex(record(), kCount);
    EXPECT_EQ(store.getInt("bits", -1), 102);
    EXPECT_EQ(chooseTableIndex(record(), kCount), 102);
    advanceTableIndex(record(), kCount);
    EXPECT_EQ(store.getInt("bits", -1), 0);
    EXPECT_EQ(record()._biTblIdx, 0);

    // From a fresh store every table comes once before the first comes back.
    Prefs::use(nullptr);
    MemoryPrefs fresh;
    Prefs::use(&fresh);
    std::vector<int> played;
    for (int level = 0; level < kCount + 1; ++level) {
        played.push_back(chooseTableIndex(record(), kCount));
        advanceTableIndex(*cData::Self, kCount);
    }
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(played[static_cast<size_t>(i)], i);
    EXPECT_EQ(played.back(), 0);
}

TEST_F(TableChoiceFixture, ALostLevelPlaysTheSameTableAgain) {
    store.setInt("bits", 37);
    EXPECT_EQ(chooseTableIndex(record(), kCount), 37);
    // Losing touches nothing; the retry loads the scene again.
    EXPECT_EQ(chooseTableIndex(record(), kCount), 37);
    EXPECT_EQ(store.getInt("bits", -1), 37);
}

TEST_F(TableChoiceFixture, AStoredIndexOffTheListIsBroughtBackToTheFirstTable) {
    for (int stored : {-1, kCount, 5000}) {
        SCOPED_TRACE(stored);
        // The record's loading takes the first table for an index it does not take, with its line.
        store.setInt("bits", stored);
        ScopedCapture log;
        EXPECT_EQ(chooseTableIndex(record(), kCount), 0);
        EXPECT_EQ(store.getInt("bits", -1), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind(str("cData: memory: key \"bits\" holds ", stored, ", outside 0 to 102"), 0), 0u)
            << log.lines[0];
        // An index set on the record in play (the developer's aid) is brought back here.
        log.clear();
        cData& d = record();
        d.setBreakIceTblIndex(stored);
        EXPECT_EQ(chooseTableIndex(d, kCount), 0);
        EXPECT_EQ(store.getInt("bits", -1), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], str("break-ice table index ", stored, " is outside 0-102, back to table 0"));
        log.clear();
        EXPECT_EQ(chooseTableIndex(record(), kCount), 0);
        EXPECT_TRUE(log.lines.empty());
    }
    // Clearing a level with a damaged index also lands inside the list.
    cData& d = record();
    d.setBreakIceTblIndex(-7);
    advanceTableIndex(d, kCount);
    EXPECT_EQ(store.getInt("bits", -1), 1);
}

TEST(TableChoice, LevelLabelShowsTheTableAndTheCount) {
    EXPECT_EQ(levelLabelText(0, kCount), "level\n1 / 103");
    EXPECT_EQ(levelLabelText(102, kCount), "level\n103 / 103");
}

}  // namespace

// Ice growing on the board: the interval of each table, the first freeze, the snowflake's count, a
// hint frozen over, and the level lost when no tile is left to freeze.
#include "BreakIceFixture.h"

#include "breakice/tables/TableText.h"

namespace posy::test {
namespace {

using IceSpawning = BreakIceFixture;

// A table of each interval, each case on its own so that they run side by side.
struct SpawnCase {
    int table;
    float interval;
};

void PrintTo(const SpawnCase& k, std::ostream* os) { *os << "table " << k.table; }

class IceSpawningTables : public BreakIceFixture, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(IceSpawningTables, EachTableFreezesAtItsIntervalAndTheFirstCellAtOnce) {
    const SpawnCase k = GetParam();
    std::vector<mTableData> data;
    std::vector<mTable> tables;
    convertDataToTable(data, tables);
    const mItemMove firstCell = tables[static_cast<size_t>(k.table)].m_moves.front();
    load(k.table);
    EXPECT_FLOAT_EQ(quest->_spawnTime, k.interval);
    // Frozen in the first frame after the deal, on the first cell of the freezing order.
    ASSERT_EQ(bi->_itemHasIces.size(), 1u);
    EXPECT_TRUE(iced(firstCell.m_r, firstCell.m_c));
    EXPECT_FALSE(inMoves(firstCell.m_r, firstCell.m_c));
    EXPECT_FALSE(tappable(firstCell.m_r, firstCell.m_c));
    const double first = now();
    ASSERT_TRUE(stepUntil([this] { return bi->_itemHasIces.size() == 2; }, k.interval + 1.f));
    EXPECT_NEAR(now() - first, k.interval, 1.5 * kFrame);
    const double second = now();
    ASSERT_TRUE(stepUntil([this] { return bi->_itemHasIces.size() == 3; }, k.interval + 1.f));
    EXPECT_NEAR(now() - second, k.interval, 1.5 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Tables, IceSpawningTables,
                         ::testing::Values(SpawnCase{0, 12.f}, SpawnCase{3, 9.f}, SpawnCase{20, 6.f}),
                         [](const auto& info) { return "Table" + std::to_string(info.param.table); });

TEST(IceSpawningIntervals, TablesFromTheSeventhOnFreezeEverySixSeconds) {
    EXPECT_EQ(cBreakIceQuest::intervalFor(6), 6.f);
    EXPECT_EQ(cBreakIceQuest::intervalFor(102), 6.f);
}

TEST_F(IceSpawning, TheSnowflakeGrowsOverTheIntervalThenFliesToTheNextCell) {
    load(0);
    cSnowFlare* flake = quest->_cSnowFlare;
    ASSERT_TRUE(flake->node()->activeSelf());
    wait(5.55f);  // half of 12 - 0.9 s
    EXPECT_NEAR(flake->node()->localScale.x, 0.5f, 0.02f);
    // Its number says the seconds left, at its own size over the half-grown flake.
    EXPECT_EQ(flake->_lbSeconds->text, "7");  // 5.55 + 0.9 s still to go
    EXPECT_TRUE(flake->_lbSeconds->node()->activeInHierarchy());
    EXPECT_NEAR(flake->_lbSeconds->node()->localScale.x * flake->node()->localScale.x, 1.f, 0.001f);
    const std::vector<Cell> m = moves();
    wait(5.6f);
    // The flight is under way, to the tile that freezes next, and the flake itself is hidden.
    Node* flying = flake->_cSnowFlareMove->node();
    EXPECT_TRUE(flying->activeInHierarchy());
    EXPECT_EQ(flying->parent(), tile(m.front().r, m.front().c)->node());
    EXPECT_FALSE(flake->node()->activeSelf());
    // While spawning is stopped the flake stays at nothing.
    quest->stopSpawningIce();
    EXPECT_FALSE(flake->node()->activeSelf());
    quest->showSnowFlare();
    steps(1);
    EXPECT_EQ(flake->node()->localScale.x, 0.f);
}

TEST_F(IceSpawning, IceOnAHintedTileClearsTheHint) {
    load(0);
    quest->stopSpawningIce();
    bool noHint = true;
    bi->useHint(noHint);
    ASSERT_FALSE(noHint);
    ASSERT_EQ(bi->m_lst_hinting.size(), 2u);
    vItem* a = bi->m_lst_hinting[0];
    vItem* b = bi->m_lst_hinting[1];
    freeze(a->m_row, a->m_col);
    EXPECT_TRUE(bi->m_lst_hinting.empty());
    EXPECT_EQ(a->m_imgBtn->color, a->m_colorNormal);
    EXPECT_EQ(b->m_imgBtn->color, b->m_colorNormal);
}

TEST_F(IceSpawning, ATileThatFreezesWhileSelectedIsDropped) {
    load(0);
    quest->stopSpawningIce();
    Cell a{}, b{};
    ASSERT_TRUE(findPair([](const std::vector<mCell>&) { return true; }, a, b));
    tap(a.r, a.c);
    ASSERT_EQ(bi->_item1, tile(a.r, a.c));
    freeze(a.r, a.c);
    EXPECT_EQ(bi->_item1, nullptr);
    tap(b.r, b.c);
    EXPECT_TRUE(tile(a.r, a.c)->node()->activeSelf()) << "the frozen tile cannot be taken off with its partner";
}

TEST_F(IceSpawning, ADueFreezeWithNoFreeTileLeftLosesTheLevel) {
    load(4);
    quest->stopSpawningIce();
    // Two tiles of one picture, both frozen: nothing can move any more.
    setBoard({{4, 4, 7}, {4, 6, 7}});
    freeze(4, 4, false);
    freeze(4, 6, false);
    EXPECT_TRUE(moves().empty());
    ASSERT_TRUE(stepUntil([this] { return bi->_panelLoseGame->activeSelf(); }, 3.f));
    EXPECT_TRUE(log.contains("NO PATH"));
    EXPECT_FALSE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    EXPECT_FALSE(bi->enabled);
    EXPECT_FALSE(quest->enabled);
    EXPECT_TRUE(bi->boardOver());
    EXPECT_EQ(prefs.getInt(cData::kBiTblIdx, -1), 4) << "a lost level keeps its table";
    // The spawner's own rule: a freeze due with no free cell left loses the level.
    log.clear();
    quest->spawnIce();
    EXPECT_TRUE(log.contains("LOSE GAME"));
    // Trying again plays the same table with its whole freezing order.
    click("Canvas/PanelLoseGame/Card/BtnNewGame");
    bi = cBreakIce::Self;
    ASSERT_TRUE(stepUntil([this] { return bi->boardReady(); }, 1.f));
    EXPECT_EQ(bi->_lbLevel->text, "level\n5 / 103");
    EXPECT_EQ(bi->_currentTbl->m_moves.size(), 120u);
}

}  // namespace
}  // namespace posy::test

// Breaking ice: by the glow that runs along a removed pair's line, at the end of the line's 0.7 s, and
// the level cleared by the last ice.
#include "BreakIceFixture.h"

#include "breakice/tables/cBreakIceQuestData.h"

namespace posy::test {
namespace {

using IceBreaking = BreakIceFixture;

// A two-cell pair in the middle of the board with at least `n` free tiles beside it.
bool middlePair(const BreakIceFixture& f, size_t n, Cell& a, Cell& b) {
    return f.findPair(
        [&f, n](const std::vector<mCell>& p) {
            if (p.size() != 2 || p[0].r < 2 || p[0].r > 7) return false;
            size_t free = 0;
            for (Cell x : f.beside(p)) free += f.iced(x.r, x.c) ? 0 : 1;
            return free >= n;
        },
        a, b);
}

TEST_F(IceBreaking, ThreeIcedTilesBesideOneLineAllBreakAndGoToTheEndOfTheFreezingOrder) {
    load(0);
    quest->stopSpawningIce();
    ASSERT_EQ(bi->_itemHasIces.size(), 1u);
    const vItem* first = bi->_itemHasIces.front();
    Cell a{}, b{};
    ASSERT_TRUE(middlePair(*this, 3, a, b));
    std::vector<Cell> ice;
    for (Cell x : beside(pathOf(a.r, a.c, b.r, b.c)))
        if (!iced(x.r, x.c) && ice.size() < 3) ice.push_back(x);
    for (Cell x : ice) freeze(x.r, x.c);
    wait(0.6f);  // the frost is over: the ice shows
    quest->stopSpawningIce();
    for (Cell x : ice) ASSERT_TRUE(iced(x.r, x.c) && !tappable(x.r, x.c) && !inMoves(x.r, x.c));

    tap(a.r, a.c);
    tap(b.r, b.c);
    ASSERT_TRUE(bi->_isDrawingPath);
    // The three went on the list when the pair did; the glow breaks the first it touches at once.
    EXPECT_EQ(bi->_itemHasIcesExplose.size() + static_cast<size_t>(std::count_if(ice.begin(), ice.end(), [this](Cell x) {
                  return !iced(x.r, x.c);
              })),
              3u);
    // Every other tile is off while the line runs (a broken tile's button comes back with its ice).
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) {
            if (std::find(ice.begin(), ice.end(), Cell{r, c}) != ice.end()) continue;
            ASSERT_FALSE(tile(r, c)->node()->activeSelf() && tappable(r, c)) << r << "," << c;
        }
    wait(0.8f);
    const auto byGlow = std::count_if(log.lines.begin(), log.lines.end(),
                                      [](const std::string& l) { return l.rfind("hitIce explose, ice = ", 0) == 0; });
    const auto atTheEnd = std::count_if(log.lines.begin(), log.lines.end(),
                                        [](const std::string& l) { return l.rfind("explose item ", 0) == 0; });
    EXPECT_EQ(byGlow + atTheEnd, 3);
    EXPECT_GE(byGlow, 1) << "the glow breaks the ice it passes";
    EXPECT_FALSE(log.contains("reWinGame")) << "the first ice of the level is still there";
    EXPECT_FALSE(bi->_isDrawingPath);
    for (Cell x : ice) {
        EXPECT_FALSE(iced(x.r, x.c)) << x.r << "," << x.c;
        EXPECT_FALSE(listed(x.r, x.c));
        EXPECT_TRUE(tappable(x.r, x.c));
    }
    // The three broken cells are now the last three of the freezing order.
    const std::vector<Cell> m = moves();
    ASSERT_GE(m.size(), 3u);
    std::vector<Cell> tail(m.end() - 3, m.end()), want = ice;
    auto less = [](Cell p, Cell q) { return p.r != q.r ? p.r < q.r : p.c < q.c; };
    std::sort(tail.begin(), tail.end(), less);
    std::sort(want.begin(), want.end(), less);
    EXPECT_EQ(tail, want);
    EXPECT_TRUE(bi->_itemHasIcesExplose.empty());
    EXPECT_EQ(bi->_itemHasIces, std::vector<vItem*>{const_cast<vItem*>(first)});
}

TEST_F(IceBreaking, DiagonalIceAndIceGrownDuringTheLineStay) {
    load(0);
    Cell a{}, b{};
    ASSERT_TRUE(findPair(
        [this](const std::vector<mCell>& p) {
            return p.size() == 2 && p[0].r == p[1].r && p[0].r >= 2 && p[0].r <= 7 && std::min(p[0].c, p[1].c) >= 2 &&
                   std::max(p[0].c, p[1].c) <= 14 && !iced(p[0].r + 1, std::min(p[0].c, p[1].c) - 1) &&
                   !iced(p[0].r - 1, std::min(p[0].c, p[1].c));
        },
        a, b));
    const int left = std::min(a.c, b.c);
    const Cell diagonal{a.r + 1, left - 1}, below{a.r - 1, left};
    freeze(diagonal.r, diagonal.c);
    wait(0.6f);
    quest->stopSpawningIce();
    const size_t icedBefore = bi->_itemHasIces.size();

    tap(a.r, a.c);
    tap(b.r, b.c);
    ASSERT_TRUE(bi->_isDrawingPath);
    // Ice that grows beside the line while it runs: frozen at once, its move check put off.
    wait(0.1f);
    freeze(below.r, below.c, false);
    EXPECT_TRUE(iced(below.r, below.c));
    EXPECT_FALSE(tappable(below.r, below.c));
    EXPECT_TRUE(bi->_isRequestCheckPath) << "the check waits for the line";
    EXPECT_FALSE(tile(below.r, below.c)->m_goIce->activeSelf()) << "hidden under its frost";
    wait(0.8f);
    EXPECT_FALSE(bi->_isDrawingPath);
    EXPECT_FALSE(bi->_isRequestCheckPath) << "the put-off check ran at the line's end";
    EXPECT_TRUE(iced(diagonal.r, diagonal.c)) << "a diagonal neighbour is not beside the line";
    EXPECT_TRUE(iced(below.r, below.c)) << "only ice listed when the pair went breaks";
    EXPECT_TRUE(tile(below.r, below.c)->m_goIce->activeSelf());
    EXPECT_EQ(bi->_itemHasIces.size(), icedBefore + 1);
    EXPECT_FALSE(tappable(diagonal.r, diagonal.c));
}

// A level is won when its last ice breaks, and it starts with one: no table may hand the player a first
// join that breaks it. The tables in four shards that run side by side.
constexpr int kTableShards = 4;

class IceBreakingTables : public BreakIceFixture, public ::testing::WithParamInterface<int> {};

TEST_P(IceBreakingTables, NoTableIsWonByItsFirstJoin) {
    for (int idx = GetParam(); idx < cBreakIceQuestData::kTableCount; idx += kTableShards) {
        SCOPED_TRACE("table " + std::to_string(idx));
        load(idx);
        ASSERT_EQ(bi->_itemHasIces.size(), 1u);
        const Cell first{bi->_itemHasIces[0]->m_row, bi->_itemHasIces[0]->m_col};
        int joins = 0;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c) {
                if (!tile(r, c)->node()->activeSelf() || iced(r, c)) continue;
                for (const mPath& p : tile(r, c)->m_lst_path) {
                    if (iced(p.m_dest.r, p.m_dest.c) || p.m_lst_cell->empty()) continue;
                    ++joins;
                    const std::vector<Cell> near = beside(*p.m_lst_cell);
                    EXPECT_EQ(std::find(near.begin(), near.end(), first), near.end())
                        << "the join of " << r << "," << c << " and " << p.m_dest.r << "," << p.m_dest.c;
                }
            }
        EXPECT_GT(joins, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, IceBreakingTables, ::testing::Range(0, kTableShards));

TEST_F(IceBreaking, TheLastIceClearsTheLevelWithTilesLeftAndTheNextTableComesAtOnce) {
    load(101);
    ASSERT_EQ(bi->_itemHasIces.size(), 1u) << "the first cell froze at once";
    vItem* first = bi->_itemHasIces.front();
    // One ice beside a pair's line; the table's first ice goes under the hammer.
    Cell a{}, b{};
    ASSERT_TRUE(middlePair(*this, 1, a, b));
    Cell x{};
    for (Cell n : beside(pathOf(a.r, a.c, b.r, b.c)))
        if (!iced(n.r, n.c)) x = n;
    freeze(x.r, x.c);
    click("Canvas/GamePlay/HudLeft/BtnHammer");
    tapAt(first->node()->worldPosition());
    wait(1.1f);
    ASSERT_EQ(bi->_itemHasIces, std::vector<vItem*>{tile(x.r, x.c)});
    tap(a.r, a.c);
    tap(b.r, b.c);
    ASSERT_TRUE(stepUntil([this] { return log.contains("reWinGame"); }, 1.f));
    EXPECT_EQ(prefs.getInt(cData::kBiTblIdx, -1), 102) << "stored before any panel shows";
    EXPECT_EQ(bi->_totalItem, 118);
    EXPECT_TRUE(bi->_cPanelQuestOutro->node()->activeSelf());
    EXPECT_TRUE(bi->boardOver());
    // The several places that see a cleared level end it once.
    wait(1.f);
    EXPECT_EQ(log.count("reWinGame"), 1u);
    EXPECT_EQ(prefs.getInt(cData::kBiTblIdx, -1), 102);
    // The banner, the clear, then the next-level panel with a hammer earned.
    const int hammers = cData::Self->_totalHammer;
    ASSERT_TRUE(stepUntil([this] { return bi->_goPanelNextLevel->activeSelf(); }, 20.f));
    EXPECT_EQ(log.count("winGame"), 1u);
    EXPECT_EQ(cData::Self->_totalHammer, hammers + 1);
    EXPECT_EQ(prefs.getInt(cData::kTotalHammer, -1), hammers + 1);
    EXPECT_FALSE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    click("Canvas/PanelNextLevel/Card/BtnNewGame");
    bi = cBreakIce::Self;
    ASSERT_TRUE(stepUntil([this] { return bi->boardReady(); }, 1.f));
    EXPECT_EQ(bi->_lbLevel->text, "level\n103 / 103");
}

TEST_F(IceBreaking, ClearingTheLastTableGoesBackToTheFirst) {
    load(102);
    bi->reWinGame();
    EXPECT_EQ(prefs.getInt(cData::kBiTblIdx, -1), 0);
}

}  // namespace
}  // namespace posy::test

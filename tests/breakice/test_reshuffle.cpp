// The reshuffle of the ice-free pictures, its flights and its hint; the move check; and the two
// reshuffles that would leave the game waiting for ever.
#include "BreakIceFixture.h"

#include <map>

#include "breakice/cBreakIceShuffleItem.h"

namespace posy::test {
namespace {

using Reshuffle = BreakIceFixture;

std::map<int, int> pictureCounts(const BreakIceFixture& f) {
    std::map<int, int> n;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c)
            if (f.bi->_items(r, c) >= 0) ++n[f.bi->_items(r, c)];
    return n;
}

TEST_F(Reshuffle, IcedTilesKeepTheirPlaceAndPictureAndTheOthersFlyToTheirNewCells) {
    load(0);
    quest->stopSpawningIce();
    const std::vector<Cell> frozen{{2, 2}, {5, 9}, {8, 15}};
    for (Cell x : frozen) freeze(x.r, x.c);
    wait(0.6f);
    quest->stopSpawningIce();
    std::map<int, int> pictures;
    for (Cell x : frozen) pictures[x.r * 100 + x.c] = bi->_items(x.r, x.c);
    const std::map<int, int> counts = pictureCounts(*this);
    const Grid<int> before = bi->_items;

    bi->re_order();
    EXPECT_TRUE(bi->_isReOrdering);
    EXPECT_TRUE(bi->boardBusy());
    EXPECT_GT(bi->_cBreakIceShuffle->_shuffleActionItems.size(), 100u);
    for (Cell x : frozen) {
        EXPECT_EQ(bi->_items(x.r, x.c), pictures[x.r * 100 + x.c]);
        EXPECT_TRUE(iced(x.r, x.c) && tile(x.r, x.c)->m_goIce->activeSelf() && !tappable(x.r, x.c));
    }
    EXPECT_EQ(pictureCounts(*this), counts);
    EXPECT_NE(bi->_items, before) << "the free pictures were dealt again";
    // The index follows the grid.
    for (const auto& kv : bi->_dicCell)
        for (const mCell& m : kv.second) EXPECT_EQ(bi->_items(m.r, m.c), kv.first);
    // A moved tile hides its picture until its flight lands.
    Cell moved{};
    for (int r = 1; r <= 8 && moved.r == 0; ++r)
        for (int c = 1; c <= 15; ++c)
            if (before(r, c) != bi->_items(r, c)) {
                moved = {r, c};
                break;
            }
    EXPECT_FALSE(tile(moved.r, moved.c)->m_imgMain->enabled);
    wait(1.05f);
    EXPECT_FALSE(bi->_isReOrdering);
    EXPECT_TRUE(bi->_cBreakIceShuffle->_shuffleActionItems.empty());
    EXPECT_EQ(bi->_cBreakIceShuffle->node()->childCount(), 120) << "every flight is back in the pool";
    EXPECT_TRUE(tile(moved.r, moved.c)->m_imgMain->enabled);
    // The hint: one pair of free tiles that the line can join.
    ASSERT_EQ(bi->m_lst_hinting.size(), 2u);
    vItem* h = bi->m_lst_hinting[0];
    vItem* g = bi->m_lst_hinting[1];
    EXPECT_FALSE(h->m_goIce || g->m_goIce);
    EXPECT_FALSE(h->check_path_exists(g->m_row, g->m_col)->empty());
    EXPECT_TRUE(quest->isInvoking(cBreakIceQuest::kSpawnIce)) << "the ice grows again";
    // The next tap clears the hint.
    tap(h->m_row, h->m_col);
    EXPECT_TRUE(bi->m_lst_hinting.empty());
}

TEST_F(Reshuffle, WithTwoFreeTilesEachKeepsItsCell) {
    load(0);
    quest->stopSpawningIce();
    setBoard({{3, 3, 5}, {3, 9, 5}, {6, 4, 8}, {6, 12, 8}});
    freezeTogether({{3, 3}, {6, 4}});
    bi->re_order();
    EXPECT_EQ(bi->_cBreakIceShuffle->_shuffleActionItems.size(), 2u);
    // The pick among the free positions never takes the last while another is left.
    EXPECT_EQ(bi->_items(3, 9), 5);
    EXPECT_EQ(bi->_items(6, 12), 8);
}

TEST_F(Reshuffle, AMoveCheckWithNoFreePairReshufflesAndTheIceResumesASecondLater) {
    load(0);
    quest->stopSpawningIce();
    // Two pairs; freezing one tile of each leaves no pair of free tiles.
    setBoard({{2, 2, 5}, {2, 4, 5}, {6, 6, 8}, {6, 8, 8}});
    freeze(2, 2, false);
    log.clear();
    freeze(6, 6, false);
    EXPECT_TRUE(log.contains("NO PATH"));
    EXPECT_TRUE(bi->_isReOrdering);
    EXPECT_FALSE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    ASSERT_TRUE(stepUntil([this] { return bi->_panelLoseGame->activeSelf(); }, 1.5f))
        << "after the reshuffle only frozen tiles can be joined";
}

TEST_F(Reshuffle, OneThatLeavesNoJoinablePairIsDealtAgainABoundedNumberOfTimesThenTheLevelIsLost) {
    load(0);
    quest->stopSpawningIce();
    // A checkerboard of two pictures: no pair can be joined. The frozen pair keeps its place and the
    // other two, the only free positions, keep theirs: every deal gives the same board.
    setBoard({{4, 4, 1}, {5, 5, 1}, {4, 5, 2}, {5, 4, 2}});
    freezeTogether({{4, 4}, {5, 5}});
    quest->stopSpawningIce();
    bi->re_order();
    ASSERT_TRUE(stepUntil([this] { return bi->_panelLoseGame->activeSelf(); }, 2.f + cBreakIce::kMaxReshuffleRetries * 1.1f));
    EXPECT_TRUE(log.contains(str("reshuffle again, ", cBreakIce::kMaxReshuffleRetries, " of ", cBreakIce::kMaxReshuffleRetries)));
    EXPECT_FALSE(log.contains(str("reshuffle again, ", cBreakIce::kMaxReshuffleRetries + 1, " of ", cBreakIce::kMaxReshuffleRetries)));
    EXPECT_TRUE(log.contains("NO PATH after reshuffling, LOSE GAME"));
    EXPECT_FALSE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
}

TEST_F(Reshuffle, OneWithNothingToFlyEndsAtOnce) {
    load(0);
    quest->stopSpawningIce();
    setBoard({{4, 4, 1}, {4, 9, 1}, {7, 4, 2}, {7, 9, 2}});
    freezeTogether({{4, 4}, {4, 9}, {7, 4}});
    log.clear();
    freeze(7, 9, false);  // every tile is frozen: the move check reshuffles, nothing moves
    EXPECT_TRUE(log.contains("_shuffleActionItems = 0"));
    EXPECT_FALSE(bi->_isReOrdering) << "ended at once";
    EXPECT_TRUE(bi->_panelLoseGame->activeSelf()) << "and only frozen tiles can be joined";
}

}  // namespace
}  // namespace posy::test

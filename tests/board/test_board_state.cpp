// The picture index map and the plain board's updates shared by the controllers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardData.h"
#include "board/OrderedMap.h"
#include "tools/board/LabBoard.h"

namespace posy {
namespace {

// Checks what the board rules rely on: a map that enumerates its keys in insertion order, and the
// update that takes a matched pair off the board. The second test draws a board, analyses it so
// that paths exist, then removes pairs and looks at the cells, the stored paths and the index
// together.
TEST(OrderedMap, EnumeratesKeysInInsertionOrderAndKeepsItAfterRemoval) {
    OrderedMap<int, std::vector<mCell>> m;
    for (int key : {42, 7, 64, 3}) m[key].emplace_back(key, key);
    m[7].emplace_back(0, 0);
    auto keys = [&] {
        std::vector<int> k;
        for (const auto& e : m) k.push_back(e.first);
        return k;
    };
    EXPECT_EQ(keys(), (std::vector<int>{42, 7, 64, 3}));
    EXPECT_EQ(m.find(7)->size(), 2u);
    EXPECT_TRUE(m.erase(64));
    EXPECT_FALSE(m.erase(64));
    EXPECT_EQ(keys(), (std::vector<int>{42, 7, 3}));
    // An erased key that returns goes to the end, not back to its old place.
    m[64];
    EXPECT_EQ(keys(), (std::vector<int>{42, 7, 3, 64}));
    EXPECT_EQ(m.find(5), nullptr);
    EXPECT_EQ(m.size(), 4);
}

// ---------------------------------------------------------------- board updates

TEST(BoardUpdate, MatchedPairLeavesTheBoardAndEveryStoredPath) {
    LabBoard lab;
    loadInto(lab, drawBoard({"A.A............", "...............", "B......B.......", "...............", "...............",
                             "...............", "...............", "A.............A"}));
    lab.analyze();
    ASSERT_FALSE(lab.paths(8, 1).empty());
    ASSERT_FALSE(lab.paths(6, 1).empty());
    // Picture 0 keeps two of its four tiles, so its key stays; the paths of picture 1, which was
    // not touched, are dropped as well.
    lab.removePair(8, 3, 1, 1);
    EXPECT_EQ(lab.items(8, 3), -1);
    EXPECT_EQ(lab.items(1, 1), -1);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) EXPECT_TRUE(lab.paths(r, c).empty()) << r << "," << c;
    ASSERT_NE(lab.dicCell.find(0), nullptr);
    EXPECT_EQ(*lab.dicCell.find(0), (std::vector<mCell>{mCell(1, 15), mCell(8, 1)}));
    EXPECT_EQ(lab.dicCell.begin()->first, 0);

    // These are the last two cells of key 1, so the key itself goes.
    lab.removePair(6, 1, 6, 8);
    EXPECT_EQ(lab.dicCell.find(1), nullptr);
    EXPECT_EQ(lab.dicCell.size(), 1);
}

}  // namespace
}  // namespace posy

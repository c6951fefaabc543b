// The picture index map and the plain board's updates shared by the controllers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardData.h"
#include "board/BoardUpdate.h"
#include "board/OrderedMap.h"
#include "tools/board/LabBoard.h"

namespace posy {
namespace {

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
    lab.removePair(8, 3, 1, 1);
    EXPECT_EQ(lab.items(8, 3), -1);
    EXPECT_EQ(lab.items(1, 1), -1);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) EXPECT_TRUE(lab.paths(r, c).empty()) << r << "," << c;
    ASSERT_NE(lab.dicCell.find(0), nullptr);
    EXPECT_EQ(*lab.dicCell.find(0), (std::vector<mCell>{mCell(1, 15), mCell(8, 1)}));
    EXPECT_EQ(lab.dicCell.begin()->first, 0);

    lab.removePair(6, 1, 6, 8);
    EXPECT_EQ(lab.dicCell.find(1), nullptr);
    EXPECT_EQ(lab.dicCell.size(), 1);
}

TEST(BoardUpdate, BorderPositionsLieTwoThirdsOfACellOutside) {
    Grid<Vec2> pos(10, 17, Vec2{0.f, 0.f});
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) pos(r, c) = {100.f + 120.f * static_cast<float>(c), 50.f + 90.f * static_cast<float>(r)};
    fillBorderPositions(10, 17, Vec2{120.f, 90.f}, pos);
    const float w = 80.f, h = 60.f;
    struct Case {
        int r, c;
        Vec2 expected;
    };
    const Case cases[] = {
        {0, 1, pos(1, 1) - Vec2{0, h}},   {0, 15, pos(1, 15) - Vec2{0, h}}, {9, 7, pos(8, 7) + Vec2{0, h}},
        {4, 0, pos(4, 1) - Vec2{w, 0}},   {4, 16, pos(4, 15) + Vec2{w, 0}}, {0, 0, pos(1, 1) + Vec2{-w, -h}},
        {0, 16, pos(1, 15) + Vec2{w, -h}}, {9, 0, pos(8, 1) + Vec2{-w, h}},  {9, 16, pos(8, 15) + Vec2{w, h}},
    };
    for (const Case& tc : cases) {
        EXPECT_NEAR(pos(tc.r, tc.c).x, tc.expected.x, 1e-3f) << tc.r << "," << tc.c;
        EXPECT_NEAR(pos(tc.r, tc.c).y, tc.expected.y, 1e-3f) << tc.r << "," << tc.c;
    }
}

}  // namespace
}  // namespace posy

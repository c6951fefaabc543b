// The game scene played headless through its real tree and the real input path: taps land on the
// tiles' screen positions and go through the hit test, the buttons and the tiles' click event.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "scenes/MenuScene.h"
#include "board/vItem.h"
#include "classic/cGame.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "player/cData.h"
#include "player/cSound.h"
#include "scenes/DemoScene.h"
#include "../Frame.h"

using namespace posy;

namespace {

using Cell = std::pair<int, int>;

struct DemoFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    Engine engine;
    cGame* game = nullptr;

    DemoFixture() {
        Prefs::use(&prefs);
        Random::seed(7);
        engine.registerScene(kDemoSceneName, buildDemoScene);
    }
    ~DemoFixture() override { Prefs::use(nullptr); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Loads the scene for that stage and level and waits until the board is built.
    void load(int stage = 0, int level = 1) {
        prefs.setInt("cmu", stage);
        prefs.setInt("currentLevel", level);
        engine.loadNow(kDemoSceneName);
        game = cGame::Self;
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < 10 && !game->boardReady(); ++i) steps(1);
        ASSERT_TRUE(game->boardReady());
    }
    void tap(int r, int c) {
        const Vec2 p = game->boardTile(r, c)->worldPosition();
        engine.pointerDown(p);
        engine.pointerUp(p);
        steps(1);
    }
    // Replaces the dealt board by these tiles (all others empty) and analyses it, as a deal would.
    void setBoard(const std::map<Cell, int>& tiles) {
        game->_dicCell.clear();
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c) {
                game->_items(r, c) = -1;
                game->_vItems(r, c)->node()->setActive(false);
                game->_vItems(r, c)->m_lst_path.clear();
            }
        for (const auto& [cell, n] : tiles) {
            vItem* v = game->_vItems(cell.first, cell.second);
            v->init(n, cell.first, cell.second, game->_spriteOrigins[static_cast<size_t>(n)]);
            v->node()->setActive(true);
            game->_items(cell.first, cell.second) = n;
            game->_dicCell[n].emplace_back(cell.first, cell.second);
        }
        game->_totalItem = static_cast<int>(tiles.size());
        game->analyse();
    }
    std::map<Cell, int> board() const {
        std::map<Cell, int> out;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c)
                if (game->_items(r, c) >= 0) out[{r, c}] = game->_items(r, c);
        return out;
    }
    int visibleSegments() const {
        int n = 0;
        for (Node* l : game->_lines) n += l->activeSelf() ? 1 : 0;
        return n;
    }
    bool anyJoinable() const {
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c) {
                int rd, cd;
                if (game->boardFirstPath(r, c, rd, cd)) return true;
            }
        return false;
    }
};

// ------------------------------------------------------------------ the deal

struct DealCase {
    int stage;
    int pictures;
    const char* line;
};

class Deal : public DemoFixture, public ::testing::WithParamInterface<DealCase> {};

TEST_P(Deal, SixtyPairsInRoundsOfThePictureSet) {
    const DealCase& c = GetParam();
    load(c.stage);
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_TRUE(log.contains("lst_rc.len = 120"));
    ASSERT_EQ(static_cast<int>(game->_spriteOrigins.size()), c.pictures);
    std::map<int, int> tiles;
    for (int r = 0; r < 10; ++r)
        for (int col = 0; col < 17; ++col) {
            const bool border = r == 0 || r == 9 || col == 0 || col == 16;
            const int n = game->_items(r, col);
            if (border) {
                EXPECT_EQ(n, -1);
                EXPECT_EQ(game->_vItems(r, col), nullptr);
                continue;
            }
            ASSERT_GE(n, 0);
            ++tiles[n];
            EXPECT_TRUE(game->_vItems(r, col)->node()->activeSelf());
        }
    const int base = 60 / c.pictures;
    for (const auto& [picture, count] : tiles) {
        EXPECT_EQ(count % 2, 0);
        EXPECT_TRUE(count / 2 == base || count / 2 == base + 1) << picture;
    }
    if (60 % c.pictures != 0) {
        EXPECT_EQ(tiles[c.pictures - 1] / 2, base) << "the pool's last picture ends each round";
    }
    // The top-right inner cell is the last free position, so it is the second cell of the last pair.
    const int last = game->_items(8, 15);
    EXPECT_TRUE(game->_dicCell.find(last)->back().at(8, 15));
    // The border positions lie two thirds of a cell outside the tiles.
    EXPECT_NEAR(game->_lstPos(1, 3).y - game->_lstPos(0, 3).y, game->_cellSize.y / 1.5f, 1e-3f);
    EXPECT_NEAR(game->_lstPos(5, 16).x - game->_lstPos(5, 15).x, game->_cellSize.x / 1.5f, 1e-3f);
    EXPECT_TRUE(anyJoinable());
}

INSTANTIATE_TEST_SUITE_P(Stages, Deal,
                         ::testing::Values(DealCase{0, 30, "createSpriteOrigin 1"}, DealCase{2, 36, "createSpriteOrigin 2"},
                                           DealCase{3, 20, "createSpriteOrigin 3"}));

TEST_F(DemoFixture, BeyondTheLastColourSetARandomSetButTheLastIsUsed) {
    for (int seed = 1; seed <= 12; ++seed) {
        Random::seed(static_cast<uint64_t>(seed));
        load(12);
        EXPECT_TRUE(log.contains("createSpriteOrigin 3"));
        EXPECT_NE(game->_spriteOrigins, game->_spriteModes.back()._sprites);
        EXPECT_FALSE(game->_spriteOrigins.empty());
    }
}

TEST_F(DemoFixture, StageWithoutPicturesLeavesAnEmptyBoardAndDoesNotReorderForever) {
    // A scene whose set for the stage is empty (stage 1 now deals the classic set).
    prefs.setInt("cmu", 0);
    engine.loadNow(kDemoSceneName);
    game = cGame::Self;
    game->_spriteModes[0]._sprites.clear();
    for (int i = 0; i < 10 && !game->boardReady(); ++i) steps(1);
    ASSERT_TRUE(game->boardReady());
    EXPECT_TRUE(game->_spriteOrigins.empty());
    EXPECT_TRUE(log.contains("taoMtRandom: no pictures for this stage"));
    EXPECT_TRUE(board().empty());
    EXPECT_EQ(log.count("reOrder: no arrangement opens the board"), 0u);
}

// ------------------------------------------------------------------ taps and matches

TEST_F(DemoFixture, SecondTapOnTheSameTileDeselects) {
    load();
    setBoard({{{2, 2}, 0}, {{2, 3}, 0}});
    tap(2, 2);
    EXPECT_EQ(game->_item1, game->_vItems(2, 2));
    EXPECT_EQ(game->_vItems(2, 2)->m_imgBtn->color, game->_vItems(2, 2)->m_colorHighLight);
    tap(2, 2);
    EXPECT_EQ(game->_item1, nullptr);
    EXPECT_EQ(game->_vItems(2, 2)->m_imgBtn->color, game->_vItems(2, 2)->m_colorNormal);
    EXPECT_TRUE(cSound::Self->m_au_click_item->isPlaying());
    EXPECT_FALSE(cSound::Self->m_au_wrong->isPlaying());
}

struct LineCase {
    const char* what;
    std::map<Cell, int> board;
    Cell a, b;
    int segments;
};

class Lines : public DemoFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, JoinablePairIsRemovedAndItsLineDrawnForAFifthOfASecond) {
    const LineCase& c = GetParam();
    load();
    setBoard(c.board);
    tap(c.a.first, c.a.second);
    tap(c.b.first, c.b.second);
    EXPECT_TRUE(cSound::Self->m_au_eat->isPlaying());
    EXPECT_EQ(game->_items(c.a.first, c.a.second), -1);
    EXPECT_EQ(game->_items(c.b.first, c.b.second), -1);
    EXPECT_FALSE(game->_vItems(c.a.first, c.a.second)->node()->activeSelf());
    EXPECT_EQ(visibleSegments(), c.segments) << c.what;
    // Each segment runs from one corner of the path to the next on the position grid.
    const Node* first = game->_lines[0];
    EXPECT_EQ(first->anchoredPosition, game->_lstPos(c.a.first, c.a.second));
    steps(10);
    EXPECT_EQ(visibleSegments(), c.segments);
    steps(2);  // 0.2 s after the match
    EXPECT_EQ(visibleSegments(), 0);
    EXPECT_EQ(game->_item1, nullptr);
    EXPECT_EQ(game->_item2, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, Lines,
    ::testing::Values(
        LineCase{"straight", {{{3, 3}, 0}, {{3, 7}, 0}, {{6, 6}, 1}, {{6, 9}, 1}}, {3, 3}, {3, 7}, 1},
        LineCase{"one turn", {{{3, 3}, 0}, {{6, 7}, 0}, {{8, 1}, 1}, {{8, 2}, 1}}, {3, 3}, {6, 7}, 2},
        // Walled in left and right, the pair meets through the row above.
        LineCase{"two turns",
                 {{{4, 4}, 0}, {{4, 8}, 0}, {{4, 5}, 1}, {{4, 6}, 2}, {{4, 7}, 3}, {{1, 1}, 1}, {{1, 15}, 2}, {{8, 15}, 3}},
                 {4, 4},
                 {4, 8},
                 3}));

TEST_F(DemoFixture, DifferentPicturesOrNoPathPlayWrongAndClearTheSelection) {
    load();
    // 0 and 0 walled off from each other; 1 elsewhere.
    setBoard({{{4, 4}, 0}, {{4, 6}, 0}, {{4, 5}, 1}, {{3, 5}, 1}, {{5, 5}, 2}, {{3, 4}, 2}, {{5, 4}, 3}, {{3, 6}, 3},
              {{5, 6}, 4}, {{1, 1}, 4}});
    ASSERT_EQ(game->_vItems(4, 4)->check_path_exists(4, 6)->size(), 0u);
    for (Cell second : {Cell{4, 6}, Cell{4, 5}}) {
        tap(4, 4);
        tap(second.first, second.second);
        EXPECT_TRUE(cSound::Self->m_au_wrong->isPlaying());
        EXPECT_EQ(game->_item1, nullptr);
        EXPECT_EQ(game->_item2, nullptr);
        EXPECT_EQ(game->_items(4, 4), 0);
        EXPECT_EQ(game->_vItems(4, 4)->m_imgBtn->color, game->_vItems(4, 4)->m_colorNormal);
    }
}

TEST_F(DemoFixture, TapDuringTheLineIsNoNewSelectionAndTheShiftStillComes) {
    load(0, 2);  // level 2: the pictures above an emptied cell drop down
    setBoard({{{1, 3}, 0}, {{1, 5}, 0}, {{2, 3}, 1}, {{2, 5}, 1}, {{4, 9}, 2}, {{5, 9}, 2}});
    tap(1, 3);
    tap(1, 5);
    ASSERT_NE(game->_item2, nullptr);
    tap(4, 9);
    EXPECT_TRUE(cSound::Self->m_au_wrong->isPlaying());
    EXPECT_EQ(game->_item1, nullptr);
    EXPECT_EQ(game->_items(4, 9), 2);
    EXPECT_EQ(game->_vItems(4, 9)->m_imgBtn->color, game->_vItems(4, 9)->m_colorNormal) << "not left looking selected";
    steps(12);
    // The pictures of row 2 dropped into the emptied row 1.
    EXPECT_EQ(game->_items(1, 3), 1);
    EXPECT_EQ(game->_items(1, 5), 1);
    EXPECT_EQ(game->_items(2, 3), -1);
    EXPECT_TRUE(game->_vItems(1, 3)->node()->activeSelf());
    EXPECT_FALSE(game->_vItems(2, 3)->node()->activeSelf());
    EXPECT_EQ(game->_item1, nullptr);
}

TEST_F(DemoFixture, BoardStaysBusyUntilTheLineEndsEvenAfterATapDuringIt) {
    load(0, 2);
    setBoard({{{1, 3}, 0}, {{1, 5}, 0}, {{4, 9}, 2}, {{5, 9}, 2}});
    EXPECT_FALSE(game->boardBusy());
    tap(1, 3);
    EXPECT_EQ(game->boardSelected(), game->boardTile(1, 3));
    tap(1, 5);
    tap(4, 9);  // clears the selection while the line is still drawn
    ASSERT_EQ(game->_item2, nullptr);
    EXPECT_TRUE(game->boardBusy());
    EXPECT_EQ(game->boardSelected(), nullptr);
    EXPECT_GT(visibleSegments(), 0);
    steps(12);
    EXPECT_EQ(visibleSegments(), 0);
    EXPECT_FALSE(game->boardBusy());
}

struct ShiftCase {
    int level;
    std::map<Cell, int> after;  // the tiles left after matching the 0-pair at (4, 2) and (4, 14)
};

class Shifts : public DemoFixture, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(Shifts, TheLevelPicksTheRule) {
    const ShiftCase& c = GetParam();
    load(0, c.level);
    setBoard({{{4, 2}, 0}, {{4, 14}, 0}, {{5, 2}, 1}, {{3, 2}, 2}, {{4, 1}, 3}, {{4, 15}, 3}, {{8, 14}, 1}, {{1, 14}, 2}});
    tap(4, 2);
    tap(4, 14);
    steps(12);
    EXPECT_EQ(board(), c.after) << "level " << c.level;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Shifts,
    ::testing::Values(
        ShiftCase{1, {{{5, 2}, 1}, {{3, 2}, 2}, {{4, 1}, 3}, {{4, 15}, 3}, {{8, 14}, 1}, {{1, 14}, 2}}},
        // move_down: what stands above each emptied cell drops onto it.
        ShiftCase{2, {{{4, 2}, 1}, {{3, 2}, 2}, {{4, 1}, 3}, {{4, 15}, 3}, {{4, 14}, 1}, {{1, 14}, 2}}},
        // move_up: what stands below each emptied cell rises onto it.
        ShiftCase{3, {{{5, 2}, 1}, {{4, 2}, 2}, {{4, 1}, 3}, {{4, 15}, 3}, {{8, 14}, 1}, {{4, 14}, 2}}},
        // move_left: the row left of each emptied cell moves right, the second cell after the first.
        ShiftCase{4, {{{5, 2}, 1}, {{3, 2}, 2}, {{4, 14}, 3}, {{4, 15}, 3}, {{8, 14}, 1}, {{1, 14}, 2}}},
        // move_right: the row right of each emptied cell moves left.
        ShiftCase{5, {{{5, 2}, 1}, {{3, 2}, 2}, {{4, 1}, 3}, {{4, 2}, 3}, {{8, 14}, 1}, {{1, 14}, 2}}}));

TEST_F(DemoFixture, DeadBoardIsReorderedInTheSameStepAndOnlyPicturesMove) {
    load();
    // A 2 x 2 block of crossed pairs cannot be opened; the pair of 2s can.
    setBoard({{{4, 4}, 0}, {{5, 5}, 0}, {{4, 5}, 1}, {{5, 4}, 1}, {{1, 1}, 2}, {{1, 2}, 2}});
    tap(1, 1);
    tap(1, 2);
    steps(11);
    const auto before = board();
    ASSERT_EQ(visibleSegments(), 1);
    steps(1);  // the line ends: the board left is dead and is re-ordered at once
    EXPECT_EQ(visibleSegments(), 0);
    const auto after = board();
    ASSERT_EQ(after.size(), 4u);
    std::map<int, int> counts;
    for (const auto& [cell, n] : after) {
        EXPECT_TRUE(before.count(cell)) << cell.first << "," << cell.second;
        ++counts[n];
        EXPECT_TRUE(game->_vItems(cell.first, cell.second)->node()->activeSelf());
    }
    EXPECT_EQ(counts, (std::map<int, int>{{0, 2}, {1, 2}}));
    EXPECT_NE(after, before);
    EXPECT_TRUE(anyJoinable());
}

TEST_F(DemoFixture, LastPairSkipsTheShiftAndWinsTheLevel) {
    load(0, 2);
    setBoard({{{3, 3}, 0}, {{3, 4}, 0}});
    tap(3, 3);
    tap(3, 4);
    EXPECT_FALSE(log.contains("win game"));
    steps(12);
    EXPECT_EQ(log.count("win game"), 1u);
    EXPECT_EQ(game->_totalItem, 0);
    EXPECT_FALSE(game->_isCounting);
}

TEST_F(DemoFixture, SoundOffPlaysNothing) {
    prefs.setInt("soundOff", 1);
    load();
    setBoard({{{3, 3}, 0}, {{3, 4}, 0}, {{6, 6}, 1}, {{6, 8}, 1}});
    tap(3, 3);
    tap(3, 4);
    for (AudioSource* a : {cSound::Self->m_au_click_item, cSound::Self->m_au_eat, cSound::Self->m_au_wrong})
        EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(game->_imgSoundOn->activeSelf());
}

TEST_F(DemoFixture, SoundButtonSwitchesAndKeepsTheChoice) {
    load();
    ASSERT_TRUE(game->_imgSoundOn->activeSelf());
    engine.pointerDown(engine.scene()->find("Canvas/GamePlay/HudRight/BtnSound")->worldPosition());
    engine.pointerUp(engine.scene()->find("Canvas/GamePlay/HudRight/BtnSound")->worldPosition());
    steps(1);
    EXPECT_FALSE(game->_imgSoundOn->activeSelf());
    EXPECT_EQ(prefs.getInt("soundOff"), 1);
}

struct LabelCase {
    int stage, level;
    const char* text;
};

class LevelLabel : public DemoFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LevelLabel, ColourStagesCountTwoLevels) {
    const LabelCase& c = GetParam();
    load(c.stage, c.level);
    EXPECT_EQ(game->_lbLevel->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelLabel,
                         ::testing::Values(LabelCase{0, 5, "level\n5"}, LabelCase{2, 17, "level\n17"},
                                           LabelCase{3, 1, "level\n1"}, LabelCase{3, 17, "level\n2"},
                                           LabelCase{11, 17, "level\n2"}, LabelCase{12, 17, "level\n17"}));

TEST_F(DemoFixture, KeyAWinsTheLevelAtOnce) {
    load();
    engine.keyUp("A");
    steps(1);
    EXPECT_EQ(log.count("win game"), 1u);
}

// The developer's fixed 5 x 6 board: 3 x 4 tiles of pictures 1 to 4 replace the dealt board, the other
// tiles are hidden, and it plays to its end with the level's shift on its own centre lines.
class TestBoard : public DemoFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TestBoard, KeyTLaysTheFixedBoardAndItPlaysToTheWin) {
    load(0, GetParam());
    engine.keyUp("T");
    steps(1);
    EXPECT_EQ(game->_row, 5);
    EXPECT_EQ(game->_col, 6);
    EXPECT_EQ(game->_totalItem, 12);
    int shown = 0;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) shown += game->m_parentRows[static_cast<size_t>(r - 1)]->child(c - 1)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 12);
    std::map<int, int> count;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) ++count[game->_items(r, c)];
    EXPECT_EQ(count, (std::map<int, int>{{1, 4}, {2, 4}, {3, 2}, {4, 2}}));
    for (int move = 0; move < 6 && game->_totalItem > 0; ++move) {
        int r0 = -1, c0 = -1, rd = -1, cd = -1;
        for (int r = 1; r <= 3 && r0 < 0; ++r)
            for (int c = 1; c <= 4 && r0 < 0; ++c)
                if (game->_items(r, c) >= 0 && game->boardFirstPath(r, c, rd, cd)) r0 = r, c0 = c;
        ASSERT_GE(r0, 0) << "move " << move << ": no joinable pair";
        tap(r0, c0);
        tap(rd, cd);
        steps(12);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c)
                EXPECT_EQ(game->boardTile(r, c) && game->boardTile(r, c)->activeSelf(), game->_items(r, c) >= 0) << r << "," << c;
    }
    EXPECT_EQ(game->_totalItem, 0);
    EXPECT_EQ(log.count("win game"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, TestBoard, ::testing::Values(1, 2, 7, 9, 14, 17));

TEST_F(DemoFixture, MenuButtonLeavesForTheMenuAndLetsGoOfTheTiles) {
    engine.registerScene("01-Mode", buildMenuScene);
    load();
    Node* btn = engine.scene()->find("Canvas/GamePlay/HudRight/BtnMenu");
    ASSERT_NE(btn, nullptr);
    engine.pointerDown(btn->worldPosition());
    engine.pointerUp(btn->worldPosition());
    steps(1);  // the old scene goes at the end of this frame, the new one starts in the next
    EXPECT_EQ(vItem::OnClickItem.count(), 0);
    steps(1);
    EXPECT_EQ(cGame::Self, nullptr);
    EXPECT_EQ(engine.scene()->name(), "01-Mode");
    EXPECT_EQ(vItem::OnClickItem.count(), 0);
}

}  // namespace

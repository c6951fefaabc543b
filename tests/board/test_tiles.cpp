// Tiles (vItem, cItemHint, the tile prefab), the tiles as the board's view, and where the border cells lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardData.h"
#include "board/BoardState.h"
#include "board/BoardUpdate.h"
#include "board/cItemHint.h"
#include "board/cMoveItem.h"
#include "board/vBoard.h"
#include "board/vItem.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "scenes/ui/TileView.h"

namespace posy {
namespace {

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};

// Blended colours come out of float arithmetic, so each channel gets a small tolerance. Tests
// compare with == only where a colour is copied whole, as with the normal and highlight colours.
void expectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// One tile in a loaded scene.
class Tile : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs when the scene is loaded, so item stays null until loadNow has run.
        engine.registerScene("tile", [this](Scene& s) { item = buildTile(s.createRoot("Canvas"), "Tile"); });
        engine.loadNow("tile");
    }
    // The click event is static and outlives the fixture. Clearing it here keeps handlers that
    // captured a finished test's locals from being called by a later test.
    void TearDown() override { vItem::OnClickItem.clear(); }

    Engine engine;
    vItem* item = nullptr;
};

TEST_F(Tile, PrefabWiresItsPartsToTheTile) {
    Node* n = item->node();
    EXPECT_EQ(item->m_btn, n->get<Button>());
    EXPECT_EQ(item->m_imgBG, n->find("BG")->get<Image>());
    EXPECT_EQ(item->m_imgBtn, n->find("Btn")->get<Image>());
    EXPECT_EQ(item->m_imgMain, n->find("Main")->get<Image>());
    EXPECT_EQ(item->m_lb, n->find("Label")->get<Label>());
    EXPECT_EQ(item->_cItemHint, n->get<cItemHint>());
    EXPECT_EQ(item->_cItemHint->_imgBtn, item->m_imgBtn);
    EXPECT_EQ(item->m_goIce, nullptr);
    EXPECT_TRUE(item->m_lst_path.empty());
}

struct InitCase {
    int num, row, col;
    const char* label;
};

class TileInit : public Tile, public ::testing::WithParamInterface<InitCase> {};

// The tile is first hidden, highlighted and given a blue background, so the checks below pass only
// if init resets both colours itself and leaves the active flag as it was.
TEST_P(TileInit, ShowsPictureAndCellWithoutShowingOrHiding) {
    const InitCase& tc = GetParam();
    Sprite sprite;
    sprite.nativeSize = {72.f, 64.f};
    item->node()->setActive(false);
    item->setSelectColor();
    item->m_imgBG->color = kBlue;
    item->init(tc.num, tc.row, tc.col, &sprite);
    EXPECT_EQ(item->m_num, tc.num);
    EXPECT_EQ(item->m_row, tc.row);
    EXPECT_EQ(item->m_col, tc.col);
    EXPECT_EQ(item->m_lb->text, tc.label);
    EXPECT_EQ(item->m_imgBG->color, (Color{1.f, 0.8f, 0.8f, 1.f}));
    EXPECT_EQ(item->m_imgMain->sprite, &sprite);
    // The picture's node takes the sprite's native size, here 72 by 64.
    EXPECT_EQ(item->m_imgMain->node()->size(), (Vec2{72.f, 64.f}));
    EXPECT_EQ(item->m_imgBtn->color, item->m_colorNormal);
    EXPECT_EQ(item->m_rect, item->node());
    EXPECT_FALSE(item->node()->activeSelf());
}

// The number comes first in the struct but last in the label: number 12 at row 3, column 7 reads
// "r=3,c=7,12". The cells include the inner corners (1,1) and (8,15), and 0 is a valid picture
// number.
const InitCase kInitCases[] = {{12, 3, 7, "r=3,c=7,12"}, {0, 1, 1, "r=1,c=1,0"}, {76, 8, 15, "r=8,c=15,76"}};
INSTANTIATE_TEST_SUITE_P(Cells, TileInit, ::testing::ValuesIn(kInitCases));

TEST_F(Tile, TapHighlightsAndRaisesTheClickEventWithTheTile) {
    std::vector<vItem*> clicked;
    vItem::OnClickItem.subscribe(this, [&](vItem& v) { clicked.push_back(&v); });
    const Vec2 centre = item->node()->worldPosition();
    engine.pointerDown(centre);
    engine.pointerUp(centre);
    engine.step(1.f / 60.f);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], item);
    EXPECT_EQ(item->m_imgBtn->color, item->m_colorHighLight);

    vItem::OnClickItem.unsubscribe(this);
    item->setNormalColor();
    // With no subscriber left, a direct click must still highlight the tile, while the count stays
    // at 1 because the handler is gone.
    item->m_btn->click();
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(item->m_imgBtn->color, item->m_colorHighLight);
}

TEST_F(Tile, HiddenTileTakesNoTap) {
    int clicks = 0;
    vItem::OnClickItem.subscribe(this, [&](vItem&) { ++clicks; });
    item->node()->setActive(false);
    const Vec2 centre = item->node()->worldPosition();
    engine.pointerDown(centre);
    engine.pointerUp(centre);
    engine.step(1.f / 60.f);
    EXPECT_EQ(clicks, 0);
}

// The two colours are replaced after the tile was built, so both setters have to read the fields
// at the time of the call.
TEST_F(Tile, SelectAndNormalColours) {
    item->m_colorNormal = kBlue;
    item->m_colorHighLight = kRed;
    item->setSelectColor();
    EXPECT_EQ(item->m_imgBtn->color, kRed);
    item->setNormalColor();
    EXPECT_EQ(item->m_imgBtn->color, kBlue);
}

// With a frame of 0.1 s the blend moves 0.2 a frame; past 0.5 the colours swap and the blend restarts.
TEST_F(Tile, HintBlinksBetweenItsTwoColours) {
    item->setHintColor({kRed, kBlue});
    EXPECT_EQ(item->m_lst_color, (std::vector<Color>{kRed, kBlue}));
    expectColor(item->m_imgBtn->color, kRed, "at once");
    // The blend runs 0.2, 0.4, then 0.6, which is past 0.5: that frame shows the second colour in
    // full and the blend starts again from 0 with the colours exchanged. Frames 4 to 6 are the
    // same run from blue back to red.
    const Color expected[] = {{0.8f, 0.f, 0.2f}, {0.6f, 0.f, 0.4f}, kBlue, {0.2f, 0.f, 0.8f}, {0.4f, 0.f, 0.6f}, kRed};
    for (int frame = 0; frame < 6; ++frame) {
        engine.step(0.1f);
        expectColor(item->m_imgBtn->color, expected[frame], "frame " + std::to_string(frame + 1));
    }
}

TEST_F(Tile, StoppedHintRestoresTheNormalColourAndKeepsItsPhase) {
    item->setHintColor({kRed, kBlue});
    engine.step(0.1f);
    engine.step(0.1f);
    item->stopHintColor();
    EXPECT_FALSE(item->_cItemHint->_isPlay);
    EXPECT_EQ(item->m_imgBtn->color, item->m_colorNormal);
    engine.step(0.1f);
    EXPECT_EQ(item->m_imgBtn->color, item->m_colorNormal);
    // Two frames of 0.1 s brought the blend to 0.4. The third frame ran while stopped and must not
    // add to it.
    EXPECT_NEAR(item->_cItemHint->_t, 0.4f, 1e-5f);

    item->setHintColor({kRed, kBlue});  // the phase goes on: the next frame passes 0.5 and swaps
    expectColor(item->m_imgBtn->color, kRed, "restart");
    // From the kept 0.4 this frame reaches 0.6 and swaps to full blue. Had the phase been reset,
    // it would show the 0.2 blend, still mostly red.
    engine.step(0.1f);
    expectColor(item->m_imgBtn->color, kBlue, "after the swap");
}

// Restoring the normal colour is the tile's part of stopping. Stopped directly, the blinker just
// holds the last blend, here 0.2 of the way from red to blue.
TEST_F(Tile, BlinkerAloneLeavesTheColourWhenStopped) {
    cItemHint* hint = item->_cItemHint;
    hint->setHintColor({kRed, kBlue});
    engine.step(0.1f);
    hint->stopHintColor();
    const Color held = item->m_imgBtn->color;
    expectColor(held, {0.8f, 0.f, 0.2f}, "blend when stopped");
    engine.step(0.1f);
    EXPECT_EQ(item->m_imgBtn->color, held);
}

// ---------------------------------------------------------------- stored paths

PathList listOf(std::vector<mCell> cells) { return std::make_shared<std::vector<mCell>>(std::move(cells)); }

// The destination cell is the key of an entry. Setting it again swaps the list in place, so (1,2)
// stays at index 0 although (5,5) was added in between.
TEST_F(Tile, SetPathTwiceForOneCellKeepsOneEntryWithTheSecondList) {
    const PathList first = listOf({mCell(1, 1), mCell(1, 2, eDIRECTION::RIGHT)});
    const PathList second = listOf({mCell(1, 1), mCell(2, 1, eDIRECTION::UP), mCell(2, 2, eDIRECTION::RIGHT), mCell(1, 2, eDIRECTION::DOWN)});
    const PathList other = listOf({mCell(1, 1), mCell(1, 0, eDIRECTION::LEFT)});
    item->setPath(1, 2, first);
    item->setPath(5, 5, other);
    item->setPath(1, 2, second);
    ASSERT_EQ(item->m_lst_path.size(), 2u);
    EXPECT_TRUE(item->m_lst_path[0].m_dest.at(1, 2));
    EXPECT_EQ(item->m_lst_path[0].m_lst_cell, second);  // the object itself, not a copy
    EXPECT_TRUE(item->m_lst_path[1].m_dest.at(5, 5));
    EXPECT_EQ(item->check_path_exists(1, 2), second);
}

TEST_F(Tile, CheckPathWithoutAPathGivesANewEmptyList) {
    const PathList empty = listOf({});
    item->setPath(3, 3, empty);
    item->setPath(4, 4, listOf({mCell(1, 1)}));
    // The three cells are one whose stored list is empty, one with no entry, and one that shares
    // only its row with the entry for (4,4). Each must give a non-null empty list that is not the
    // stored object, so a caller can dereference the result without a check.
    for (const auto& [r, c] : {std::pair{3, 3}, std::pair{7, 7}, std::pair{4, 5}}) {
        const PathList found = item->check_path_exists(r, c);
        ASSERT_NE(found, nullptr) << r << "," << c;
        EXPECT_TRUE(found->empty()) << r << "," << c;
        EXPECT_NE(found, empty) << r << "," << c;
    }
}

// ---------------------------------------------------------------- the picture index map


// ---------------------------------------------------------------- the tiles as the board's view

// A scene's tiles showing a plain board: after every shift and re-order each inner tile is shown
// exactly where its cell holds a picture, initialised for its cell, with that picture's sprite; and
// a rule shown through a view of the tiles alone (no picture sprites: a moved tile takes its source's)
// leaves the same board as the plain rule and the same tiles.
TEST(TilesShowTheBoard, AfterEveryRuleAndReOrder) {
    Engine engine;
    Grid<vItem*> tiles;
    engine.registerScene("board", [&](Scene& s) { tiles = buildBoardTiles(s.createRoot("Canvas"), 10, 17); });
    engine.loadNow("board");
    // The vector is sized once and never grows, because pictures keeps pointers to its elements. A
    // picture number is the index into both, and the deals below use at most 39 pictures.
    std::vector<Sprite> sprites(40);
    std::vector<const Sprite*> pictures;
    for (Sprite& sp : sprites) pictures.push_back(&sp);
    vBoard view(&tiles, &pictures);
    // The ASSERT macros return from this lambda only, so after a mismatch the loops that call it
    // carry on.
    auto check = [&](const BoardState& b, const std::string& what) {
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c) {
                const vItem* v = tiles(r, c);
                const int n = b.items(r, c);
                ASSERT_EQ(v->node()->activeSelf(), n >= 0) << what << " at " << r << "," << c;
                // A hidden tile may still hold the number and sprite of an earlier picture, so
                // only its active flag is compared.
                if (n < 0) continue;
                ASSERT_EQ(v->m_num, n) << what << " at " << r << "," << c;
                // Row and column are packed into one number, (3,7) as 307, which is unambiguous
                // because columns stay below 100.
                ASSERT_EQ(v->m_row * 100 + v->m_col, r * 100 + c) << what;
                ASSERT_EQ(v->m_imgMain->sprite, pictures[static_cast<size_t>(n)]) << what << " at " << r << "," << c;
            }
    };
    for (int level = 2; level <= 17; ++level) {
        Pcg32 rng(static_cast<uint64_t>(level), 3);
        const BoardData data = dealBoard(rng, 2 + static_cast<int>(rng.bounded(38)));
        // Only board gets the view. plain runs the same rules without one and serves as the
        // expected result.
        BoardState board(10, 17), plain(10, 17);
        board.view = &view;
        for (BoardState* b : {&board, &plain}) {
            b->items = data.items;
            b->dicCell = data.dic;
        }
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c) {
                // A fresh deal fills all 120 inner cells, so no number is negative when used as an
                // index. As init does not show a tile, those hidden during the previous level are
                // activated separately.
                tiles(r, c)->init(data.items(r, c), r, c, pictures[static_cast<size_t>(data.items(r, c))]);
                tiles(r, c)->node()->setActive(true);
            }
        const std::string what = "level " + std::to_string(level);
        // Twenty moves take 40 of the 120 tiles, so the index never runs empty.
        for (int move = 0; move < 20; ++move) {
            const std::vector<mCell>& cells = board.dicCell.begin()->second;
            // cells refers into the index that removePair is about to change, so both cells are
            // copied first. This relies on the first key listing at least two cells.
            const mCell a = cells[0], b = cells[1];
            board.removePair(a.r, a.c, b.r, b.c);
            plain.removePair(a.r, a.c, b.r, b.c);
            // The test hides the removed pair itself, before the rule may move other tiles into
            // those cells.
            tiles(a.r, a.c)->node()->setActive(false);
            tiles(b.r, b.c)->node()->setActive(false);
            if (move % 2 == 0)
                board.shift(level, a.r, a.c, b.r, b.c);
            else {
                // Odd moves call the rule directly on the board's grid and index with this view,
                // bypassing the view set on board. Even moves go through shift and the full view.
                vBoard tilesOnly(&tiles);
                cMoveItem::moveByLevel(level, a.r, a.c, b.r, b.c, 10, 17, board.items, board.dicCell, &tilesOnly);
            }
            plain.shift(level, a.r, a.c, b.r, b.c);
            ASSERT_EQ(board.items, plain.items) << what;
            // The lists are compared as vectors, so the order of cells under each picture must
            // match too, not just the set.
            ASSERT_EQ(board.dicCell, plain.dicCell) << what;
            check(board, what + ", move " + std::to_string(move));
        }
        // The upper bound is exclusive: lo 0 and hi 5 give 0 to 4. An empty range is widened to 1,
        // so bounded never gets 0 and the result is lo.
        board.reOrder([&rng](int lo, int hi) { return lo + static_cast<int>(rng.bounded(static_cast<uint32_t>(hi - lo > 0 ? hi - lo : 1))); });
        check(board, what + ", re-ordered");
    }
}

// ---------------------------------------------------------------- the board's geometry on the screen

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
    // Side cells move along one axis from their nearest inner cell, corners along both. Two thirds
    // of 120 by 90 is 80 by 60, so with (1,1) at (220,140) the corner (0,0) lies at (140,80).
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

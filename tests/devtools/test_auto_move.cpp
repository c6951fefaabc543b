// The auto-move developer scene: its deal and move texts, the failed deal, the reload of a blocked board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/vItem.h"
#include "devtools/czAutoMove.h"
#include "platform/Image.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "scenes/AutoMoveScene.h"
#include "../Frame.h"

using namespace posy;

namespace {

struct Entry {
    int r1, c1, r2, c2, n;
};

// The entries of a text "r1-c1-r2-c2-n;..." (every entry ends with ";"); fails on a malformed one.
std::vector<Entry> entries(const std::string& text) {
    std::vector<Entry> out;
    std::istringstream in(text);
    std::string e;
    while (std::getline(in, e, ';')) {
        Entry x{};
        char d1, d2, d3, d4;
        std::istringstream f(e);
        f >> x.r1 >> d1 >> x.c1 >> d2 >> x.r2 >> d3 >> x.c2 >> d4 >> x.n;
        EXPECT_TRUE(f && d1 == '-' && d2 == '-' && d3 == '-' && d4 == '-' && f.peek() == EOF) << "entry '" << e << "'";
        out.push_back(x);
    }
    EXPECT_TRUE(text.empty() || text.back() == ';');
    return out;
}

struct AutoMoveFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    Engine engine;
    czAutoMove* board = nullptr;

    AutoMoveFixture() {
        Prefs::use(&prefs);
        Random::seed(21);
        engine.registerScene(kAutoMoveSceneName, buildAutoMoveScene);
        engine.loadNow(kAutoMoveSceneName);
        board = engine.scene()->find("Canvas/AutoMove")->get<czAutoMove>();
    }
    ~AutoMoveFixture() override { Prefs::use(nullptr); }
    void wait(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame); ++i) engine.step(kFrame);
    }
    std::string logged(const std::string& prefix) const {
        for (const std::string& l : log.lines)
            if (l.rfind(prefix, 0) == 0) return l.substr(prefix.size());
        return "";
    }
};

TEST_F(AutoMoveFixture, APlayThroughLogsSixtyDealtPairsAndEveryAttempt) {
    wait(0.1f);
    const std::vector<Entry> dealt = entries(board->m_s_table);
    ASSERT_EQ(dealt.size(), 60u);
    std::set<std::pair<int, int>> cells;
    for (const Entry& e : dealt) {
        cells.insert({e.r1, e.c1});
        cells.insert({e.r2, e.c2});
        EXPECT_EQ(board->_items(e.r1, e.c1), e.n);
        EXPECT_EQ(board->_items(e.r2, e.c2), e.n);
    }
    EXPECT_EQ(cells.size(), 120u) << "every inner cell once";
    wait(5.f);
    EXPECT_TRUE(board->isInvoking(czAutoMove::kAutoPlay)) << "autoplay 5 s after the start";
    for (int i = 0; i < 200 && log.count("win game") == 0 && engine.pendingLoad().empty(); ++i) wait(0.5f);
    if (!engine.pendingLoad().empty()) GTEST_SKIP() << "this deal blocked during play and was dropped";
    ASSERT_EQ(log.count("win game"), 1u);
    EXPECT_EQ(logged("table = "), board->m_s_table);
    const std::vector<Entry> moves = entries(logged("move = "));
    EXPECT_GE(moves.size(), 60u);
    for (const Entry& m : moves) EXPECT_NE(m.r1 * 100 + m.c1, m.r2 * 100 + m.c2);
}

TEST_F(AutoMoveFixture, AnAllowedPictureMissingFromTheFullSetStopsTheDeal) {
    static Sprite stranger;
    stranger.name = "flower/none/00";
    board->m_lst_sprite_filter = {&stranger};
    // The deal stops at its first pair, the board stays empty, and an empty board has no pair to join:
    // the scene is loaded again at the end of that frame, with a fresh deal.
    for (int i = 0; i < 5 && !log.contains("TAO MA TRAN FAIL, num = -1, numFilter = 0, name = flower/none/00"); ++i)
        engine.step(kFrame);
    EXPECT_TRUE(log.contains("TAO MA TRAN FAIL, num = -1, numFilter = 0, name = flower/none/00"));
    board = engine.scene()->find("Canvas/AutoMove")->get<czAutoMove>();
    EXPECT_EQ(board->m_lst_sprite_filter.size(), 15u);
    wait(0.1f);
    EXPECT_EQ(entries(board->m_s_table).size(), 60u);

}

// A full board on which no pair touches and no pair has an empty cell to leave by: each tile is paired
// with its mirror through the centre, apart from the two centre tiles, which would touch.
TEST_F(AutoMoveFixture, ABoardWithoutAJoinablePairLoadsTheSceneAgain) {
    wait(0.1f);
    board->allocateBoard();
    int num = 0;
    for (int k = 0; k < 60; ++k) {
        const int other = k == 51 ? 67 : k == 52 ? 68 : 119 - k;
        const int r1 = k / 15 + 1, c1 = k % 15 + 1, r2 = other / 15 + 1, c2 = other % 15 + 1;
        board->createItem(r1, c1, num);
        board->createItem(r2, c2, num);
        ++num;
    }
    ASSERT_EQ(num, 60);
    ASSERT_TRUE(engine.pendingLoad().empty());
    board->analyse();
    EXPECT_EQ(engine.pendingLoad(), kAutoMoveSceneName);
}

// The developer aid that shows one picture on two tiles: it writes the inner row 1 (never the empty
// ring), keeps the picture index true to the number grid, shows both tiles with that picture and
// analyses again, so the two neighbours can be joined at once.
TEST_F(AutoMoveFixture, SetNumber4ItemShowsOnePictureOnTwoInnerTilesAndAnalysesAgain) {
    wait(0.1f);
    ASSERT_TRUE(board->boardReady());
    const int num = board->_items(1, 3) == 7 ? 8 : 7;
    board->setNumber4Item(num);
    for (int c : {3, 4}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(board->_items(1, c), num);
        EXPECT_EQ(board->_items(0, c), -1) << "the ring stays empty";
        vItem* tile = board->_vItems(1, c);
        EXPECT_TRUE(tile->node()->activeSelf());
        EXPECT_EQ(tile->m_imgMain->sprite, board->_spriteOrigins[static_cast<size_t>(num)]);
    }
    // Every cell of the index holds the picture it is listed under, and each holding cell is listed once.
    int listed = 0;
    for (const auto& [pic, cells] : board->_dicCell)
        for (const mCell& m : cells) {
            EXPECT_EQ(board->_items(m.r, m.c), pic) << m.r << "," << m.c;
            ++listed;
        }
    EXPECT_EQ(listed, board->_board.pictureCount());
    EXPECT_FALSE(board->_board.check_path_exists(1, 3, 1, 4)->empty()) << "the two neighbours join";
    // A picture the set does not have changes nothing.
    board->setNumber4Item(static_cast<int>(board->_spriteOrigins.size()));
    EXPECT_EQ(board->_items(1, 3), num);
}

}  // namespace

// The mixed-colour scene played headless through its real tree and taps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/vItem.h"
#include "menu/cMixedMode.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "player/cData.h"
#include "player/cSound.h"
#include "scenes/MixedModeScene.h"
#include "../Frame.h"

using namespace posy;

namespace {

// Loads the mixed-colour scene from a record with chosen colours and a level, then plays it by
// pointer presses on tiles. load() writes the record before the scene is loaded, takes the new
// controller from cMixedMode::Self and runs frames until the board is ready; the other helpers
// need that to have happened. Tests compare the board's cells, the picture list and the record
// with what the colours and the level call for. The random seed is fixed, so the deals repeat from
// run to run.
struct MixedFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    Engine engine;
    cMixedMode* mode = nullptr;

    MixedFixture() {
        Prefs::use(&prefs);
        Random::seed(11);
        engine.registerScene(kMixedModeSceneName, buildMixedModeScene);
    }
    ~MixedFixture() override { Prefs::use(nullptr); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void load(const std::string& colours, int level = 1) {
        prefs.setString("mc", colours);
        prefs.setInt("currentLevel", level);
        engine.loadNow(kMixedModeSceneName);
        mode = cMixedMode::Self;
        ASSERT_NE(mode, nullptr);
        // The board is not ready at once after loading; ten frames is the limit, after which the
        // next check fails rather than waiting on.
        for (int i = 0; i < 10 && !mode->boardReady(); ++i) steps(1);
        ASSERT_TRUE(mode->boardReady());
    }
    void tap(int r, int c) {
        const Vec2 p = mode->boardTile(r, c)->worldPosition();
        engine.pointerDown(p);
        engine.pointerUp(p);
        steps(1);
    }
    // The pictures of these sets, one after another.
    std::vector<const Sprite*> setsOf(const std::vector<int>& sets) const {
        std::vector<const Sprite*> out;
        for (int s : sets) out.insert(out.end(), mode->_spriteModes[static_cast<size_t>(s)]._sprites.begin(),
                                      mode->_spriteModes[static_cast<size_t>(s)]._sprites.end());
        return out;
    }
    // Plays the first joinable pair it finds; false when there is none.
    bool playAPair() {
        // Rows run from 1 to 8 and columns from 1 to 15, and a cell below zero is empty.
        // boardFirstPath puts the partner's cell in rd and cd.
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c) {
                int rd, cd;
                if (mode->_items(r, c) >= 0 && mode->boardFirstPath(r, c, rd, cd)) {
                    tap(r, c);
                    tap(rd, cd);
                    // Gives the joined pair time to leave the board before the next search reads
                    // the cells.
                    steps(14);
                    return true;
                }
            }
        return false;
    }
};

struct PictureCase {
    const char* text;
    std::vector<int> sets;   // the sets whose pictures make the list, in order
    std::vector<int> shown;  // the colours shown at the side
    bool logsBadPiece;
};

class PictureList : public MixedFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureList, FollowsTheSavedColours) {
    const PictureCase& c = GetParam();
    load(c.text);
    // Order and repeats both matter: "3,3" must give the pictures of set 3 twice over.
    EXPECT_EQ(mode->_spriteOrigins, setsOf(c.sets));
    EXPECT_EQ(mode->_chosenColors, c.shown);
    EXPECT_EQ(log.contains("createSpriteOrigin: not a colour index: abc"), c.logsBadPiece);
    int chips = 0;
    for (Image* chip : mode->_imgChosenColors) chips += chip->node()->activeSelf() ? 1 : 0;
    EXPECT_EQ(chips, static_cast<int>(c.shown.size()));
    // Every tile shows a picture of the list.
    for (int r = 1; r <= 8; ++r)
        for (int c2 = 1; c2 <= 15; ++c2) ASSERT_LT(mode->_items(r, c2), static_cast<int>(mode->_spriteOrigins.size()));
}

// Colours run from 0 to 7, so 8, -1 and 42 are all dropped and set 0 is used, as it is for empty
// text. In the last text abc is logged, the empty piece skipped, and 2 and 7 kept.
INSTANTIATE_TEST_SUITE_P(Texts, PictureList,
                         ::testing::Values(PictureCase{"2,5", {2, 5}, {2, 5}, false}, PictureCase{"", {0}, {0}, false},
                                           PictureCase{"8,-1,42", {0}, {0}, false}, PictureCase{"3,3", {3, 3}, {3, 3}, false},
                                           PictureCase{"2,abc,,7", {2, 7}, {2, 7}, true}));

TEST_F(MixedFixture, AWinShowsTheNextBoardPanelAndGivesNothing) {
    load("1,4");
    // Taken before play, to show afterwards that the win changed neither the coins, the hints nor
    // the level in the record.
    const int coins = cData::Self->_coin, hints = cData::Self->_totalHint, level = cData::Self->_currentLevel;
    EXPECT_FALSE(mode->_goPanelNextLevel->activeSelf());
    // 8 rows of 15 make 120 tiles, which is 60 pairs, so 60 moves empty a full board.
    for (int move = 0; move < 60 && mode->_totalItem > 0; ++move) ASSERT_TRUE(playAPair()) << "move " << move;
    EXPECT_EQ(log.count("win game"), 1u);
    EXPECT_TRUE(mode->_goPanelNextLevel->activeSelf());
    EXPECT_TRUE(cSound::Self->m_au_end_game->isPlaying());
    EXPECT_EQ(prefs.getInt("c", -1), coins);
    EXPECT_EQ(prefs.getInt("total_hint", -1), hints);
    EXPECT_EQ(prefs.getInt("currentLevel", -1), level);

    Node* again = engine.scene()->find("Canvas/PanelNextLevel/Card/BtnNewGame");
    ASSERT_NE(again, nullptr);
    engine.pointerDown(again->worldPosition());
    engine.pointerUp(again->worldPosition());
    steps(2);
    EXPECT_EQ(engine.scene()->name(), kMixedModeSceneName);
    // The button loaded the scene anew, so the old controller pointer must be replaced before it
    // is used.
    mode = cMixedMode::Self;
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(mode->_goPanelNextLevel->activeSelf());
    // One handler after the reload: the first board's has gone and the second's has been added, so
    // a tap is not handled twice.
    EXPECT_EQ(vItem::OnClickItem.count(), 1);
}

TEST_F(MixedFixture, TheRecordsLevelPicksTheShift) {
    load("0", 2);  // level 2: what stands above an emptied cell drops onto it
    std::map<std::pair<int, int>, int> before;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) before[{r, c}] = mode->_items(r, c);
    int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
    // The first tile is sought below the top row, so that something stands above it, and its
    // partner in another column, so that its own column loses one tile. Both loops stop once r1 is
    // set, before another search can overwrite r2 and c2.
    for (int r = 1; r <= 7 && r1 < 0; ++r)
        for (int c = 1; c <= 15 && r1 < 0; ++c)
            if (mode->boardFirstPath(r, c, r2, c2) && c2 != c) r1 = r, c1 = c;
    ASSERT_GE(r1, 0);
    tap(r1, c1);
    tap(r2, c2);
    steps(14);
    // The full column of the first cell closed its gap from above; its top cell is empty now.
    for (int r = r1; r < 8; ++r) EXPECT_EQ(mode->_items(r, c1), (before[{r + 1, c1}])) << r;
    // If the tile was taken from row 3, rows 3 to 7 now hold what rows 4 to 8 held, and row 8 is
    // left empty.
    EXPECT_EQ(mode->_items(8, c1), -1);
    EXPECT_EQ(prefs.getInt("currentLevel", -1), 2);
}

}  // namespace

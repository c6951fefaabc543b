// The level end of the game scene: the progression of level and stage for every kind of stage, the
// award, the level-end panel and the unlock panel waiting behind it, the fireworks and the menu.
#include <gtest/gtest.h>

#include "classic/GameSceneFixture.h"
#include "effects/cFw.h"
#include "platform/Label.h"
#include "scenes/Scenes.h"

using namespace posy;
using namespace posy::testing;

namespace {

struct LevelEnd : GameSceneFixture {
    // Wins the level at once (key A) and waits for the water transfer and the level-end panel.
    void winAndSettle() {
        key("A");
        for (int i = 0; i < 60 * 8 && !shown(at::panel("PanelNextLevel")); ++i) steps(1);
        ASSERT_TRUE(shown(at::panel("PanelNextLevel")));
    }
};

struct ProgressionCase {
    const char* name;
    int stage, level;              // before the win
    int stageAfter, levelAfter;    // in the record after it
    const char* waitingPanel;      // the unlock panel behind the level-end panel, or ""
    const char* unlockLine;        // a log line of the record, or ""
};

class Progression : public LevelEnd, public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(Progression, OneWinMovesTheRecordAndShowsThePanels) {
    const ProgressionCase& c = GetParam();
    load(c.stage, c.level);
    const int hints = stored(cData::kTotalHint), coins = stored(cData::kCoin);
    winAndSettle();
    EXPECT_EQ(stored(cData::kCurrentModeUnlocked), c.stageAfter);
    EXPECT_EQ(stored(cData::kCurrentLevel), c.levelAfter);
    EXPECT_EQ(stored(cData::kTotalHint), hints + 1);
    EXPECT_EQ(stored(cData::kCoin), coins + 50);
    // The line shows the level as the win left it, before an unlock starts the next stage at 1.
    const int shownLevel = c.stage >= 3 && c.level == 17 ? 17 : c.levelAfter;
    EXPECT_TRUE(log.contains("show panel next level, currentLevel = " + std::to_string(shownLevel)));
    EXPECT_TRUE(log.contains(std::string("isFinalLevel = ") + (c.level == 17 ? "True" : "False") + ", current_level = " + std::to_string(c.level)));
    if (*c.unlockLine) {
        EXPECT_TRUE(log.contains(c.unlockLine)) << c.unlockLine;
    }
    const std::string waiting = c.waitingPanel;
    for (const char* p : {"PanelUnlockNewFlower", "PanelUnlockColorMode", "PanelUnlockNewColorMode", "PanelUnlockMixedMode"})
        EXPECT_EQ(shown(at::panel(p)), waiting == p) << p;
    EXPECT_EQ(game->_goCurrentUnlockPanel ? game->_goCurrentUnlockPanel->name : std::string(), waiting);
    // The next-level button: a waiting panel comes forward, otherwise the next level is dealt.
    click(at::inPanel("PanelNextLevel", "BtnNewGame"));
    if (waiting.empty()) {
        steps(1);
        EXPECT_EQ(engine.pendingLoad(), "") << "loaded already";
        EXPECT_NE(cGame::Self, nullptr);
    } else {
        EXPECT_FALSE(shown(at::panel("PanelNextLevel")));
        EXPECT_TRUE(shown(at::panel(waiting)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, Progression,
    ::testing::Values(
        ProgressionCase{"Classic16", 0, 16, 0, 17, "", ""},
        ProgressionCase{"Classic17", 0, 17, 1, 1, "PanelUnlockNewFlower", ""},
        ProgressionCase{"Challenge17", 2, 17, 3, 1, "PanelUnlockColorMode", "unlockBreakIceMode, _currentModeUnlocked = 2"},
        ProgressionCase{"ColourThreeFirst", 3, 1, 3, 17, "", ""},
        ProgressionCase{"ColourThreeLast", 3, 17, 4, 1, "PanelUnlockNewColorMode", "unlockNextColorMode, _currentModeUnlocked = 3"},
        ProgressionCase{"ColourTenFirst", 10, 1, 10, 17, "", ""},
        ProgressionCase{"ColourTenLast", 10, 17, 11, 1, "PanelUnlockMixedMode", "unlockNextColorMode, _currentModeUnlocked = 10"},
        ProgressionCase{"Ceiling", 12, 17, 12, 17, "PanelUnlockMixedMode", "unlockNextColorMode, _currentModeUnlocked = 12"}),
    [](const ::testing::TestParamInfo<ProgressionCase>& info) { return std::string(info.param.name); });

TEST_F(LevelEnd, StageOneDealsTheClassicSet) {
    load(1, 1);
    EXPECT_EQ(game->_spriteOrigins, game->_spriteModes[0]._sprites);
    EXPECT_EQ(game->_totalItem, 120);
}

TEST_F(LevelEnd, ATimeOutReplaysTheSameLevel) {
    load(0, 5);
    halve(12);
    for (int i = 0; i < 60 * 3 && !shown(at::panel("PanelTimeOut")); ++i) steps(1);
    ASSERT_TRUE(shown(at::panel("PanelTimeOut")));
    game->onClick_btnNewGame();
    steps(2);
    EXPECT_EQ(stored(cData::kCurrentLevel), 5);
    EXPECT_EQ(cGame::Self->_lbLevel->text, "level\n5");
}

// From the menu: the classic card, a won first level, the transfer, the next level.
TEST_F(LevelEnd, FromTheMenuThroughAWinIntoLevelTwo) {
    registerAllScenes(engine);
    prefs.setInt(cData::kCsTut, 1);
    engine.loadNow("01-Mode");
    wait(0.2f);
    click("Canvas/Modes/Main/BtnModeClassic");
    steps(1);
    ASSERT_EQ(engine.scene()->name(), kDemoSceneName);
    game = cGame::Self;
    for (int i = 0; i < 10 && !game->boardReady(); ++i) steps(1);
    winAndSettle();
    click(at::inPanel("PanelNextLevel", "BtnNewGame"));
    steps(3);
    game = cGame::Self;
    EXPECT_EQ(stored(cData::kCurrentLevel), 2);
    EXPECT_EQ(stored(cData::kTotalHint), 4);
    EXPECT_EQ(stored(cData::kCoin), 80);
    EXPECT_EQ(game->_lbLevel->text, "level\n2");
}

// Classic level 17: the flower panel, the fireworks, then the menu's challenge reveal writes stage 2.
TEST_F(LevelEnd, TheLastClassicLevelEndsInTheMenuRevealingTheChallenge) {
    registerAllScenes(engine);
    load(0, 17);
    winAndSettle();
    click(at::inPanel("PanelNextLevel", "BtnNewGame"));
    click(at::inPanel("PanelUnlockNewFlower", "BtnOK"));
    EXPECT_TRUE(game->_cFw->playing());
    EXPECT_FALSE(game->_canvasGamePlay->activeSelf());
    EXPECT_TRUE(game->_canvasFirework->activeSelf());
    for (int i = 0; i < 60 * 60 && engine.scene()->name() != "01-Mode"; ++i) steps(1);
    ASSERT_EQ(engine.scene()->name(), "01-Mode");
    EXPECT_EQ(stored(cData::kCurrentModeUnlocked), 1);
    wait(4.5f);
    EXPECT_EQ(stored(cData::kCurrentModeUnlocked), 2);
    EXPECT_EQ(stored(cData::kCurrentLevel), 1);
}

}  // namespace

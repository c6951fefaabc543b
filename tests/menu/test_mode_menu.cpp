// The mode menu "01-Mode" built from its real scene and driven through taps on the screen: what each
// stage of the player shows, the challenge-unlock animation, the colours of the mixed mode, the
// mixed-mode introduction and the scenes each card opens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/cTapAnswer.h"
#include "menu/cMixedModeTut.h"
#include "menu/cMode.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "player/cData.h"
#include "scenes/MenuScene.h"
#include "../Frame.h"

using namespace posy;

namespace {

const char* const kGameScenes[] = {"02-Demo", "02-DemoTut", "03-Extra", "03b-BreakIce", "03b-BreakIceTut", "04-MixedMode"};

struct MenuFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    Engine engine;
    // Belongs to the scene that open() loaded; after another load it must be fetched again with
    // findMode().
    cMode* mode = nullptr;

    MenuFixture() {
        Prefs::use(&prefs);
        Random::seed(3);
        engine.registerScene(kMenuSceneName, buildMenuScene);
    }
    ~MenuFixture() override { Prefs::use(nullptr); }

    // Stand-ins for the scenes the menu opens, so that a load can be seen.
    void registerGameScenes() {
        for (const char* name : kGameScenes) engine.registerScene(name, [](Scene& s) { s.createRoot("Stand-in"); });
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Overwrites the stage, the introduction flag and the colours on each call, so other keys,
    // such as the tutorial flags, can be set before it and survive.
    void open(int stage, int mixedTutorialDone = 0, const std::string& mixedColor = "") {
        prefs.setInt("cmu", stage);
        prefs.setInt("tm", mixedTutorialDone);
        prefs.setString("mc", mixedColor);
        engine.loadNow(kMenuSceneName);
        steps(1);  // the menu starts
        mode = findMode();
        ASSERT_NE(mode, nullptr);
    }
    cMode* findMode() const {
        Node* n = engine.scene()->find("Canvas/Mode");
        return n ? n->get<cMode>() : nullptr;
    }
    // A wrong path is recorded as a failure and null returned, so the callers check for null:
    // shown() then says false and tap() stops.
    Node* node(const std::string& path) const {
        Node* n = engine.scene()->find("Canvas/" + path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    bool shown(const std::string& path) const {
        Node* n = node(path);
        return n && n->activeInHierarchy();
    }
    // A tap at the node's centre, through the hit test; then the frame that handles it.
    void tap(const std::string& path) {
        Node* n = node(path);
        ASSERT_NE(n, nullptr);
        const Vec2 p = n->worldPosition();
        // The press goes to a point and not to the node, so whatever lies on top there takes it.
        // Tests use this to tap a card through its path and hit the lock cover or the panel above
        // it.
        engine.pointerDown(p);
        engine.pointerUp(p);
        steps(1);
    }
    std::string sceneName() const { return engine.scene()->name(); }
    // Counts the swatches whose four channels equal the full colour listed for the same index; a
    // swatch still dimmed differs and is left out.
    int litSwatches() const {
        int lit = 0;
        for (size_t i = 0; i < mode->_imgColorModes.size(); ++i) {
            const Color c = mode->_imgColorModes[i]->color;
            const Color want = mode->_colorModes[i];
            lit += c.r == want.r && c.g == want.g && c.b == want.b && c.a == want.a ? 1 : 0;
        }
        return lit;
    }
    // Indices of the marks in the selected colour, in rising order. Red and blue are enough to
    // tell it apart here; the order of choosing has to be read from _lstSelectColor.
    std::vector<int> selectedMarks() const {
        std::vector<int> out;
        for (size_t i = 0; i < mode->_imgColorModeSelects.size(); ++i)
            if (mode->_imgColorModeSelects[i]->color.r == mode->_colorSelectMixed.r &&
                mode->_imgColorModeSelects[i]->color.b == mode->_colorSelectMixed.b)
                out.push_back(static_cast<int>(i));
        return out;
    }
};

// --- what each stage shows

struct StartCase {
    int stage;
    int tutorialDone;
    bool classic, challenge, mixed, animation;
    // Whether the lock covers are shown; the menu's allow flags must be the opposite.
    bool extraCover, iceCover;
    // The second value is checked only where the first is true, as buttons that are not shown have
    // no state worth testing.
    bool colorButtons, colorButtonsOn;
    bool tutorial;  // the introduction's first and last steps are shown
    int lit;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << "stage " << c.stage << " tm " << c.tutorialDone; }

class StartUp : public MenuFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, ShowsTheModesOfTheStage) {
    const StartCase& c = GetParam();
    // Colour 1 is saved at each stage, so that the last check can show it ignored where the colour
    // buttons are hidden or off.
    open(c.stage, c.tutorialDone, "1");
    EXPECT_EQ(shown("Modes/Main/BtnModeClassic"), c.classic);
    EXPECT_EQ(shown("Modes/Main/BtnModeChallenge"), c.challenge);
    EXPECT_EQ(shown("Modes/Main/BtnModeMixed"), c.mixed);
    EXPECT_EQ(shown("Modes/Main/AnimUnlockChallenge"), c.animation);
    EXPECT_EQ(shown("Modes/BtnModeExtra/Locked"), c.extraCover);
    EXPECT_EQ(shown("Modes/BtnModeBreakIce/Locked"), c.iceCover);
    EXPECT_EQ(mode->_allowExtra, !c.extraCover);
    EXPECT_EQ(mode->_allowBreakIce, !c.iceCover);
    for (Button* b : mode->_btnColorModes) {
        EXPECT_EQ(b->node()->activeInHierarchy(), c.colorButtons);
        if (c.colorButtons) {
            EXPECT_EQ(b->interactable, c.colorButtonsOn);
        }
    }
    EXPECT_EQ(shown("ColorGardens/TutColor0"), c.tutorial);
    EXPECT_FALSE(shown("ColorGardens/TutColor1"));
    EXPECT_EQ(shown("Modes/Main/TutMixedPlay"), c.tutorial);
    if (c.tutorial) {
        // The last step is visible from the start but cannot be pressed and has no arrow until
        // both colours are picked.
        EXPECT_FALSE(mode->_cTutMixedModes[2]->_btnMySelf->interactable);
        EXPECT_FALSE(mode->_cTutMixedModes[2]->_goArrow->activeSelf());
    }
    EXPECT_FALSE(shown("PnlExtra"));
    // Stage 0 logs -3 and stage 3 logs 0, the first stage with a lit swatch.
    EXPECT_TRUE(log.contains("colorLimit = " + std::to_string(c.stage - 3)));
    EXPECT_EQ(litSwatches(), c.lit);
    // The saved colour is marked only where the colour buttons are in use.
    EXPECT_EQ(selectedMarks(), c.colorButtonsOn ? std::vector<int>{1} : std::vector<int>{});
}

// The stage alone decides the rows up to 10: the extra cover goes at 1, the ice cover at 3, and
// the lit swatches grow from 1 at stage 3 to 8 at stage 10. At 11 the introduction flag matters:
// when not done, the steps stand in place of the mixed card and the colour buttons are shown but
// off.
INSTANTIATE_TEST_SUITE_P(
    Menu, StartUp,
    ::testing::Values(
        //        stage tm  classic challenge mixed  anim   extraC iceC   colBtn colOn  tut    lit
        StartCase{0, 0, true, false, false, false, true, true, false, false, false, 0},
        StartCase{0, 1, true, false, false, false, true, true, false, false, false, 0},
        StartCase{1, 0, false, false, false, true, false, true, false, false, false, 0},
        StartCase{1, 1, false, false, false, true, false, true, false, false, false, 0},
        StartCase{2, 0, false, true, false, false, false, true, false, false, false, 0},
        StartCase{2, 1, false, true, false, false, false, true, false, false, false, 0},
        StartCase{3, 0, false, true, false, false, false, false, false, false, false, 1},
        StartCase{3, 1, false, true, false, false, false, false, false, false, false, 1},
        StartCase{10, 0, false, true, false, false, false, false, false, false, false, 8},
        StartCase{10, 1, false, true, false, false, false, false, false, false, false, 8},
        StartCase{11, 1, false, false, true, false, false, false, true, true, false, 8},
        StartCase{11, 0, false, false, false, false, false, false, true, false, true, 8}),
    [](const ::testing::TestParamInfo<StartCase>& i) {
        // Test names must be unique within the suite and hold no spaces; stage 11 with the flag
        // set gives Stage11TutorialDone.
        return "Stage" + std::to_string(i.param.stage) + (i.param.tutorialDone ? "TutorialDone" : "TutorialNotDone");
    });

TEST_F(MenuFixture, TheExtraPanelExplainsTheLockWithTheCountOfAdverts) {
    open(0);
    EXPECT_EQ(mode->_lbWatchAds->text, "- Finish 17 level of \"challenge\" mode to unlock or watch 10 ads to unlock");
    tap("Modes/BtnModeExtra");  // the cover takes the tap
    EXPECT_TRUE(shown("PnlExtra"));
    tap("PnlExtra/Card/BtnClose");
    EXPECT_FALSE(shown("PnlExtra"));
    // Opened a second time because the panel has two ways to close, and the first has just been
    // used.
    tap("Modes/BtnModeExtra");
    tap("PnlExtra/Card/BtnCross");
    EXPECT_FALSE(shown("PnlExtra"));
}

TEST_F(MenuFixture, TheExtraPanelBlocksTheCardsUnderIt) {
    registerGameScenes();
    open(0);
    prefs.setInt("cstut", 1);
    tap("Modes/BtnModeExtra");
    tap("Modes/Main/BtnModeClassic");  // under the panel's dim
    steps(1);
    EXPECT_EQ(sceneName(), "01-Mode");
}

// --- the challenge-unlock animation

TEST_F(MenuFixture, TheChallengeUnlockPlaysTwoClipsThenWritesStageTwo) {
    open(1);
    EXPECT_TRUE(mode->_animUnlockChallenge->isPlaying());
    EXPECT_FALSE(mode->_animChallengeSparkling->isPlaying());
    // With the frame run by open() this makes 119 frames, or 1.98 s at sixty a second. The next
    // four pass the 2 s mark, and the pair of steps further down brackets 4 s in the same way, at
    // 239 and 243 frames.
    steps(118);  // just before 2 s
    EXPECT_TRUE(mode->_animUnlockChallenge->isPlaying());
    steps(4);
    EXPECT_FALSE(mode->_animUnlockChallenge->isPlaying());
    EXPECT_TRUE(mode->_animChallengeSparkling->isPlaying());
    // The stage is still 1 between the clips; it is written when the second one ends.
    EXPECT_EQ(prefs.getInt("cmu"), 1);
    steps(116);  // just before 4 s
    EXPECT_EQ(prefs.getInt("cmu"), 1);
    EXPECT_FALSE(shown("Modes/Main/BtnModeChallenge"));
    steps(4);
    EXPECT_EQ(prefs.getInt("cmu"), 2);
    EXPECT_EQ(cData::Self->_currentModeUnlocked, 2);
    EXPECT_FALSE(mode->_animChallengeSparkling->isPlaying());
    EXPECT_FALSE(shown("Modes/Main/AnimUnlockChallenge"));
    EXPECT_TRUE(shown("Modes/Main/BtnModeChallenge"));
    EXPECT_TRUE(mode->_allowExtra);
}

TEST_F(MenuFixture, LeavingDuringTheUnlockPlaysItAgainAtTheNextVisit) {
    open(1);
    // About 2.5 s in, during the second clip, so neither the first clip's end nor a part of the
    // second may count as finished.
    steps(150);
    engine.loadNow(kMenuSceneName);
    steps(1);
    mode = findMode();
    EXPECT_EQ(prefs.getInt("cmu"), 1);
    EXPECT_TRUE(shown("Modes/Main/AnimUnlockChallenge"));
    EXPECT_TRUE(mode->_animUnlockChallenge->isPlaying());
}

// --- the colours of the mixed mode

TEST_F(MenuFixture, ColoursAreSavedInTheOrderOfChoosing) {
    registerGameScenes();
    open(11, 1);
    for (int idx : {4, 1, 6, 1}) tap("ColorGardens/BtnColor" + std::to_string(idx));
    EXPECT_EQ(selectedMarks(), (std::vector<int>{4, 6}));
    tap("Modes/Main/BtnModeMixed");
    // The list is written in the frame that handles the tap; the scene changes in the next one,
    // hence the extra step before its name is read.
    EXPECT_EQ(prefs.getString("mc"), "4,6");
    steps(1);
    EXPECT_EQ(sceneName(), "04-MixedMode");
}

TEST_F(MenuFixture, AColourChosenAgainGoesToTheEnd) {
    open(11, 1, "3,5");
    tap("ColorGardens/BtnColor3");
    tap("ColorGardens/BtnColor3");
    // From 3,5 the first tap leaves 5 and the second appends 3.
    EXPECT_EQ(mode->_lstSelectColor, (std::vector<int>{5, 3}));
}

TEST_F(MenuFixture, AnEmptySelectionKeepsThePlayerInTheMenu) {
    registerGameScenes();
    open(11, 1, "2");
    tap("ColorGardens/BtnColor2");  // the only colour, taken off
    tap("Modes/Main/BtnModeMixed");
    steps(1);
    EXPECT_EQ(log.count("show tutorial choose color to mixed"), 1u);
    EXPECT_EQ(sceneName(), "01-Mode");
    // The refused start does not write the empty list, so the record keeps the colour from the
    // last good choice.
    EXPECT_EQ(prefs.getString("mc"), "2");
}

// --- taps that cannot do what they ask

struct AnsweredCase {
    const char* name;
    int stage;
    const char* mixedColor;
    // Path of the node under the tap. For the locked gardens this is the swatch, as the colour
    // buttons are not shown before stage 11.
    const char* tapped;
    const char* line;
};

void PrintTo(const AnsweredCase& c, std::ostream* os) { *os << c.name; }

class AnsweredTap : public MenuFixture, public ::testing::WithParamInterface<AnsweredCase> {};

TEST_P(AnsweredTap, SaysWhyAndChangesNothing) {
    const AnsweredCase& c = GetParam();
    registerGameScenes();
    open(c.stage, 1, c.mixedColor);
    // Copied before the tap, so that an answer which also altered the selection would be noticed.
    const std::vector<int> chosen = mode->_lstSelectColor;
    tap(c.tapped);
    steps(1);
    EXPECT_EQ(mode->_cTapAnswer->line(), c.line);
    EXPECT_EQ(sceneName(), "01-Mode");
    EXPECT_EQ(mode->_lstSelectColor, chosen);
    EXPECT_EQ(prefs.getString("mc"), c.mixedColor);
    EXPECT_EQ(prefs.getInt("cmu"), c.stage);
}

// Both garden cases use stage 4, where the swatches differ: number 5 is not reached yet and number
// 0 is. The same kind of tap must therefore get two different lines.
INSTANTIATE_TEST_SUITE_P(
    Menu, AnsweredTap,
    ::testing::Values(AnsweredCase{"LockedBreakIceCard", 0, "", "Modes/BtnModeBreakIce/Locked",
                                   "Break Ice opens when the challenge mode is finished"},
                      AnsweredCase{"GardenNotReached", 4, "", "ColorGardens/Swatch5",
                                   "This garden opens as you play on through the colour modes"},
                      AnsweredCase{"GardenReachedBeforeMixing", 4, "", "ColorGardens/Swatch0",
                                   "Mixing gardens opens once every colour mode is finished"},
                      AnsweredCase{"PlayWithNoColourChosen", 11, "", "Modes/Main/BtnModeMixed",
                                   "Choose one colour garden or more below, then Play"}),
    [](const ::testing::TestParamInfo<AnsweredCase>& info) { return std::string(info.param.name); });

// --- the mixed-mode introduction

TEST_F(MenuFixture, TheIntroductionPicksTwoColoursThenStartsTheMixedMode) {
    registerGameScenes();
    open(11, 0);
    tap("Modes/Main/TutMixedPlay");  // not yet: its button is off
    tap("ColorGardens/BtnColor3");   // the colour buttons are off too
    EXPECT_EQ(sceneName(), "01-Mode");
    EXPECT_TRUE(mode->_lstSelectColor.empty());

    // Taking a step switches off its own arrow and button, so it cannot be picked twice, and
    // brings up the next one.
    tap("ColorGardens/TutColor0");
    EXPECT_FALSE(mode->_cTutMixedModes[0]->_goArrow->activeSelf());
    EXPECT_FALSE(mode->_cTutMixedModes[0]->_btnMySelf->interactable);
    EXPECT_TRUE(shown("ColorGardens/TutColor1"));
    tap("Modes/Main/TutMixedPlay");  // still off after one colour
    // One colour is not enough: the flag stays 0, so leaving at this point would show the
    // introduction again.
    EXPECT_EQ(prefs.getInt("tm"), 0);

    tap("ColorGardens/TutColor1");
    EXPECT_TRUE(mode->_cTutMixedModes[2]->_btnMySelf->interactable);
    EXPECT_TRUE(mode->_cTutMixedModes[2]->_goArrow->activeSelf());
    // Built from the indices the steps themselves carry, in the order they are tapped, so the test
    // holds whichever two colours the scene gives them.
    const std::string expected = std::to_string(mode->_cTutMixedModes[0]->_indexColor) + "," +
                                 std::to_string(mode->_cTutMixedModes[1]->_indexColor);
    tap("Modes/Main/TutMixedPlay");
    EXPECT_EQ(prefs.getInt("tm"), 1);
    EXPECT_EQ(prefs.getString("mc"), expected);
    steps(1);
    EXPECT_EQ(sceneName(), "04-MixedMode");
}

// --- the scenes each card opens

struct LoadCase {
    const char* name;
    int stage;
    int classicTutorialDone;
    int iceTutorialDone;
    const char* card;
    const char* scene;  // "01-Mode" when the tap opens nothing
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class CardLoads : public MenuFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(CardLoads, OpensTheSceneOfTheMode) {
    const LoadCase& c = GetParam();
    registerGameScenes();
    // Set before the menu is loaded; open() leaves these two keys alone.
    prefs.setInt("cstut", c.classicTutorialDone);
    prefs.setInt("bitut", c.iceTutorialDone);
    open(c.stage);
    tap(c.card);
    steps(1);
    EXPECT_EQ(sceneName(), c.scene);
}

// The classic card goes to its tutorial until that has been done, and the challenge card opens
// 02-Demo even with the same flag at 0. A tap on a locked card lands on its cover and stays in the
// menu: extra at stage 0, break ice at stage 2 even with its tutorial done.
INSTANTIATE_TEST_SUITE_P(
    Menu, CardLoads,
    ::testing::Values(LoadCase{"ClassicFirstTime", 0, 0, 0, "Modes/Main/BtnModeClassic", "02-DemoTut"},
                      LoadCase{"Classic", 0, 1, 0, "Modes/Main/BtnModeClassic", "02-Demo"},
                      LoadCase{"Challenge", 2, 0, 0, "Modes/Main/BtnModeChallenge", "02-Demo"},
                      LoadCase{"ExtraLocked", 0, 1, 0, "Modes/BtnModeExtra", "01-Mode"},
                      LoadCase{"Extra", 2, 1, 0, "Modes/BtnModeExtra", "03-Extra"},
                      LoadCase{"BreakIceLocked", 2, 1, 1, "Modes/BtnModeBreakIce", "01-Mode"},
                      LoadCase{"BreakIceFirstTime", 3, 1, 0, "Modes/BtnModeBreakIce", "03b-BreakIceTut"},
                      LoadCase{"BreakIce", 3, 1, 1, "Modes/BtnModeBreakIce", "03b-BreakIce"}),
    [](const ::testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.name); });

TEST_F(MenuFixture, ASceneNotInTheGameIsRefusedWithALineNamingIt) {
    open(0);
    tap("Modes/Main/BtnModeClassic");
    steps(2);
    EXPECT_EQ(sceneName(), "01-Mode");
    EXPECT_EQ(log.count("scene not available: 02-DemoTut"), 1u);
}

TEST_F(MenuFixture, KeyAUnlocksTheNextColourModeAndReloadsTheMenu) {
    // A level other than 1, so that the reset made along with the new stage can be seen.
    prefs.setInt("currentLevel", 17);
    open(3);
    engine.keyUp("A");
    steps(2);
    EXPECT_EQ(prefs.getInt("cmu"), 4);
    EXPECT_EQ(prefs.getInt("currentLevel"), 1);
    // The key reloads the menu, which makes the pointer kept by open() stale. The first visit
    // logged a limit of 0 for stage 3, so the limit of 1 comes from the reloaded menu at stage 4.
    cMode* reloaded = findMode();
    EXPECT_NE(reloaded, nullptr);
    EXPECT_TRUE(log.contains("colorLimit = 1"));
}

}  // namespace

// The break-ice tutorial scene driven through its real tree and taps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "player/cData.h"
#include "player/cSound.h"
#include "scenes/BreakIceTutScene.h"
#include "scenes/Scenes.h"
#include "tutorial/cArrow.h"
#include "tutorial/cBreakIceTut.h"
#include "tutorial/cHammerTut.h"
#include "../Frame.h"

using namespace posy;

namespace {

// Each test builds its own engine over an in-memory store, opens the scene with load(), then
// alternates wait() and taps and reads the tutorial's fields directly. Time moves only through
// engine.step, so the waits are exact frame counts and every tap costs one frame as well.
struct IceTut : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    Engine engine;
    cBreakIceTut* tut = nullptr;

    IceTut() { Prefs::use(&prefs); }
    // This body runs before the members are destroyed, so the global store is detached while prefs
    // still exists; the engine, declared later, is then destroyed before prefs.
    ~IceTut() override { Prefs::use(nullptr); }

    // Kept out of the constructor so that a test can write prefs before the scene is built. A
    // failed ASSERT here returns from load() only; the calling test goes on.
    void load() {
        registerAllScenes(engine);
        engine.loadNow(kBreakIceTutSceneName);
        tut = engine.scene()->find("Canvas/Tutorial")->get<cBreakIceTut>();
        ASSERT_NE(tut, nullptr);
    }
    void wait(float s) {
        // Rounding to the nearest frame keeps a float quotient just under a whole number from
        // losing a step.
        for (int i = 0; i < static_cast<int>(std::lround(s / kFrame)); ++i) engine.step(kFrame);
    }
    // The press goes through the engine's pointer input instead of calling the button's handler,
    // so a covered or disabled button is tested as the player would meet it.
    void tapNode(Node* n) {
        engine.pointerDown(n->worldPosition());
        engine.pointerUp(n->worldPosition());
        engine.step(kFrame);
    }
    void tapButton(int i) { tapNode(tut->_btns[static_cast<size_t>(i)]->node()); }
    // Both conditions count: an ice can be hidden through its node or a parent, or by its image
    // alone, which is how a broken ice ends up.
    bool iceShown(const mBreakIceTut& m) const { return m._imgIce->node()->activeInHierarchy() && m._imgIce->enabled; }
};

TEST_F(IceTut, BothWaysOfBreakingIceInTwoStepsThenTheEndPanel) {
    load();
    // The waits stop just short of an event and then step just past it: 0.95 s shows nothing yet,
    // 0.1 s more makes 1.05 s and the first ice is there.
    wait(0.95f);
    EXPECT_FALSE(iceShown(tut->_goIces[0]));
    EXPECT_FALSE(tut->_btns[0]->interactable);
    wait(0.1f);
    EXPECT_TRUE(iceShown(tut->_goIces[0])) << "the first ice at 1 s";
    EXPECT_FALSE(iceShown(tut->_goIces[1]));
    wait(0.5f);
    EXPECT_TRUE(iceShown(tut->_goIces[1])) << "the second at 1.5 s";
    EXPECT_FALSE(tut->_btns[0]->interactable);
    // The total is now 0.95 + 0.1 + 0.5 + 1 = 2.55 s, just past the opening of the step.
    wait(1.f);
    EXPECT_TRUE(tut->_btns[0]->interactable && tut->_btns[1]->interactable) << "step 1 opens at 2.5 s";
    EXPECT_TRUE(tut->_arrows[0]->node()->activeSelf());
    EXPECT_TRUE(tut->_arrows[1]->node()->activeSelf());

    // The same tile twice does not complete the step.
    tapButton(0);
    tapButton(0);
    // The second tap neither clears the first choice nor fills the second slot.
    EXPECT_EQ(tut->_btn1, tut->_btns[0]);
    EXPECT_EQ(tut->_btn2, nullptr);
    EXPECT_FALSE(tut->_arrows[0]->node()->activeSelf());
    tapButton(1);
    ASSERT_EQ(tut->_btn2, tut->_btns[1]);
    EXPECT_FALSE(tut->_btns[1]->interactable);
    EXPECT_FALSE(tut->_goSkipTutorial->activeSelf());
    int lines = 0;
    for (Node* l : tut->_lstLine) lines += l->activeSelf() ? 1 : 0;
    EXPECT_EQ(lines, 3) << "round the bottom border: three pieces";
    // The glow runs the line for 4 s and breaks both ices as it passes.
    wait(4.f);
    for (const mBreakIceTut& m : tut->_goIces) {
        EXPECT_FALSE(m._imgIce->enabled);
        EXPECT_TRUE(m._goIceEff->activeSelf());
    }
    EXPECT_TRUE(tut->_animLabelBreakIce->node()->activeSelf());
    // With the 4 s before it this makes 6.05 s since the pair was completed.
    wait(2.05f);
    // Step 2: the pair is gone, the hammer is offered.
    EXPECT_FALSE(tut->_btns[0]->node()->activeSelf());
    EXPECT_FALSE(tut->_animLabelBreakIce->node()->activeSelf());
    EXPECT_TRUE(tut->_goSkipTutorial->activeSelf());
    EXPECT_TRUE(tut->_cArrowHammer->node()->activeSelf());
    EXPECT_FALSE(tut->_btnItem6->interactable);
    tapNode(tut->_btnHammer->node());
    EXPECT_FALSE(tut->_btnHammer->interactable);
    EXPECT_TRUE(tut->_cArrowItem6->node()->activeSelf());
    EXPECT_TRUE(engine.scene()->find("Canvas/GamePlay/HammerSignal")->activeSelf());
    tapNode(tut->_btnItem6->node());
    EXPECT_TRUE(tut->_cHammerTut->node()->activeSelf());
    EXPECT_FALSE(engine.scene()->find("Canvas/GamePlay/HammerSignal")->activeSelf());
    EXPECT_TRUE(iceShown(tut->_hammerIces));
    wait(1.05f);
    EXPECT_FALSE(tut->_cHammerTut->node()->activeSelf());
    EXPECT_FALSE(tut->_hammerIces._imgIce->enabled);
    EXPECT_TRUE(tut->_hammerIces._goIceEff->activeSelf());
    EXPECT_TRUE(tut->_hammerIces._goIceEffAudio->isPlaying());
    // The ice is already broken, but the end waits for its effect: nothing is logged at 1.05 s,
    // and 2.05 s later it is.
    EXPECT_FALSE(log.contains("end tutorial"));
    wait(2.05f);
    EXPECT_TRUE(log.contains("end tutorial"));
    EXPECT_EQ(prefs.getInt(cData::kBiTut, 0), 1);
    EXPECT_TRUE(tut->_pnlEndTutorial->activeSelf());
    tapNode(engine.scene()->find("Canvas/PanelEndTutorial/Card/BtnStartGame"));
    // One more frame after the tap's own lets the scene change finish before the name is read; tut
    // still points into the tutorial scene and must not be used from here.
    engine.step(kFrame);
    EXPECT_EQ(engine.scene()->name(), "03b-BreakIce");
}

TEST_F(IceTut, TapsOnOtherTilesWhileTheLineRunsDoNotStartTheStepAgain) {
    load();
    wait(2.6f);
    ASSERT_GE(tut->_btns.size(), 3u);
    tapButton(0);
    tapButton(1);
    ASSERT_EQ(tut->_btn2, tut->_btns[1]);
    // Starts at 2 because 0 and 1 are the pair. The state is read again before each tap, as an
    // earlier tap may have changed it.
    for (size_t i = 2; i < tut->_btns.size(); ++i) {
        if (tut->_btns[i]->interactable && tut->_btns[i]->node()->activeInHierarchy()) tapButton(static_cast<int>(i));
    }
    wait(6.1f);
    // One step ran to its end: the pair is gone and the hammer is offered.
    EXPECT_FALSE(tut->_btns[0]->node()->activeSelf());
    EXPECT_FALSE(tut->_btns[1]->node()->activeSelf());
    EXPECT_EQ(tut->_btn1, nullptr);
    EXPECT_EQ(tut->_btn2, nullptr);
    EXPECT_TRUE(tut->_cArrowHammer->node()->activeSelf());
}

TEST_F(IceTut, WithTheSoundOffTheIceBreaksSilently) {
    // Written before load(), so it holds whether the setting is read while the scene is built or
    // when the ice breaks.
    prefs.setInt(cSound::kSoundOff, 1);
    load();
    wait(2.6f);
    tapButton(0);
    tapButton(1);
    wait(4.f);
    for (const mBreakIceTut& m : tut->_goIces) {
        // The active effect proves that the ice did break, so the silence checked next is not just
        // a break that never came.
        EXPECT_TRUE(m._goIceEff->activeSelf());
        EXPECT_FALSE(m._goIceEffAudio->isPlaying());
    }
}

TEST_F(IceTut, SkippingBeforeTheFirstStepMarksItDoneAndTheMenuOpensTheGame) {
    load();
    // Half a second is before the first ice at 1 s, so the skip comes while the opening is still
    // running.
    wait(0.5f);
    tapNode(tut->_goSkipTutorial);
    EXPECT_TRUE(log.contains("end tutorial"));
    EXPECT_EQ(prefs.getInt(cData::kBiTut, 0), 1);
    EXPECT_TRUE(tut->_pnlEndTutorial->activeSelf());
    EXPECT_FALSE(tut->_goSkipTutorial->activeSelf());
    tapNode(engine.scene()->find("Canvas/PanelEndTutorial/Card/BtnMenu"));
    engine.step(kFrame);
    ASSERT_EQ(engine.scene()->name(), "01-Mode");
    prefs.setInt(cData::kCurrentModeUnlocked, 3);
    // Loaded again so that the menu is built with the unlocked value just written.
    engine.loadNow("01-Mode");
    wait(0.5f);
    Node* card = engine.scene()->find("Canvas/Modes/BtnModeBreakIce");
    ASSERT_NE(card, nullptr);
    tapNode(card);
    engine.step(kFrame);
    // The skip left kBiTut at 1 in the same store, and the card leads to the game scene instead of
    // the tutorial.
    EXPECT_EQ(engine.scene()->name(), "03b-BreakIce");
}

}  // namespace

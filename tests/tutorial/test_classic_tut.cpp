// The classic tutorial scene driven through its real tree and taps, and the bobbing arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include <string>

#include "board/cPlayLoop.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "scenes/ClassicTutScene.h"
#include "scenes/DemoScene.h"
#include "scenes/Scenes.h"
#include "tutorial/cArrow.h"
#include "tutorial/cClassicTut.h"
#include "../Frame.h"

using namespace posy;

namespace {

// Members are destroyed in reverse order, so engine goes before log and prefs, which were built
// ahead of it. tut points into the loaded tutorial scene, so tests read it only while that scene
// is the current one.
struct TutFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    Engine engine;
    cClassicTut* tut = nullptr;

    // The in-memory prefs are put in place before the scene loads, so whatever its set-up reads or
    // writes stays inside this test. The demo scene is registered too because the end panel's
    // button leads there.
    TutFixture() {
        Prefs::use(&prefs);
        engine.registerScene(kClassicTutSceneName, buildClassicTutScene);
        engine.registerScene(kDemoSceneName, buildDemoScene);
        engine.loadNow(kClassicTutSceneName);
        tut = engine.scene()->find("Canvas/Tutorial")->get<cClassicTut>();
    }
    // The body runs before the members are destroyed, so Prefs lets go of prefs while it still
    // exists.
    ~TutFixture() override { Prefs::use(nullptr); }

    // Steps whole frames, rounded to the nearest: at 60 frames a second 0.95 s is 57 steps. Plain
    // truncation could lose a frame when the quotient lands just under a whole number.
    void wait(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s / kFrame)); ++i) engine.step(kFrame);
    }
    // Press and release fall between two frames, then one step follows, so each tap also moves the
    // clock on by one frame.
    void tapNode(Node* n) {
        engine.pointerDown(n->worldPosition());
        engine.pointerUp(n->worldPosition());
        engine.step(kFrame);
    }
    void tapTile(int i) { tapNode(tile(i)); }
    Node* tile(int i) const { return tut->_btns[static_cast<size_t>(i)]->node(); }
    // Both halves count: the button must take taps and the cover over it must be hidden.
    bool available(int i) const {
        return tut->_btns[static_cast<size_t>(i)]->interactable && !tut->_imgDisables[static_cast<size_t>(i)]->node()->activeSelf();
    }
    int segmentsShown() const {
        int n = 0;
        for (Node* l : tut->_lstLine) n += l->activeSelf() ? 1 : 0;
        return n;
    }
    // Taps the step's two tiles and waits for its line to finish.
    void playStep(int idx) {
        // The 2.2 s must outlast the line and the change of step, as callers go straight on to the
        // next pair.
        const cClassicTut::Step& s = cClassicTut::step(idx);
        tapTile(s.first);
        tapTile(s.second);
        wait(2.2f);
    }
};

TEST_F(TutFixture, TheFirstTileIsAvailableAfterOneSecondAndNotBefore) {
    // 57 frames, three short of a second. The tap below adds one and the 0.1 s wait six, which
    // makes 64 frames, about 1.07 s.
    wait(0.95f);
    for (int i = 0; i < cClassicTut::kTiles; ++i) ASSERT_FALSE(available(i)) << "tile " << i;
    tapTile(8);
    EXPECT_EQ(tut->_btn1, nullptr) << "a covered tile takes no tap";
    wait(0.1f);
    EXPECT_TRUE(available(8));
    EXPECT_TRUE(tut->_arrows[8]->node()->activeSelf());
    for (int i = 0; i < cClassicTut::kTiles; ++i) {
        if (i != 8) {
            EXPECT_FALSE(available(i)) << "tile " << i;
        }
    }
}

TEST_F(TutFixture, ThePartnerOpensOnlyWhenTheFirstTileIsTapped) {
    wait(1.1f);
    // Tile 11 is the second of step one's pair, so tapping it first must neither open it nor fill
    // _btn1.
    tapTile(11);
    EXPECT_FALSE(available(11));
    EXPECT_EQ(tut->_btn1, nullptr);
    tapTile(8);
    EXPECT_FALSE(tut->_btns[8]->interactable);
    EXPECT_FALSE(tut->_arrows[8]->node()->activeSelf());
    EXPECT_TRUE(available(11));
    EXPECT_EQ(tut->_btn1, tut->_btns[8]);
}

// Every step's line is laid through the corners of its path, segment by segment with the count.
TEST_F(TutFixture, EachStepsLineRunsThroughTheCornersOfItsPath) {
    wait(1.1f);
    for (int idx = 0; idx < cClassicTut::kSteps; ++idx) {
        const cClassicTut::Step& s = cClassicTut::step(idx);
        // The steps build on each other. If one has not finished, the taps that follow would test
        // the wrong step, so the test stops here.
        ASSERT_EQ(tut->_currentIdx, idx);
        tapTile(s.first);
        tapTile(s.second);
        // A path with n corners makes n - 1 segments, so four corners give three.
        const std::vector<mCell> corners = cPlayLoop::corners(s.path);
        EXPECT_EQ(segmentsShown(), 1) << "step " << idx + 1;
        EXPECT_EQ(tut->_lbGuide->text, "1");
        // Every segment is measured while only the first one shows, so the whole line must be laid
        // out when it starts. A segment sits at its starting corner and is as long as the straight
        // distance to the next.
        for (size_t k = 0; k + 1 < corners.size(); ++k) {
            const Node* seg = tut->_lstLine[k];
            const Vec2 a = tut->_lstPos(corners[k].r, corners[k].c), b = tut->_lstPos(corners[k + 1].r, corners[k + 1].c);
            EXPECT_NEAR(seg->anchoredPosition.x, a.x, 0.01f) << "step " << idx + 1 << " segment " << k;
            EXPECT_NEAR(seg->anchoredPosition.y, a.y, 0.01f) << "step " << idx + 1 << " segment " << k;
            EXPECT_NEAR(seg->sizeDelta.x, (a - b).length(), 0.01f) << "step " << idx + 1 << " segment " << k;
        }
        // A straight path has two corners and a single segment, so there is no second count to
        // wait for.
        if (corners.size() > 2) {
            wait(0.5f);
            EXPECT_EQ(segmentsShown(), 2);
            EXPECT_EQ(tut->_lbGuide->text, "2");
        }
        wait(2.2f);
    }
    EXPECT_TRUE(tut->_pnlEndTutorial->activeSelf());
}

TEST_F(TutFixture, StepOneRunsRoundTheBottomThroughTheBorderRow) {
    wait(1.1f);
    const std::vector<mCell> corners = cPlayLoop::corners(cClassicTut::step(0).path);
    // Four corners mean two turns, and both turns lie in row 0. The last check shows that row 0 is
    // drawn below row 1.
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[1].r, 0);
    EXPECT_EQ(corners[2].r, 0);
    EXPECT_LT(tut->_lstPos(0, 1).y, tut->_lstPos(1, 1).y);
}

TEST_F(TutFixture, StepTwoKeepsItsPairCoveredAndStepFiveRemovesIt) {
    wait(1.1f);
    playStep(0);
    // Step two is tapped by hand instead of through playStep, because the cross has to be seen
    // while the line is still up.
    tapTile(9);
    tapTile(1);
    wait(0.6f);
    EXPECT_TRUE(tut->_goImageX->activeSelf());
    EXPECT_EQ(tut->_goImageX->parent(), tile(5));
    // With the 0.6 s before, this makes 1.6 s: the cross is gone and the third step (index 2) has
    // begun, with the pair still on the board.
    wait(1.f);
    for (int t : {9, 1}) {
        EXPECT_TRUE(tile(t)->activeSelf()) << "tile " << t;
        EXPECT_TRUE(tut->_imgDisables[static_cast<size_t>(t)]->node()->activeSelf()) << "tile " << t;
        EXPECT_FALSE(tut->_btns[static_cast<size_t>(t)]->interactable) << "tile " << t;
    }
    EXPECT_FALSE(tut->_goImageX->activeSelf());
    EXPECT_EQ(tut->_currentIdx, 2);
    playStep(2);
    playStep(3);
    EXPECT_EQ(tut->_currentIdx, 4);
    // Step five (index 4) uses tiles 9 and 1 again, and this time they leave the board.
    playStep(4);
    EXPECT_FALSE(tile(9)->activeSelf());
    EXPECT_FALSE(tile(1)->activeSelf());
}

TEST_F(TutFixture, TheBannerSaysWhatEachStepTeachesAndTheBlockedLineReadsAsBlocked) {
    // Reads the first segment, which every line uses, so colours from different steps can be
    // compared. Without an Image it gives a default Color.
    auto lineColour = [this] {
        Image* img = tut->_lstLine[0]->child(0)->get<Image>();
        return img ? img->color : Color{};
    };
    wait(1.1f);
    EXPECT_EQ(tut->_lbBanner->text, cClassicTut::bannerOf(0));
    EXPECT_NE(tut->_lbBanner->text.find("3 at most"), std::string::npos) << "the count is explained once, at the start";
    // Taken before any line is drawn. The last check compares with it again, to show that the
    // blocked colour does not stay on for the next line.
    const Color joined = lineColour();
    playStep(0);
    EXPECT_EQ(tut->_lbBanner->text, cClassicTut::bannerOf(1));
    tapTile(9);
    tapTile(1);
    wait(0.6f);
    EXPECT_EQ(tut->_lbBanner->text, cClassicTut::kBlockedBanner);
    EXPECT_EQ(lineColour(), tut->_colorBlocked) << "not drawn as a pair joined";
    EXPECT_NE(tut->_colorBlocked, joined);
    wait(1.f);
    EXPECT_EQ(tut->_lbBanner->text, cClassicTut::bannerOf(2));
    // A set drops duplicates, so its size equals kSteps only if no two banners are the same.
    std::set<std::string> banners;
    for (int s = 0; s < cClassicTut::kSteps; ++s) banners.insert(cClassicTut::bannerOf(s));
    EXPECT_EQ(banners.size(), static_cast<size_t>(cClassicTut::kSteps)) << "each step says something of its own";
    tapTile(6);
    tapTile(2);
    wait(0.1f);
    EXPECT_EQ(lineColour(), joined);
}

TEST_F(TutFixture, SkipDuringALineEndsTheTutorialAndStopsTheLine) {
    wait(1.1f);
    tapTile(8);
    tapTile(11);
    // Far enough in for the second segment to show, and well before the line ends.
    wait(0.6f);
    ASSERT_EQ(tut->_lbGuide->text, "2");
    tapNode(engine.scene()->find("Canvas/BtnSkip"));
    EXPECT_EQ(prefs.getInt("cstut", 0), 1);
    EXPECT_TRUE(tut->_pnlEndTutorial->activeSelf());
    EXPECT_FALSE(tut->_goSkipTutorial->activeSelf());
    // Longer than the 2.2 s a whole step is given, so a line still running would have changed the
    // count, the segments or the step by now.
    wait(3.f);
    EXPECT_EQ(tut->_lbGuide->text, "2") << "the stopped line leaves the count as it was";
    EXPECT_EQ(segmentsShown(), 2);
    EXPECT_EQ(tut->_currentIdx, 0);
    for (int i = 0; i < cClassicTut::kTiles; ++i) EXPECT_FALSE(tile(i)->activeSelf());
}

TEST_F(TutFixture, SkipBeforeTheFirstTileMarksItDone) {
    tapNode(engine.scene()->find("Canvas/BtnSkip"));
    // Runs past the one-second mark at which tile 8 would have opened, to show that the skip also
    // cancels the opening.
    wait(1.5f);
    EXPECT_EQ(prefs.getInt("cstut", 0), 1);
    EXPECT_FALSE(available(8));
}

TEST_F(TutFixture, PlayedToTheEndItOpensTheGameAtLevelOne) {
    wait(1.1f);
    for (int idx = 0; idx < cClassicTut::kSteps; ++idx) playStep(idx);
    ASSERT_TRUE(tut->_pnlEndTutorial->activeSelf());
    EXPECT_EQ(prefs.getInt("cstut", 0), 1);
    tapNode(engine.scene()->find("Canvas/PanelEndTutorial/Card/BtnStartGame"));
    // The tap has already stepped once. One more frame lets the scene change take place before the
    // name is read, and tut is not used after this.
    engine.step(kFrame);
    EXPECT_EQ(engine.scene()->name(), kDemoSceneName);
    EXPECT_EQ(prefs.getInt("currentLevel", 0), 1);
}

// From a fresh record: the menu's classic card opens the tutorial, whose end panel starts the game.
TEST(ClassicTutorialFlow, FromTheMenuThroughTheTutorialIntoTheGame) {
    MemoryPrefs prefs;
    Prefs::use(&prefs);
    {
        // The inner block ends the engine's life before Prefs drops the record, so the scenes have
        // their prefs until they are gone.
        Engine engine;
        registerAllScenes(engine);
        engine.loadNow("01-Mode");
        auto tap = [&](const std::string& path) {
            Node* n = engine.scene()->find(path);
            // An ASSERT inside a lambda leaves only the lambda. A missing node marks the test
            // failed, and the scene checks after the taps are what stop it.
            ASSERT_NE(n, nullptr) << path;
            engine.pointerDown(n->worldPosition());
            engine.pointerUp(n->worldPosition());
            engine.step(kFrame);
        };
        auto wait = [&](float s) {
            for (int i = 0; i < static_cast<int>(std::lround(s / kFrame)); ++i) engine.step(kFrame);
        };
        wait(0.2f);
        tap("Canvas/Modes/Main/BtnModeClassic");
        engine.step(kFrame);
        ASSERT_EQ(engine.scene()->name(), kClassicTutSceneName);
        wait(1.1f);
        // Looked up only after the scene check, since the component belongs to the tutorial scene
        // that the menu has just opened.
        auto* tut = engine.scene()->find("Canvas/Tutorial")->get<cClassicTut>();
        for (int idx = 0; idx < cClassicTut::kSteps; ++idx) {
            for (int t : {cClassicTut::step(idx).first, cClassicTut::step(idx).second}) {
                Node* tile = tut->_btns[static_cast<size_t>(t)]->node();
                engine.pointerDown(tile->worldPosition());
                engine.pointerUp(tile->worldPosition());
                engine.step(kFrame);
            }
            wait(2.2f);
        }
        ASSERT_TRUE(tut->_pnlEndTutorial->activeSelf());
        tap("Canvas/PanelEndTutorial/Card/BtnStartGame");
        engine.step(kFrame);
        ASSERT_EQ(engine.scene()->name(), kDemoSceneName);
        EXPECT_EQ(prefs.getInt("cstut", 0), 1);
        EXPECT_EQ(prefs.getInt("currentLevel", 0), 1);
        wait(0.1f);
        EXPECT_EQ(engine.scene()->find("Canvas/GamePlay/HudLeft/Level/Text")->get<Label>()->text, "level\n1");
    }
    Prefs::use(nullptr);
}

// The arrow rises 20 units in 0.25 s, falls back in as long, rests 2 s, and again.
TEST(Arrow, BobsUpAndDownThenRests) {
    Engine engine;
    cArrow* arrow = nullptr;
    // The builder runs inside loadNow and fills arrow through the captured reference, so arrow is
    // set before the first step. Starting from a height of 100, the top should be 120.
    engine.registerScene("arrow", [&](Scene& s) {
        Node* n = s.createRoot("Canvas")->createChild("Arrow");
        n->anchoredPosition = {0.f, 100.f};
        arrow = n->add<cArrow>();
    });
    engine.loadNow("arrow");
    // Its height frame by frame for 3.2 s.
    std::vector<float> y;
    // 192 frames cover the rise, the fall and the rest, 2.5 s together, and leave 0.7 s to see the
    // next rise.
    for (int i = 0; i < 192; ++i) {
        engine.step(kFrame);
        y.push_back(arrow->node()->anchoredPosition.y);
    }
    // Only the first 30 frames, one whole bob, are searched, so the peak cannot come from the
    // second one.
    const auto top = std::max_element(y.begin(), y.begin() + 30);
    EXPECT_NEAR(*top, 120.f, 0.01f);
    const int peak = static_cast<int>(top - y.begin());
    // 0.25 s is 15 frames. One frame of slack allows for where the peak falls between samples.
    EXPECT_NEAR(peak, 15, 1) << "0.25 s up";
    for (int i = 1; i < peak; ++i) EXPECT_GT(y[static_cast<size_t>(i)], y[static_cast<size_t>(i - 1)]) << "rising, frame " << i;
    int bottom = peak + 1;
    while (bottom < 60 && y[static_cast<size_t>(bottom)] > 100.f + 1e-3f) ++bottom;
    EXPECT_NEAR(bottom - peak, 15, 1) << "0.25 s down";
    // It rests 2 s at the bottom, then rises again.
    int rest = bottom;
    while (rest < 191 && y[static_cast<size_t>(rest + 1)] <= 100.f + 1e-3f) ++rest;
    // Two seconds are 120 frames, and the tolerance of 0.05 s allows three more or fewer.
    EXPECT_NEAR((rest - bottom) * kFrame, 2.f, 0.05f);
    // Five frames on, the arrow must have left the bottom. With about 30 frames of bob and 120 of
    // rest, that is near frame 155.
    EXPECT_GT(y[static_cast<size_t>(rest + 5)], 100.f);
    EXPECT_NEAR(arrow->node()->anchoredPosition.x, 0.f, 1e-4f);
}

}  // namespace

#pragma once
// The game scene "02-Demo" with an advert network, driven as a player drives it: every click lands on
// the centre of a visible button through the engine's hit test, and time passes in steps of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "classic/cGame.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "player/cData.h"
#include "scenes/DemoScene.h"
#include "../Frame.h"

namespace posy::testing {

using AdMode = ads::SimulatedAdNetwork::Mode;

// Where the game scene keeps what the tests press and look at.
namespace at {
inline constexpr const char* kHint = "Canvas/GamePlay/HudLeft/BtnHint";
inline constexpr const char* kSkip = "Canvas/GamePlay/HudLeft/BtnSkip";
inline constexpr const char* kVase = "Canvas/GamePlay/HudRight/Vase";
inline constexpr const char* kUpgradeCloud = "Canvas/GamePlay/HudRight/Cloud/BtnUpgrade";
inline constexpr const char* kMenu = "Canvas/GamePlay/HudRight/BtnMenu";
inline std::string panel(const std::string& name) { return "Canvas/Panels/" + name; }
inline std::string inPanel(const std::string& name, const std::string& part) { return panel(name) + "/Card/" + part; }
}  // namespace at

struct GameSceneFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    std::unique_ptr<ads::SimulatedAdNetwork> network;  // outlives the engine's scenes
    Engine engine;
    cGame* game = nullptr;

    explicit GameSceneFixture(AdMode mode = AdMode::Instant) {
        Prefs::use(&prefs);
        Random::seed(7);
        useAds(mode);
        engine.registerScene(kDemoSceneName, buildDemoScene);
    }
    ~GameSceneFixture() override {
        ads::AdNetwork::use(nullptr);
        Prefs::use(nullptr);
    }

    void useAds(AdMode mode) {
        network = std::make_unique<ads::SimulatedAdNetwork>(mode, 7);
        ads::AdNetwork::use(network.get());
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void wait(float seconds) { steps(static_cast<int>(std::lround(seconds / kFrame))); }
    // Loads the scene for that stage and level and waits until the board is dealt.
    void load(int stage = 0, int level = 1) {
        prefs.setInt(cData::kCurrentModeUnlocked, stage);
        prefs.setInt(cData::kCurrentLevel, level);
        engine.loadNow(kDemoSceneName);
        game = cGame::Self;
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < 10 && !game->boardReady(); ++i) steps(1);
        ASSERT_TRUE(game->boardReady());
        ASSERT_TRUE(game->_isCounting);
    }
    Node* find(const std::string& path) const {
        Node* n = engine.scene()->find(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    bool shown(const std::string& path) const {
        Node* n = engine.scene()->find(path);
        return n && n->activeInHierarchy();
    }
    // A tap at the centre of the button at path, which must be visible and the first thing under
    // the finger; one step.
    void click(const std::string& path) {
        Node* n = find(path);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->activeInHierarchy()) << path << " is hidden";
        const Vec2 p = n->worldPosition();
        ASSERT_EQ(engine.clickTargetAt(p), n->get<Button>()) << path << " is covered";
        engine.pointerDown(p);
        engine.pointerUp(p);
        steps(1);
    }
    void key(const std::string& name) {
        engine.keyUp(name);
        steps(1);
    }
    // Just after a tick, presses key B n times (no tick falls between them) and returns the seconds
    // left: from 840, 8 presses leave 3.
    int halve(int n) {
        runTo(game->_timeCounter - 1);
        for (int i = 0; i < n; ++i) key("B");
        return game->_timeCounter;
    }
    // Lets the countdown run until it shows `seconds`.
    void runTo(int seconds) {
        for (int i = 0; i < 100000 && game->_timeCounter > seconds; ++i) steps(1);
        ASSERT_EQ(game->_timeCounter, seconds);
    }
    int stored(const char* key) { return prefs.getInt(key); }
};

}  // namespace posy::testing

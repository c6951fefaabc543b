#pragma once
// The extra-mode scene built headless with an in-memory record, played through the real taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/vItem.h"
#include "extra/cExtra.h"
#include "common/cExtraEffect1.h"
#include "extra/cExtraQuest.h"
#include "extra/cQuestAnimEat.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "scenes/ExtraScene.h"
#include "../Frame.h"

namespace posy::test {

struct ExtraFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    // Every load fills at once; a show opens, pays out and closes at once. It outlives the scenes.
    std::unique_ptr<ads::SimulatedAdNetwork> network =
        std::make_unique<ads::SimulatedAdNetwork>(ads::SimulatedAdNetwork::Mode::Instant, 7);
    Engine engine;
    cExtra* extra = nullptr;
    cExtraQuest* quests = nullptr;
    cExtraEffect1* clear = nullptr;

    ExtraFixture() {
        Prefs::use(&prefs);
        ads::AdNetwork::use(network.get());
        Random::seed(3);
        engine.registerScene(kExtraSceneName, buildExtraScene);
    }
    ~ExtraFixture() override {
        ads::AdNetwork::use(nullptr);
        Prefs::use(nullptr);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Steps until done() holds; false when it does not within `seconds`.
    bool stepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            engine.step(kFrame);
        }
        return done();
    }
    double now() const { return engine.sceneTime(); }

    // Loads the scene, runs `before` on the fresh controller, and waits for the deal.
    void load(const std::function<void()>& before = {}) {
        engine.loadNow(kExtraSceneName);
        extra = cExtra::Self;
        ASSERT_NE(extra, nullptr);
        quests = extra->_cQuests;
        clear = dynamic_cast<cExtraEffect1*>(quests->_extracEffects.at(0));
        ASSERT_NE(clear, nullptr);
        if (before) before();
        ASSERT_TRUE(stepUntil([this] { return extra->boardReady(); }, 1.f));
    }
    void introLevel(int tut) {
        prefs.setInt("isTut", 0);
        prefs.setInt("tut", tut);
        load();
    }
    void randomLevel(const std::function<void()>& before = {}) {
        prefs.setInt("isTut", 1);
        prefs.setInt("tut", 3);
        load(before);
    }

    void tap(int r, int c) { tapAt(extra->boardTile(r, c)->worldPosition()); }
    // A tap at the centre of the node at that path, through the hit test.
    void click(const std::string& path) {
        Node* n = engine.scene()->find(path);
        ASSERT_NE(n, nullptr) << path;
        tapAt(n->worldPosition());
    }
    void tapAt(Vec2 p) {
        engine.pointerDown(p);
        engine.pointerUp(p);
        steps(1);
    }
    // Removes the pair at (r1, c1), (r2, c2) with two taps.
    void eat(int r1, int c1, int r2, int c2) {
        tap(r1, c1);
        tap(r2, c2);
    }
    int activeSlots() const {
        int n = 0;
        for (Image* slot : quests->_imgQuests) n += slot->node()->activeSelf() ? 1 : 0;
        return n;
    }
    bool flyersShown() const {
        return quests->_imgAnimEat1->node()->activeSelf() || quests->_imgAnimEat2->node()->activeSelf();
    }
    int activeTiles() const {
        int n = 0;
        for (vItem* v : clear->_items) n += v->node()->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace posy::test

// The glow sweep on its own: one speed over every piece of the line pool, shown or not, and the
// touches it reports.
#include <gtest/gtest.h>

#include <vector>

#include "common/GlowSweep.h"
#include "platform/BoxCollider.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "../Frame.h"

namespace posy {
namespace {

class RecordingSweep : public GlowSweep {
public:
    std::vector<Node*> touched;

protected:
    void touchedIce(Node* ice) override { touched.push_back(ice); }
};

struct GlowScene : ::testing::Test {
    Engine engine;
    RecordingSweep* sweep = nullptr;
    std::vector<Node*> lines;
    Node* light = nullptr;
    Node* home = nullptr;
    Node* ice = nullptr;
    Node* plain = nullptr;

    GlowScene() {
        engine.registerScene("glow", [this](Scene& s) {
            Node* root = s.createRoot("Canvas");
            root->add<Canvas>(0);
            root->anchorMin = {0.f, 0.f};
            root->anchorMax = {1.f, 1.f};
            root->sizeDelta = {};
            home = root->createChild("Home");
            // A line from (400, 500) to (700, 500) and one from (700, 500) up to (700, 600), laid as
            // the board lays them: anchored at the start, pivot at the right end, turned by the angle
            // of start - end; and a hidden piece of 100 left over.
            auto piece = [&](const std::string& name, Vec2 a, Vec2 b) {
                Node* n = root->createChild(name);
                n->anchorMin = n->anchorMax = {0.f, 0.f};
                const Vec2 v = a - b;
                n->sizeDelta = {v.length(), 5.f};
                n->pivot = {1.f, 0.5f};
                n->anchoredPosition = a;
                n->rotation = std::atan2(v.y, v.x) * 57.29578f;
                lines.push_back(n);
                return n;
            };
            piece("Line0", {400.f, 500.f}, {700.f, 500.f});
            piece("Line1", {700.f, 500.f}, {700.f, 600.f});
            piece("Line2", {0.f, 0.f}, {100.f, 0.f})->setActive(false);
            light = home->createChild("Light");
            light->sizeDelta = {125.f, 125.f};
            light->add<BoxCollider>()->size = {125.f, 125.f};
            sweep = root->createChild("Sweep")->add<RecordingSweep>();
            light->add<GlowTrigger>()->_sweep = sweep;
            sweep->_tfParent = home;
            sweep->_rectMySelf = light;
            light->setActive(false);
            // Ice on the cell above the middle of line 0, and an untagged box beside it.
            auto box = [&](const std::string& name, Vec2 at, const std::string& tag) {
                Node* n = root->createChild(name);
                n->anchorMin = n->anchorMax = {0.f, 0.f};
                n->anchoredPosition = at;
                n->sizeDelta = {100.f, 100.f};
                n->tag = tag;
                n->add<BoxCollider>()->size = {100.f, 100.f};
                return n;
            };
            ice = box("Ice", {550.f, 600.f}, "ice");
            plain = box("Plain", {550.f, 400.f}, "");
        });
        engine.loadNow("glow");
    }
};

TEST_F(GlowScene, RunsEveryPieceAtOneSpeedFromItsStartToItsEndThenGoesHome) {
    sweep->play(lines, 1.f);
    ASSERT_EQ(sweep->_durations.size(), 3u);
    // 300, 100 and the hidden 100: three fifths, one fifth, one fifth.
    EXPECT_NEAR(sweep->_durations[0], 0.6f, 1e-5f);
    EXPECT_NEAR(sweep->_durations[1], 0.2f, 1e-5f);
    EXPECT_NEAR(sweep->_durations[2], 0.2f, 1e-5f);
    EXPECT_EQ(light->parent(), lines[0]);
    EXPECT_NEAR(light->worldPosition().x, 400.f, 0.5f) << "starts at the line's start corner";
    for (int i = 0; i < 18; ++i) engine.step(kFrame);  // 0.3 s: half way along line 0
    EXPECT_NEAR(light->worldPosition().x, 550.f, 6.f);
    EXPECT_NEAR(light->worldPosition().y, 500.f, 0.5f);
    for (int i = 0; i < 18 + 6; ++i) engine.step(kFrame);  // 0.7 s: half way up line 1
    EXPECT_EQ(light->parent(), lines[1]);
    EXPECT_NEAR(light->worldPosition().x, 700.f, 0.5f);
    EXPECT_NEAR(light->worldPosition().y, 550.f, 6.f);
    for (int i = 0; i < 9; ++i) engine.step(kFrame);  // on the hidden piece: unseen, touching nothing
    EXPECT_EQ(light->parent(), lines[2]);
    EXPECT_FALSE(light->activeInHierarchy());
    for (int i = 0; i < 12; ++i) engine.step(kFrame);
    EXPECT_FALSE(sweep->_isMove);
    EXPECT_EQ(light->parent(), home);
    EXPECT_FALSE(light->activeSelf());
    // It touched the ice beside line 0, once; the untagged box is not reported.
    EXPECT_EQ(sweep->touched, std::vector<Node*>{ice});
}

TEST_F(GlowScene, ASecondPlayStartsAgainFromTheFirstPiece) {
    sweep->play(lines, 1.f);
    for (int i = 0; i < 45; ++i) engine.step(kFrame);
    ASSERT_EQ(light->parent(), lines[1]);
    sweep->play(lines, 1.f);
    EXPECT_EQ(sweep->_currentLineIndex, 0);
    EXPECT_EQ(light->parent(), lines[0]);
    EXPECT_NEAR(light->worldPosition().x, 400.f, 0.5f);
}

}  // namespace
}  // namespace posy

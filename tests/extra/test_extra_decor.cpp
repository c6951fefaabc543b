// The small decorations of the level clear: the turning wheel, the glint of a material, and the tap
// target that only logs.
#include <gtest/gtest.h>

#include <algorithm>

#include "extra/cAutoRotation.h"
#include "extra/cBItemDynamic.h"
#include "extra/cGlowSparkle.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Node.h"
#include "../Frame.h"

namespace posy {
namespace {

// A small scene built in code with one node for each decoration. The pointers are filled by the
// scene builder, so they are null until loadNow has run it.
struct Decor : ::testing::Test {
    ScopedCapture log;
    Engine engine;
    Node* root = nullptr;
    cAutoRotation* wheel = nullptr;
    cGlowSparkle* glint = nullptr;
    Material* material = nullptr;
    Node* target = nullptr;

    Decor() {
        engine.registerScene("decor", [this](Scene& s) {
            root = s.createRoot("Canvas");
            wheel = root->createChild("Wheel")->add<cAutoRotation>();
            Node* g = root->createChild("Glint");
            material = g->add<Material>();
            glint = g->add<cGlowSparkle>();
            glint->_mat = material;
            // Black to white makes the tint's red channel equal to the blend itself, which lets
            // the glint test read the blend from the material.
            glint->_c1 = Color{0.f, 0.f, 0.f, 1.f};
            glint->_c2 = Color{1.f, 1.f, 1.f, 1.f};
            target = root->createChild("Target");
            target->anchoredPosition = {200.f, 100.f};
            target->add<Image>();
            target->add<cBItemDynamic>();
        });
        engine.loadNow("decor");
    }
};

TEST_F(Decor, TheWheelTurnsThreeHundredDegreesASecond) {
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
    // 30 frames are half a second: 300 * 0.5 = 150 degrees. A negative speed then turns the wheel
    // back, 150 - 60 = 90 after one more second.
    EXPECT_NEAR(wheel->node()->rotation, 150.f, 0.01f);
    wheel->m_speed = -60.f;
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    EXPECT_NEAR(wheel->node()->rotation, 90.f, 0.01f);
}

TEST_F(Decor, TheGlintGoesAFractionOfTheWayAndStartsAgain) {
    // With 0.3 s the blend grows by 1/18 a frame and restarts once it passes 0.3.
    float highest = 0.f;
    int restarts = 0;
    float last = 0.f;
    for (int i = 0; i < 60; ++i) {
        engine.step(kFrame);
        const float r = material->tint().r;
        highest = std::max(highest, r);
        // Red only falls when the blend starts over, so each drop counts as one restart.
        if (r < last) ++restarts;
        last = r;
    }
    EXPECT_LE(highest, 0.3f + 1e-5f);
    // Five frames reach 5/18, about 0.278; a sixth would give 0.333 and pass the limit, so the
    // peak lies between 0.25 and 0.3.
    EXPECT_GT(highest, 0.25f);
    // A cycle of about six frames gives ten restarts in 60 frames, with one either way allowed for
    // where the first cycle begins.
    EXPECT_GE(restarts, 9);
    EXPECT_LE(restarts, 11);
}

TEST_F(Decor, ATapOnTheTargetOnlyLogs) {
    engine.pointerDown(target->worldPosition());
    engine.pointerUp(target->worldPosition());
    engine.step(kFrame);
    // The press and the release at the same point make a single tap, so the line appears once and
    // not twice.
    EXPECT_EQ(log.count("click me"), 1u);
}

}  // namespace
}  // namespace posy

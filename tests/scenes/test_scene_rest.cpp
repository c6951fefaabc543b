// Left alone after its first seconds, a scene asks for a step only when something in it is due: the
// classic level once a countdown second, the menu and the resting boards never (until a tap). The
// steps are taken as the window takes them, each at the moment the engine says something is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "player/cData.h"
#include "scenes/Scenes.h"

namespace posy {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kSettleFrames = 10 * 60;  // the deal, the intro panels and their tweens
constexpr double kLeftAlone = 30.0;     // game seconds

TEST(SceneRest, AnUntouchedSceneStepsOnlyWhenSomethingIsDue) {
    struct Case {
        const char* scene;
        int mostSteps;  // over kLeftAlone seconds
    } cases[] = {
        {"01-Mode", 0},
        {"02-Demo", 2 * static_cast<int>(kLeftAlone)},  // the countdown's seconds
        {"03-Extra", 0},
        {"04-MixedMode", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        MemoryPrefs prefs;
        Prefs::use(&prefs);
        prefs.setInt(cData::kCsTut, 1);
        Random::seed(5);
        {
            Engine engine;
            registerAllScenes(engine);
            ASSERT_TRUE(engine.loadNow(c.scene));
            for (int i = 0; i < kSettleFrames; ++i) engine.step(kFrame);
            int steps = 0;
            double t = 0.0;
            while (t < kLeftAlone && steps <= c.mostSteps) {
                const double due = engine.nextDue();
                if (due >= Component::kNever) break;
                const double dt = std::max(due, static_cast<double>(kFrame));
                engine.step(static_cast<float>(dt));
                t += dt;
                ++steps;
            }
            EXPECT_LE(steps, c.mostSteps) << "in " << t << " s";
            ASSERT_TRUE(engine.scene());
            EXPECT_EQ(engine.scene()->name(), c.scene) << "still the same scene";
        }
        Prefs::use(nullptr);
    }
}

}  // namespace
}  // namespace posy

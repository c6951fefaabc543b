// Every scene names the art it draws (src/scenes/SceneSheets): played for a few seconds (the board
// dealt, its first tiles shown), no scene draws a sprite the table does not name for it, and the
// sheets the table gives are those of the sprite index.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "scenes/SceneSheets.h"
#include "scenes/Scenes.h"
#include "scenes/ui/Content.h"

namespace posy {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 5 * 60;

// The names of the sprites the scene draws now.
void drawnSprites(const Engine& engine, std::set<std::string>& out) {
    auto add = [&](const Sprite* s) {
        if (s && !s->sheet.empty()) out.insert(s->name);
    };
    for (const Engine::Placement& p : engine.placements())
        for (const auto& c : p.node->components()) {
            if (!c->enabled) continue;
            if (auto* img = dynamic_cast<const Image*>(c.get())) add(img->sprite);
            if (auto* b = dynamic_cast<const Button*>(c.get())) {
                add(b->pressedSprite);
                add(b->disabledSprite);
            }
            if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) add(ps->sprite);
        }
}

TEST(SceneSheets, EveryScenePlayedDrawsOnlyTheArtItNames) {
    ASSERT_TRUE(Content::get().hasSprites()) << "no baked art (build posy_assets)";
    {
        Engine names;
        registerAllScenes(names);
        std::set<std::string> inTable;
        for (const SceneArt& row : sceneArtTable()) inTable.insert(row.scene);
        for (const std::string& scene : names.sceneNames()) EXPECT_TRUE(inTable.count(scene)) << scene << " has no row";
    }

    for (const SceneArt& row : sceneArtTable()) {
        SCOPED_TRACE(row.scene);
        MemoryPrefs prefs;
        Prefs::use(&prefs);
        Random::seed(11);
        std::set<std::string> drawn;
        {
            Engine engine;
            registerAllScenes(engine);
            ASSERT_TRUE(engine.loadNow(row.scene));
            for (int i = 0; i < kFrames && engine.scene() && engine.scene()->name() == row.scene; ++i) {
                engine.step(kFrame);
                drawnSprites(engine, drawn);
            }
        }
        Prefs::use(nullptr);
        EXPECT_FALSE(drawn.empty());
        for (const std::string& s : drawn)
            EXPECT_TRUE(namesSprite(row.needed, s) || namesSprite(row.extra, s)) << "draws " << s << " it does not name";
    }
}

TEST(SceneSheets, TheSheetsAreThoseOfTheNamedSprites) {
    art::SpriteIndex index;
    ASSERT_TRUE(index.parse("posy-sprites 1\n"
                            "ui/panel ui-0.png 0 0 8 8 8 8 0 0 0 0\n"
                            "icon/menu ui-1.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/classic/00 flowers-0.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/classic/14 flowers-2.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/challenge/13 flowers-1.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/ice/03 flowers-3.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/ice/04 flowers-4.png 0 0 8 8 8 8 0 0 0 0\n",
                            "test"));
    struct Case {
        std::string scene;
        std::vector<std::string> needed, extra;
    } cases[] = {
        {"01-Mode", {"ui-0.png", "ui-1.png"}, {"flowers-0.png", "flowers-2.png", "flowers-1.png", "flowers-3.png"}},
        {"02-DemoTut", {"ui-0.png", "ui-1.png", "flowers-0.png", "flowers-2.png"}, {}},
        {"03b-BreakIce", {"ui-0.png", "ui-1.png", "flowers-3.png", "flowers-4.png"}, {}},
        {"no-such-scene", {"ui-0.png", "ui-1.png", "flowers-0.png", "flowers-2.png", "flowers-1.png", "flowers-3.png", "flowers-4.png"}, {}},
    };
    for (const Case& c : cases) {
        const SceneSheets s = sheetsOfScene(c.scene, index);
        EXPECT_EQ(s.needed, c.needed) << c.scene;
        EXPECT_EQ(s.extra, c.extra) << c.scene;
    }
}

}  // namespace
}  // namespace posy

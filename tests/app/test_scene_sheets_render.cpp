// The renderer follows the scenes' sheet plan: it decodes only the sheets the active scene draws
// from, lets go of those the next scene does not need, shows its loading card while a needed sheet's
// file has not arrived and opens the scene when it has, and leaves out the pictures of an extra
// sheet until that one arrives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Runtime.h"

namespace posy::sdl {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Runs the sheet plan against real PNG files in a temporary folder. The set-up writes the sheets,
// registers one scene builder for each plan and hands the plans to the engine. A test then loads a
// scene, renders it offscreen and asks the renderer which sheets it holds, whether its card is up
// and what share has arrived. An arrival is played by moving or writing a file between two
// renders, so the order of those calls is what is being tested.
class SheetPlanRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(runtime.start(false, err)) << err;
        // The process id keeps runs at the same time apart; the folder is cleared first because an
        // earlier test may have moved d.png into place.
        dir = fs::temp_directory_path() / ("posy-plan-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "later");
        for (const char* name : {"a.png", "b.png", "c.png"}) writeSheet(dir / name);
        // Kept one folder down, where the renderer does not look, until a test moves it up.
        writeSheet(dir / "later" / "d.png");
        // All four are added before a scene is built, since images keep pointers into this vector
        // and a later growth would move its elements.
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
            Sprite s;
            s.name = s.sheet = name;
            s.w = s.h = 8;
            s.nativeSize = {8.f, 8.f};
            sprites.push_back(s);
        }
        // Each scene shows one picture of every sheet its plan names.
        plans = {{"ab", {{"a.png"}, {"b.png"}}}, {"c", {{"c.png"}, {}}}, {"cd", {{"c.png", "d.png"}, {}}},
                 {"a+d", {{"a.png"}, {"d.png"}}}, {"c+file", {{"c.png"}, {}, {(dir / "tables.txt").string()}}}};
        for (const auto& [scene, plan] : plans) {
            // The builder runs at load time, after this loop has ended, so it carries its own copy
            // of the plan.
            const SceneSheets p = plan;
            engine.registerScene(scene, [this, p](Scene& s) {
                Node* root = s.createRoot("Root");
                Names all = p.needed;
                all.insert(all.end(), p.extra.begin(), p.extra.end());
                for (const std::string& sheet : all) {
                    Image* img = root->createChild(sheet)->add<Image>();
                    // The sheet's first letter is the index: "d.png" gives 'd' - 'a' = 3, the
                    // fourth sprite. The names must stay in alphabetical order without gaps.
                    img->sprite = &sprites[static_cast<size_t>(sheet[0] - 'a')];
                }
            });
        }
        // A scene name without a plan makes at() throw.
        engine.setSheetPlan([this](const std::string& scene) { return plans.at(scene); });
    }
    void TearDown() override { fs::remove_all(dir); }

    static void writeSheet(const fs::path& path) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Compared as a whole list, so the order of the names counts too.
    Names held(Offscreen& shot) { return shot.renderer()->heldSheets(); }

    // Declared first and so destroyed last: the engine goes before the sprites its images point
    // to, and before SDL stops.
    Runtime runtime;
    fs::path dir;
    std::vector<Sprite> sprites;
    std::map<std::string, SceneSheets> plans;
    Engine engine;
};

TEST_F(SheetPlanRender, DecodesOnlyTheScenesSheetsAndLetsGoOfTheRest) {
    Offscreen shot(dir.string(), 192, 108);
    ASSERT_TRUE(shot.ok()) << shot.error();
    struct Step {
        std::string scene;
        // The return to "ab" shows that sheets let go of can be decoded again.
        Names held;
    } steps[] = {{"ab", {"a.png", "b.png"}}, {"c", {"c.png"}}, {"ab", {"a.png", "b.png"}}};
    for (const Step& s : steps) {
        ASSERT_TRUE(engine.loadNow(s.scene));
        shot.render(engine);
        EXPECT_EQ(held(shot), s.held) << s.scene;
        EXPECT_FALSE(shot.renderer()->veiled()) << s.scene;
    }
}

TEST_F(SheetPlanRender, AScenesMissingSheetShowsTheCardUntilItArrives) {
    Offscreen shot(dir.string(), 192, 108);
    ASSERT_TRUE(engine.loadNow("cd"));
    shot.render(engine);
    EXPECT_TRUE(shot.renderer()->veiled());
    // One of the two needed sheets is in: 1 / 2.
    EXPECT_FLOAT_EQ(shot.renderer()->artShare(), 0.5f);
    EXPECT_EQ(held(shot), Names{"c.png"});
    shot.render(engine);
    EXPECT_TRUE(shot.renderer()->veiled()) << "nothing arrived";
    // A rename puts the finished file in place in one go, so no render can meet a half-written
    // PNG.
    fs::rename(dir / "later" / "d.png", dir / "d.png");
    shot.render(engine);
    EXPECT_FALSE(shot.renderer()->veiled());
    EXPECT_FLOAT_EQ(shot.renderer()->artShare(), 1.f);
    // The inner parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(held(shot), (Names{"c.png", "d.png"}));
}

TEST_F(SheetPlanRender, AnExtraSheetNotInYetLeavesOnlyItsPicturesOut) {
    Offscreen shot(dir.string(), 192, 108);
    ASSERT_TRUE(engine.loadNow("a+d"));
    shot.render(engine);
    EXPECT_FALSE(shot.renderer()->veiled()) << "the scene does not wait for its extra sheet";
    EXPECT_EQ(held(shot), Names{"a.png"});
    fs::rename(dir / "later" / "d.png", dir / "d.png");
    shot.render(engine);
    EXPECT_EQ(held(shot), (Names{"a.png", "d.png"}));
}

TEST_F(SheetPlanRender, ALoadWaitsForAFileItsSceneReadsBehindThatScenesCard) {
    Offscreen shot(dir.string(), 192, 108);
    ASSERT_TRUE(engine.loadNow("ab"));
    shot.render(engine);
    // Unlike loadNow, this only asks for the scene; the change comes in a later step.
    ASSERT_TRUE(engine.requestLoad("c+file"));
    for (int i = 0; i < 3; ++i) {
        engine.step(1.f / 60.f);
        shot.render(engine);
        EXPECT_EQ(engine.scene()->name(), "ab") << "the scene is not built before its file is there";
        EXPECT_TRUE(engine.loadWaiting());
        EXPECT_TRUE(shot.renderer()->veiled());
        EXPECT_FLOAT_EQ(shot.renderer()->artShare(), 0.5f) << "its sheet is in, its file is not";
        EXPECT_EQ(held(shot), Names{"c.png"}) << "the waiting scene's sheets decode meanwhile";
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next check.
    std::ofstream(dir / "tables.txt") << "x";
    // The wait ends as soon as the file exists, but the scene changes only with the step below.
    EXPECT_FALSE(engine.loadWaiting());
    engine.step(1.f / 60.f);
    EXPECT_EQ(engine.scene()->name(), "c+file");
    shot.render(engine);
    EXPECT_FALSE(shot.renderer()->veiled());
    EXPECT_EQ(held(shot), Names{"c.png"});
}

}  // namespace
}  // namespace posy::sdl

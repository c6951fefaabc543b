// Every scene names the art it draws (src/scenes/SceneSheets): played for a few seconds (the board
// dealt, its first tiles shown), no scene draws a sprite the table does not name for it, and the
// sheets the table gives are those of the sprite index.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "classic/cGame.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "player/cData.h"
#include "scenes/SceneSheets.h"
#include "scenes/Scenes.h"
#include "scenes/ui/Content.h"
#include "../Frame.h"

namespace posy {
namespace {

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

// A player's record: the stage, the mixed colours, the level (the last one reaches the unlock panel).
struct Record {
    int stage = 0;
    std::string mixedColor;
    int level = 1;
};

// The records each scene is played with: a board scene at the stages that deal each set, with
// mixed colour texts and at last levels; the menu at its stages; every other scene with a new record.
std::vector<Record> recordsFor(const std::string& scene) {
    if (scene == "02-Demo")
        return {{0, "", 1}, {1, "", 1}, {2, "", 1}, {3, "", 1}, {7, "", 1}, {10, "", 1}, {11, "", 1}, {12, "", 1},
                {0, "", 17}, {2, "", 17}, {5, "", 17}, {10, "", 17}, {11, "", 17}};
    if (scene == "04-MixedMode")
        return {{11, "", 1}, {11, "0,3,5", 1}, {11, "7", 1}, {12, "1,x,+4,9,-1", 1}, {11, "2,2", 1}};
    if (scene == "01-Mode") return {{0, "", 1}, {1, "", 1}, {2, "", 1}, {5, "", 1}, {11, "0,3", 1}};
    return {Record{}};
}

TEST(SceneSheets, EverySceneHasARow) {
    Engine names;
    registerAllScenes(names);
    std::set<std::string> inTable;
    for (const SceneArt& row : sceneArtTable()) inTable.insert(row.scene);
    for (const std::string& scene : names.sceneNames()) EXPECT_TRUE(inTable.count(scene)) << scene << " has no row";
}

// One scene of the table played with one of its records; each such play is a case of its own, so
// that they run side by side.
struct PlayedScene {
    size_t row;
    Record record;
    size_t index;  // among the records of the row
};

std::vector<PlayedScene> playedScenes() {
    std::vector<PlayedScene> out;
    for (size_t row = 0; row < sceneArtTable().size(); ++row) {
        const std::vector<Record> records = recordsFor(sceneArtTable()[row].scene);
        for (size_t i = 0; i < records.size(); ++i) out.push_back({row, records[i], i});
    }
    return out;
}

class ScenePlayed : public ::testing::TestWithParam<PlayedScene> {};

TEST_P(ScenePlayed, DrawsOnlyTheArtItNames) {
    ASSERT_TRUE(Content::get().hasSprites()) << "no baked art (build posy_assets)";
    const SceneArt& row = sceneArtTable()[GetParam().row];
    const Record& r = GetParam().record;
    SCOPED_TRACE(row.scene + " at stage " + std::to_string(r.stage) + " level " + std::to_string(r.level) + " colours \"" +
                 r.mixedColor + "\"");
    MemoryPrefs prefs;
    Prefs::use(&prefs);
    prefs.setInt(cData::kCurrentModeUnlocked, r.stage);
    prefs.setString(cData::kMixedColor, r.mixedColor);
    prefs.setInt(cData::kCurrentLevel, r.level);
    prefs.setInt(cData::kCsTut, 1);
    // What the scene names, asked as the plan asks it: before the scene opens.
    const std::vector<std::string> needed = neededNames(row, storedArtRecord());
    Random::seed(11);
    std::set<std::string> drawn;
    {
        Engine engine;
        registerAllScenes(engine);
        ASSERT_TRUE(engine.loadNow(row.scene));
        for (int i = 0; i < kFrames && engine.scene() && engine.scene()->name() == row.scene; ++i) {
            // A won last level: the level-end panel, then the unlock panel behind it.
            if (i == 60 && r.level == cData::_totalLevel && cGame::Self) {
                cGame::Self->showWinGame();
                cGame::Self->onClick_btnNewGame();
            }
            engine.step(kFrame);
            drawnSprites(engine, drawn);
        }
    }
    Prefs::use(nullptr);
    EXPECT_FALSE(drawn.empty());
    for (const std::string& s : drawn)
        EXPECT_TRUE(namesSprite(needed, s) || namesSprite(row.extra, s)) << "draws " << s << " it does not name";
}

INSTANTIATE_TEST_SUITE_P(Every, ScenePlayed, ::testing::ValuesIn(playedScenes()), [](const auto& info) {
    std::string name;
    for (char ch : sceneArtTable()[info.param.row].scene) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name + "_" + std::to_string(info.param.index);
});

// A small index: the UI in two sheets, what the boards draw in one, the menu's flowers in one, the
// flower sets spread over several (some sharing one).
art::SpriteIndex smallIndex() {
    art::SpriteIndex index;
    EXPECT_TRUE(index.parse("posy-sprites 1\n"
                            "ui/panel ui-0.png 0 0 8 8 8 8 0 0 0 0\n"
                            "icon/menu ui-1.png 0 0 8 8 8 8 0 0 0 0\n"
                            "play/vase play-0.png 0 0 8 8 8 8 0 0 0 0\n"
                            "menu/flower/classic/00 menu-0.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/classic/00 flowers-0.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/classic/14 flowers-2.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/challenge/13 flowers-1.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/Y/00 flowers-5.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/P/00 flowers-6.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/O/00 flowers-7.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/PU/00 flowers-7.png 8 0 8 8 8 8 0 0 0 0\n"
                            "flower/G/00 flowers-7.png 16 0 8 8 8 8 0 0 0 0\n"
                            "flower/R/00 flowers-7.png 24 0 8 8 8 8 0 0 0 0\n"
                            "flower/B/00 flowers-8.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/W/00 flowers-9.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/ice/03 flowers-3.png 0 0 8 8 8 8 0 0 0 0\n"
                            "flower/ice/04 flowers-4.png 0 0 8 8 8 8 0 0 0 0\n",
                            "test"));
    return index;
}

TEST(SceneSheets, TheSheetsAreThoseOfTheNamedSprites) {
    const art::SpriteIndex index = smallIndex();
    const std::vector<std::string> ui = {"ui-0.png", "ui-1.png"};
    // A scene that plays draws the boards' sheet too; the menu does not.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), "play-0.png");
        more.insert(more.begin(), ui.begin(), ui.end());
        return more;
    };
    auto menu = [&](std::vector<std::string> more) {
        more.insert(more.begin(), ui.begin(), ui.end());
        return more;
    };
    struct Case {
        std::string scene;
        ArtRecord record;
        std::vector<std::string> needed;
    } cases[] = {
        {"01-Mode", {}, menu({"menu-0.png"})},
        {"01-Mode", {11, "0,3"}, menu({"menu-0.png"})},
        {"02-DemoTut", {}, with({"flowers-0.png", "flowers-2.png"})},
        {"03b-BreakIce", {}, with({"flowers-3.png", "flowers-4.png"})},
        {"03-Extra", {5, "1"}, with({"flowers-0.png", "flowers-2.png"})},
        // The classic set, and the challenge on the panel that opens it.
        {"02-Demo", {0, ""}, with({"flowers-0.png", "flowers-2.png", "flowers-1.png"})},
        {"02-Demo", {1, ""}, with({"flowers-0.png", "flowers-2.png", "flowers-1.png"})},
        // The challenge set, and the first colour garden's panel.
        {"02-Demo", {2, ""}, with({"flowers-1.png", "flowers-5.png"})},
        // A colour garden; its panel shows the pink set.
        {"02-Demo", {3, ""}, with({"flowers-5.png", "flowers-6.png"})},
        {"02-Demo", {4, ""}, with({"flowers-6.png"})},
        {"02-Demo", {9, ""}, with({"flowers-6.png", "flowers-8.png"})},
        // The last garden, and the mixed mode's panel in blue.
        {"02-Demo", {10, ""}, with({"flowers-8.png", "flowers-9.png"})},
        // Past the last garden any set at random.
        {"02-Demo", {11, ""}, with({"flowers-0.png", "flowers-2.png", "flowers-1.png", "flowers-5.png", "flowers-6.png",
                                    "flowers-7.png", "flowers-8.png", "flowers-9.png"})},
        {"02-Demo", {12, "0"}, with({"flowers-0.png", "flowers-2.png", "flowers-1.png", "flowers-5.png", "flowers-6.png",
                                     "flowers-7.png", "flowers-8.png", "flowers-9.png"})},
        // The mixed mode: the colours of its text, yellow when it picks none.
        {"04-MixedMode", {11, ""}, with({"flowers-5.png"})},
        {"04-MixedMode", {11, "0,3,6"}, with({"flowers-5.png", "flowers-7.png", "flowers-8.png"})},
        {"04-MixedMode", {11, "x,7,8"}, with({"flowers-9.png"})},
        {"04-MixedMode", {12, "9,-1"}, with({"flowers-5.png"})},
        {"04-MixedMode", {11, "1,1"}, with({"flowers-6.png"})},
        {"no-such-scene", {}, with({"menu-0.png", "flowers-0.png", "flowers-2.png", "flowers-1.png", "flowers-5.png",
                                    "flowers-6.png", "flowers-7.png", "flowers-8.png", "flowers-9.png", "flowers-3.png",
                                    "flowers-4.png"})},
    };
    for (const Case& c : cases) {
        const SceneSheets s = sheetsOfScene(c.scene, index, c.record);
        EXPECT_EQ(s.needed, c.needed) << c.scene << " at stage " << c.record.stage << " colours " << c.record.mixedColor;
        EXPECT_TRUE(s.extra.empty()) << c.scene;
    }
}

TEST(SceneSheets, ExtraSheetsLeaveOutWhatIsNeeded) {
    const art::SpriteIndex index = smallIndex();
    const SceneArt row{"a-scene", {"ui/", "flower/classic/00"}, {"flower/classic/", "flower/ice/04", "menu/"}};
    const SceneSheets s = sheetsOfRow(row, index, {});
    EXPECT_EQ(s.needed, (std::vector<std::string>{"ui-0.png", "flowers-0.png"}));
    EXPECT_EQ(s.extra, (std::vector<std::string>{"menu-0.png", "flowers-2.png", "flowers-4.png"}));
}

TEST(SceneSheets, TheRecordIsReadAsTheSceneWillLoadIt) {
    struct Case {
        bool stageIsText;
        int stage;
        std::string mixed;
        int wantStage;
        std::string wantMixed;
    } cases[] = {
        {false, 5, "0,3", 5, "0,3"},
        {false, 12, "7", 12, "7"},
        {false, 13, "", 0, ""},      // above the ceiling
        {false, -1, "x,y", 0, ""},   // no colour index in it
        {true, 0, "1,,x", 0, "1,,x"},  // a stage that is no number
    };
    for (const Case& c : cases) {
        MemoryPrefs prefs;
        Prefs::use(&prefs);
        if (c.stageIsText)
            prefs.setString(cData::kCurrentModeUnlocked, "3");
        else
            prefs.setInt(cData::kCurrentModeUnlocked, c.stage);
        prefs.setString(cData::kMixedColor, c.mixed);
        const ArtRecord r = storedArtRecord();
        EXPECT_EQ(r.stage, c.wantStage) << c.stage;
        EXPECT_EQ(r.mixedColor, c.wantMixed) << c.mixed;
        // As the record itself loads them.
        cData data;
        data.load();
        EXPECT_EQ(data._currentModeUnlocked, r.stage);
        EXPECT_EQ(data._mixedColor, r.mixedColor);
        Prefs::use(nullptr);
    }
}

}  // namespace
}  // namespace posy

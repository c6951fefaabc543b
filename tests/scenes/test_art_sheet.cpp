// The scene registry and the "art-sheet" developer scene, built headless and driven through taps
// and keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ArtSheetScene.h"
#include "scenes/Scenes.h"
#include "scenes/ui/Content.h"

namespace posy {
namespace {

// The choice follows a fixed preference and not the order of registration: "01-Mode" wins though
// it was registered third. A registry with none of the preferred scenes gives an empty name.
TEST(SceneRegistry, StartsOnTheFirstOfMenuGameAndArtSheet) {
    struct Case {
        std::vector<std::string> registered;
        std::string start;
    };
    for (const Case& c : {Case{{"art-sheet", "02-Demo", "01-Mode", "zAutoMove"}, "01-Mode"},
                          Case{{"art-sheet", "02-Demo", "03-Extra"}, "02-Demo"}, Case{{"zAutoMove", "art-sheet"}, "art-sheet"},
                          Case{{"zAutoMove"}, ""}}) {
        Engine engine;
        for (const std::string& n : c.registered) engine.registerScene(n, [](Scene&) {});
        EXPECT_EQ(startScene(engine), c.start);
    }
    Engine engine;
    registerAllScenes(engine);
    EXPECT_TRUE(engine.hasScene(kArtSheetSceneName));
    EXPECT_FALSE(startScene(engine).empty());
}

class ArtSheet : public ::testing::Test {
protected:
    // The loading is done here and not in a constructor because the fatal ASSERT checks return
    // from the function, which a constructor does not allow.
    void SetUp() override {
        engine = std::make_unique<Engine>();
        registerAllScenes(*engine);
        ASSERT_TRUE(engine->loadNow(kArtSheetSceneName));
        step();
        sheet = engine->scene()->find("Canvas/ArtSheet")->get<czArtSheet>();
        ASSERT_NE(sheet, nullptr);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->step(1.f / 60.f);
    }
    // Taps the centre of the node's rectangle, after checking that the engine would give a click
    // there to this node's own button. A button hidden under another therefore fails by name. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void tap(const std::string& path) {
        Node* n = engine->scene()->find(path);
        ASSERT_NE(n, nullptr) << path;
        const Vec2 c = n->localToWorld(n->rect().center());
        ASSERT_EQ(engine->clickTargetAt(c), n->get<Button>()) << path << " is covered";
        engine->pointerDown(c);
        engine->pointerUp(c);
        step();
    }
    std::string title() { return engine->scene()->find("Canvas/Top/Title")->get<Label>()->text; }
    // The tail of the title from its last "page ", such as "page 2/5". The title must contain that
    // word, or substr() throws.
    std::string page() { return title().substr(title().rfind("page ")); }
    std::string pages() { return "/" + std::to_string(sheet->pageCount()); }

    std::unique_ptr<Engine> engine;
    czArtSheet* sheet = nullptr;
};

TEST_F(ArtSheet, ShowsEverySpriteOfTheIndexPageByPage) {
    const auto& all = Content::get().index().sprites();
    ASSERT_EQ(sheet->_sprites.size(), all.size());
    // Without baked art there are no pages to walk, so the title's message is all that is checked.
    if (all.empty()) {
        EXPECT_NE(title().find("no sprites"), std::string::npos) << title();
        return;
    }
    EXPECT_EQ(page(), "page 1" + pages());
    // Cell by cell, in index order, each with its name.
    std::vector<std::string> shown;
    // Next is tapped once per page, the last included, so the loop ends back on page 1; the final
    // check relies on that.
    for (int p = 0; p < sheet->pageCount(); ++p) {
        for (int i = 0; i < czArtSheet::kPerPage; ++i) {
            Node* cell = engine->scene()->find("Canvas/Grid/Cell" + std::to_string(i));
            // The last page may not fill the grid; its spare cells are inactive and would add
            // stale names to the list.
            if (!cell->activeInHierarchy()) continue;
            const Image* img = cell->find("Sprite")->get<Image>();
            const Label* name = cell->find("Name")->get<Label>();
            ASSERT_NE(img->sprite, nullptr);
            EXPECT_EQ(img->sprite->name, name->text);
            shown.push_back(name->text);
        }
        tap("Canvas/Top/Next");
    }
    // Fatal, because the loop below indexes shown by the size of all.
    ASSERT_EQ(shown.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(shown[i], all[i].name) << i;
    EXPECT_EQ(page(), "page 1" + pages()) << "Next wraps round after the last page";
}

TEST_F(ArtSheet, PrevAndKeysTurnPagesBothWays) {
    tap("Canvas/Top/Prev");
    EXPECT_EQ(page(), "page " + std::to_string(sheet->pageCount()) + pages()) << "Prev from the first page goes to the last";
    engine->keyUp("Right");
    step();
    EXPECT_EQ(page(), "page 1" + pages());
    // N, N, P from page 1 goes 1, 2, 3, 2 with three or more pages and 1, 2, 1, 2 with two, so
    // both end on page 2. A single page stays on 1.
    engine->keyUp("N");
    step();
    engine->keyUp("N");
    step();
    engine->keyUp("P");
    step();
    EXPECT_EQ(page(), "page " + std::to_string(sheet->pageCount() > 1 ? 2 : 1) + pages());
}

TEST_F(ArtSheet, TheStripAnimatesUntilStilled) {
    Node* spin = engine->scene()->find("Canvas/Demo/Spin");
    Image* radial = engine->scene()->find("Canvas/Demo/Radial")->get<Image>();
    const float r0 = spin->rotation, f0 = radial->fillAmount;
    step(30);
    EXPECT_NE(spin->rotation, r0);
    EXPECT_NE(radial->fillAmount, f0);
    tap("Canvas/Top/Animate");
    // The caption names what the next tap will do: "Animate" while the strip is still, "Still"
    // while it moves.
    EXPECT_EQ(engine->scene()->find("Canvas/Top/Animate/Caption")->get<Label>()->text, "Animate");
    // Read after the tap, whose own frame has already run, so exact equality over the next 30
    // frames proves that nothing moves.
    const float r1 = spin->rotation, f1 = radial->fillAmount;
    step(30);
    EXPECT_EQ(spin->rotation, r1);
    EXPECT_EQ(radial->fillAmount, f1);
    // Space switches the same state as the button, so the caption has to change back as well.
    engine->keyUp("Space");
    step(2);
    EXPECT_NE(spin->rotation, r1);
    EXPECT_EQ(engine->scene()->find("Canvas/Top/Animate/Caption")->get<Label>()->text, "Still");
}

}  // namespace
}  // namespace posy

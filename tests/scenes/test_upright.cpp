// Upright screens: the canvas follows the screen's shape, the board stands turned (its columns as
// rows) and a tap still lands on the cell under the finger, and a turn of the screen in the middle of
// a line, a countdown or a freeze changes only the layout, never the board, the log or the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "board/cPlayLoop.h"
#include "board/vItem.h"
#include "breakice/cBreakIce.h"
#include "classic/cGame.h"
#include "tutorial/cClassicTut.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "player/cData.h"
#include "scenes/Scenes.h"
#include "scenes/ui/Upright.h"
#include "../Frame.h"

namespace posy {
namespace {

// A phone held upright, 390 x 844 CSS pixels at three device pixels each, and sideways.
constexpr int kPhoneW = 1170, kPhoneH = 2532;
constexpr float kCssWidth = 390.f;

struct UprightFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    ads::SimulatedAdNetwork network{ads::SimulatedAdNetwork::Mode::Instant, 7};
    Engine engine;

    UprightFixture() {
        Prefs::use(&prefs);
        ads::AdNetwork::use(&network);
        Random::seed(5);
        registerAllScenes(engine);
    }
    ~UprightFixture() override {
        ads::AdNetwork::use(nullptr);
        Prefs::use(nullptr);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    cPlayLoop* loop() const {
        for (Behaviour* b : engine.scene()->behaviours())
            if (auto* l = dynamic_cast<cPlayLoop*>(b)) return l;
        return nullptr;
    }
    // The scene open and its board dealt.
    cPlayLoop* open(const std::string& scene) {
        engine.loadNow(scene);
        steps(3);
        cPlayLoop* l = loop();
        EXPECT_NE(l, nullptr);
        EXPECT_TRUE(l && l->boardReady());
        return l;
    }
    // Where a cell's tile shows on the canvas in use: the loop keeps its place on the landscape
    // canvas, from the canvas's centre; upright, the board's turn takes it to the screen.
    Vec2 onScreen(const cPlayLoop& l, int r, int c) const {
        const Vec2 landscape = l._lstPos(r, c);
        Vec2 p = landscape;
        if (engine.portrait()) p = layout().turn().apply(landscape);
        return p + engine.canvasSize() * 0.5f;
    }
    const ui::UprightLayout& layout() const { return *ui::UprightLayout::in(*engine.scene()); }
    void tap(Vec2 p) {
        engine.pointerDown(p);
        engine.pointerUp(p);
        steps(1);
    }
};

TEST(UprightCanvas, TheScreensShapeChoosesTheCanvas) {
    struct Case {
        int w, h;
        bool portraitLayout;
        Vec2 canvas;
    } cases[] = {
        {1920, 1080, true, {1920.f, 1080.f}},   // sideways: the reference canvas
        {1080, 1080, true, {1920.f, 1080.f}},   // square counts as sideways
        {1170, 2532, true, {840.f, 1818.f}},    // a phone upright: as tall as its shape
        {1080, 1920, true, {840.f, 1493.f}},
        {1000, 1100, true, {840.f, 1400.f}},    // barely taller than wide: never shorter than 1400
        {1170, 2532, false, {1920.f, 1080.f}},  // a scene without an upright layout stays sideways
    };
    for (const Case& c : cases) {
        const Vec2 got = Engine::canvasFor(c.w, c.h, c.portraitLayout);
        EXPECT_EQ(got.x, c.canvas.x) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.canvas.y) << c.w << "x" << c.h;
    }
}

TEST_F(UprightFixture, ADeveloperSceneStaysSidewaysOnAnUprightScreen) {
    engine.setScreenSize(kPhoneW, kPhoneH);
    engine.loadNow("zAutoMove");
    EXPECT_FALSE(engine.portrait());
    engine.loadNow("02-Demo");
    EXPECT_TRUE(engine.portrait());
    EXPECT_EQ(engine.canvasSize().x, Engine::kPortraitWidth);
}

TEST_F(UprightFixture, APlacedPieceKeepsWhatTheGameMovesItByAcrossTurns) {
    engine.registerScene("pieces", [](Scene& scene) {
        Node* root = scene.createRoot("Canvas");
        Node* piece = root->createChild("Piece");
        piece->anchoredPosition = {-870.f, 440.f};
        ui::UprightLayout::of(scene).place(piece, {0.5f, 1.f}, {-300.f, -100.f}, 0.5f);
    });
    engine.setScreenSize(kPhoneW, kPhoneH);
    engine.loadNow("pieces");
    Node* piece = engine.scene()->find("Canvas/Piece");
    const auto expectAt = [piece](Vec2 p) {
        EXPECT_NEAR(piece->worldPosition().x, p.x, 0.01f);
        EXPECT_NEAR(piece->worldPosition().y, p.y, 0.01f);
    };
    expectAt({420.f - 300.f, 1818.f - 100.f});
    EXPECT_NEAR(piece->worldMatrix().axisScale().x, 0.5f, 1e-5f);
    // The game bobs it up by 6; the screen changes size in the middle of it.
    piece->anchoredPosition.y += 6.f;
    expectAt({120.f, 1724.f});
    engine.setScreenSize(kPhoneW, kPhoneH - 300);
    expectAt({120.f, engine.canvasSize().y - 100.f + 6.f});
    // Sideways it stands where the builder put it, with the game's move.
    engine.setScreenSize(1920, 1080);
    expectAt({960.f - 870.f, 540.f + 446.f});
    EXPECT_FALSE(piece->hasView());
}

TEST_F(UprightFixture, ATapLandsOnTheCellUnderTheFingerBothWays) {
    cPlayLoop* l = open("02-Demo");
    ASSERT_NE(l, nullptr);
    // Cells across the board: the corners, the edges' middles and the centre.
    const std::vector<mCell> cells = {{1, 1}, {1, 15}, {8, 1}, {8, 15}, {1, 8}, {8, 8}, {4, 1}, {5, 15}, {4, 8}, {6, 11}, {3, 4}};
    for (const bool upright : {false, true}) {
        engine.setScreenSize(upright ? kPhoneW : 1920, upright ? kPhoneH : 1080);
        steps(1);
        ASSERT_EQ(engine.portrait(), upright);
        for (const mCell& cell : cells) {
            vItem* tile = l->_vItems(cell.r, cell.c);
            ASSERT_NE(tile, nullptr);
            const Vec2 p = onScreen(*l, cell.r, cell.c);
            EXPECT_EQ(engine.clickTargetAt(p), tile->m_btn) << (upright ? "upright " : "sideways ") << cell.r << "," << cell.c;
            // The same point, tapped, selects that tile; a second tap puts it down again.
            tap(p);
            EXPECT_EQ(l->_item1, tile) << cell.r << "," << cell.c;
            tap(p);
            EXPECT_EQ(l->_item1, nullptr);
        }
    }
}

TEST_F(UprightFixture, ABoardDealtUprightKeepsItsCellsPlacesOnTheLandscapeCanvas) {
    for (const char* scene : {"02-Demo", "03b-BreakIce", "02-DemoTut"}) {
        std::vector<Vec2> places[2];
        for (const bool upright : {false, true}) {
            Random::seed(5);
            engine.setScreenSize(upright ? kPhoneW : 1920, upright ? kPhoneH : 1080);
            engine.loadNow(scene);
            steps(3);
            ASSERT_EQ(engine.portrait(), upright);
            const Grid<Vec2>* lstPos = nullptr;
            if (cPlayLoop* l = loop()) lstPos = &l->_lstPos;
            for (Behaviour* b : engine.scene()->behaviours())
                if (auto* t = dynamic_cast<cClassicTut*>(b)) lstPos = &t->_lstPos;
            ASSERT_NE(lstPos, nullptr) << scene;
            for (int r = 0; r < lstPos->rows(); ++r)
                for (int c = 0; c < lstPos->cols(); ++c) places[upright].push_back((*lstPos)(r, c));
        }
        ASSERT_EQ(places[0].size(), places[1].size());
        for (size_t i = 0; i < places[0].size(); ++i) {
            EXPECT_NEAR(places[1][i].x, places[0][i].x, 0.01f) << scene << " cell " << i;
            EXPECT_NEAR(places[1][i].y, places[0][i].y, 0.01f) << scene << " cell " << i;
        }
    }
}

TEST_F(UprightFixture, UprightTheColumnsRunDownAndTheRowsAcross) {
    cPlayLoop* l = open("02-Demo");
    ASSERT_NE(l, nullptr);
    engine.setScreenSize(kPhoneW, kPhoneH);
    steps(1);
    // Column 1 at the top, column 15 at the bottom; row 1 on the left, row 8 on the right; the
    // tiles stand upright (no turn of their own on the screen).
    const Vec2 first = onScreen(*l, 1, 1);
    EXPECT_GT(first.y, onScreen(*l, 1, 15).y);
    EXPECT_LT(first.x, onScreen(*l, 8, 1).x);
    EXPECT_NEAR(onScreen(*l, 1, 15).x, first.x, 0.01f);
    EXPECT_NEAR(onScreen(*l, 8, 1).y, first.y, 0.01f);
    Node* tile = l->_vItems(1, 1)->node();
    EXPECT_NEAR(std::remainder(tile->worldRotation(), 360.f), 0.f, 0.01f);
    EXPECT_NEAR(tile->worldPosition().x, first.x, 0.01f);
    EXPECT_NEAR(tile->worldPosition().y, first.y, 0.01f);
    // A line between two cells is drawn from one tile to the other, on the screen.
    Node* seg = l->_lines[0];
    cPlayLoop::placeSegment(seg, l->_lstPos(1, 1), l->_lstPos(1, 3));
    const Vec2 a = seg->worldPosition();  // the segment's pivot sits on its first end
    EXPECT_NEAR(a.x, first.x, 0.05f);
    EXPECT_NEAR(a.y, first.y, 0.05f);
    const Vec2 b = seg->localToWorld({-seg->size().x, 0.f});
    EXPECT_NEAR(b.x, onScreen(*l, 1, 3).x, 0.05f);
    EXPECT_NEAR(b.y, onScreen(*l, 1, 3).y, 0.05f);
}

// The same seeded play twice, once turning the screen at every moment given: what the game logs,
// its board and its record must not tell the two apart.
struct Played {
    std::vector<std::string> lines;
    std::vector<int> items;
    int seconds = 0;
    std::vector<int> record;
};

TEST_F(UprightFixture, TurningTheScreenMidLineMidCountdownChangesOnlyTheLayout) {
    auto play = [this](bool turning) {
        Random::seed(11);
        log.clear();
        prefs = MemoryPrefs{};
        engine.setScreenSize(1920, 1080);
        cPlayLoop* l = open("02-Demo");
        auto* game = dynamic_cast<cGame*>(l);
        Played run;
        for (int move = 0; move < 12 && game; ++move) {
            vItem* a = nullptr;
            vItem* b = nullptr;
            if (!game->firstJoinablePair(a, b)) break;
            a->onClick_Item();
            if (turning && move % 3 == 0) engine.setScreenSize(kPhoneW, kPhoneH);  // a selection held
            steps(1);
            b->onClick_Item();
            steps(3);
            // In the middle of the line (it stays 0.2 s).
            if (turning) engine.setScreenSize(move % 2 ? 1920 : kPhoneW, move % 2 ? 1080 : kPhoneH);
            steps(40);
            if (turning) engine.setScreenSize(kPhoneW + move * 8, kPhoneH - move * 20);  // a resize
            steps(30);
        }
        run.lines = log.lines;
        for (int r = 0; r < l->_row; ++r)
            for (int c = 0; c < l->_col; ++c) run.items.push_back(l->_items(r, c));
        run.seconds = game ? game->_timeCounter : -1;
        for (const char* key : {cData::kCurrentLevel, cData::kTotalHint, cData::kCoin, cData::kCloudRemain})
            run.record.push_back(prefs.getInt(key));
        return run;
    };
    const Played still = play(false);
    const Played turned = play(true);
    // Pairs went (the ring of 52 cells is empty from the start).
    ASSERT_GE(std::count(still.items.begin(), still.items.end(), -1), 52 + 20);
    EXPECT_EQ(turned.lines, still.lines);
    EXPECT_EQ(turned.items, still.items);
    EXPECT_EQ(turned.seconds, still.seconds);
    EXPECT_LT(turned.seconds, 840);  // the countdown ran all along
    EXPECT_EQ(turned.record, still.record);
}

TEST_F(UprightFixture, TurningTheScreenWhileAQuestFliesChangesOnlyTheLayout) {
    auto play = [this](bool turning) {
        Random::seed(9);
        log.clear();
        prefs = MemoryPrefs{};
        engine.setScreenSize(1920, 1080);
        cPlayLoop* l = open("03-Extra");
        steps(240);  // the quests come in
        Played run;
        for (int move = 0; move < 6; ++move) {
            vItem* a = nullptr;
            vItem* b = nullptr;
            if (!l->firstJoinablePair(a, b)) break;
            a->onClick_Item();
            steps(1);
            b->onClick_Item();
            // A picture of a quest flies to its slot while the screen turns.
            for (int i = 0; i < 6; ++i) {
                if (turning) engine.setScreenSize(i % 2 ? 1920 : kPhoneW, i % 2 ? 1080 : kPhoneH);
                steps(9);
            }
        }
        steps(120);
        run.lines = log.lines;
        for (int r = 0; r < l->_row; ++r)
            for (int c = 0; c < l->_col; ++c) run.items.push_back(l->_items(r, c));
        run.record.push_back(prefs.getInt("ques"));
        return run;
    };
    const Played still = play(false);
    const Played turned = play(true);
    // The quests' flights landed and the level ended, the board cleared by the explosion.
    ASSERT_NE(std::find(still.lines.begin(), still.lines.end(), "FINISH LEVEL"), still.lines.end());
    EXPECT_EQ(turned.lines, still.lines);
    EXPECT_EQ(turned.items, still.items);
    EXPECT_EQ(turned.record, still.record);
}

TEST_F(UprightFixture, TurningTheScreenDuringAFreezeChangesOnlyTheLayout) {
    auto play = [this](bool turning) {
        Random::seed(3);
        log.clear();
        prefs = MemoryPrefs{};
        engine.setScreenSize(1920, 1080);
        cPlayLoop* l = open("03b-BreakIce");
        Played run;
        // Long enough for the snowflake to fly and ice to grow on several tiles.
        for (int i = 0; i < 40; ++i) {
            if (turning) engine.setScreenSize(i % 2 ? 1920 : kPhoneW, i % 2 ? 1080 : kPhoneH);
            steps(37);
        }
        run.lines = log.lines;
        for (int r = 1; r < l->_row - 1; ++r)
            for (int c = 1; c < l->_col - 1; ++c) {
                vItem* t = l->_vItems(r, c);
                run.items.push_back(l->_items(r, c));
                run.items.push_back(t && t->m_goIce && t->m_goIce->activeSelf() ? 1 : 0);
            }
        run.record.push_back(prefs.getInt(cData::kTotalHammer));
        return run;
    };
    const Played still = play(false);
    const Played turned = play(true);
    ASSERT_FALSE(still.lines.empty());
    EXPECT_EQ(turned.lines, still.lines);
    EXPECT_EQ(turned.items, still.items);
    EXPECT_EQ(turned.record, still.record);
}

}  // namespace
}  // namespace posy

namespace posy {
namespace {

// What a player sees of a scene on a phone held upright, measured in CSS pixels of a 390 x 844 page.
struct Survey {
    float smallestText = 1e9f;
    std::string smallestTextAt;
    float tile = 0.f;  // a board tile's width
    std::vector<std::string> cut;         // shown pieces reaching out of the canvas
    std::vector<std::string> overlapping;  // buttons over one another or over the board
};

bool inside(const Rect& outer, const Rect& r, float slack) {
    return r.x >= outer.x - slack && r.y >= outer.y - slack && r.x + r.w <= outer.x + outer.w + slack &&
           r.y + r.h <= outer.y + outer.h + slack;
}

bool related(const Node* a, const Node* b) {
    for (const Node* n = a; n; n = n->parent())
        if (n == b) return true;
    for (const Node* n = b; n; n = n->parent())
        if (n == a) return true;
    return false;
}

bool onBoard(const Node* n) {
    for (; n; n = n->parent())
        if (n->get<vItem>() || n->name == "PlayPanel" || n->name == "Table") return true;
    return false;
}

void collect(Node* n, std::vector<Node*>& out) {
    if (!n->activeInHierarchy()) return;
    out.push_back(n);
    for (Node* c : n->children()) collect(c, out);
}

Survey survey(const Engine& engine, Node* under) {
    Survey s;
    const Vec2 canvas = engine.canvasSize();
    const float css = kCssWidth / canvas.x;
    const Rect screen{0.f, 0.f, canvas.x, canvas.y};
    std::vector<Node*> nodes;
    collect(under, nodes);
    std::vector<Node*> buttons;
    Rect board{};
    for (Node* n : nodes) {
        if (n->name == "PlayPanel" || (n->name == "Table" && board.w == 0.f)) board = n->worldBounds();
        if (auto* lb = n->get<Label>(); lb && lb->enabled && !lb->text.empty() && lb->color.a > 0.f) {
            const float px = lb->fontSize * n->worldMatrix().axisScale().y * css;
            if (px < s.smallestText) {
                s.smallestText = px;
                s.smallestTextAt = n->path() + " \"" + lb->text + "\"";
            }
        }
        if (vItem* v = n->get<vItem>(); v && s.tile == 0.f) s.tile = n->worldBounds().w * css;
        const bool drawn = (n->get<Image>() && n->get<Image>()->enabled) || n->get<Label>();
        // Stretched pieces (backgrounds, veils) fill the canvas by design.
        const bool stretched = n->anchorMin.x != n->anchorMax.x || n->anchorMin.y != n->anchorMax.y;
        if (drawn && !stretched && !onBoard(n) && !inside(screen, n->worldBounds(), 4.f)) s.cut.push_back(n->path());
        if (n->get<Button>() && !n->get<vItem>()) buttons.push_back(n);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Pieces that only touch do not overlap.
        Rect a = buttons[i]->worldBounds();
        a = {a.x + 1.f, a.y + 1.f, a.w - 2.f, a.h - 2.f};
        if (board.w > 0.f && !onBoard(buttons[i]) && a.overlaps(board)) s.overlapping.push_back(buttons[i]->path() + " / the board");
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (!related(buttons[i], buttons[j]) && a.overlaps(buttons[j]->worldBounds()))
                s.overlapping.push_back(buttons[i]->path() + " / " + buttons[j]->path());
    }
    return s;
}

// A scene on an upright screen; the sizes are the goals of a 390 x 844 phone.
struct UprightCase {
    const char* scene;
    int w, h;
    bool sizes;
};

void PrintTo(const UprightCase& c, std::ostream* os) { *os << c.scene << " " << c.w << "x" << c.h; }

class UprightScenes : public UprightFixture, public ::testing::WithParamInterface<UprightCase> {};

TEST_P(UprightScenes, OnAnUprightScreenEverythingIsWholeApartAndLargeEnough) {
    const UprightCase& c = GetParam();
    engine.setScreenSize(c.w, c.h);
    engine.loadNow(c.scene);
    steps(90);
    ASSERT_TRUE(engine.portrait());
    Node* root = engine.scene()->roots().front();
    const Survey s = survey(engine, root);
    if (c.sizes) {
        EXPECT_GE(s.smallestText, 12.f) << s.smallestTextAt;
        if (loop()) {
            EXPECT_GE(s.tile, 40.f);
        }
    }
    EXPECT_TRUE(s.cut.empty()) << ::testing::PrintToString(s.cut);
    EXPECT_TRUE(s.overlapping.empty()) << ::testing::PrintToString(s.overlapping);
    // Every panel, opened alone over the scene, reads as well and stays whole.
    for (Node* piece : root->children()) {
        std::vector<Node*> panels;
        if (piece->name == "Panels") panels = piece->children();
        else panels = {piece};
        for (Node* panel : panels) {
            if (panel->activeSelf() || !panel->find("Card")) continue;
            panel->setActive(true);
            const Survey p = survey(engine, panel);
            panel->setActive(false);
            if (c.sizes) {
                EXPECT_GE(p.smallestText, 12.f) << p.smallestTextAt;
            }
            EXPECT_TRUE(p.cut.empty()) << ::testing::PrintToString(p.cut);
        }
    }
}

std::vector<UprightCase> uprightCases() {
    std::vector<UprightCase> out;
    for (const char* scene : {"01-Mode", "02-Demo", "02-DemoTut", "03-Extra", "03b-BreakIce", "03b-BreakIceTut", "04-MixedMode"}) {
        out.push_back({scene, kPhoneW, kPhoneH, true});
        out.push_back({scene, 1080, 1920, false});  // a 16:9 phone: shorter, everything still whole
        out.push_back({scene, 1000, 1100, false});  // a window barely taller than wide
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Upright, UprightScenes, ::testing::ValuesIn(uprightCases()), [](const auto& info) {
    std::string s = std::string(info.param.scene) + "_" + std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
    for (char& ch : s)
        if (ch == '-') ch = '_';
    return s;
});

}  // namespace
}  // namespace posy

// The layout pass places a group's children only after something they depend on changed, and then
// exactly where a full placement puts them; the draw order and the hit test follow every change of
// the tree and of the canvases.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Tween.h"
#include "../Frame.h"

using namespace posy;

namespace {

// A column of three rows; the middle row is a row of four cells.
struct LayoutFixture : ::testing::Test {
    Engine engine;
    Node* root = nullptr;
    Node* column = nullptr;
    VerticalLayout* columnGroup = nullptr;
    Node* row = nullptr;
    HorizontalLayout* rowGroup = nullptr;
    Node* elsewhere = nullptr;

    // The scene callback fills the pointers when loadNow runs it. The step after it does the first
    // placement, so tests begin with a settled layout and both counters already raised.
    LayoutFixture() {
        engine.registerScene("layout", [this](Scene& s) {
            root = s.createRoot("Canvas");
            column = root->createChild("Column");
            column->sizeDelta = {400, 600};
            columnGroup = column->add<VerticalLayout>();
            columnGroup->spacing = 10;
            for (int i = 0; i < 3; ++i) {
                Node* r = column->createChild("row" + std::to_string(i));
                r->sizeDelta = {400, 100};
                // Only the middle row gets a group and cells; the outer two are plain nodes for
                // the column to stack.
                if (i != 1) continue;
                row = r;
                rowGroup = r->add<HorizontalLayout>();
                rowGroup->spacing = 5;
                // The cells take 4*60 + 3*5 = 255 px of the 400 px row. The spare width lets a
                // test grow or add a cell without overfilling it.
                for (int j = 0; j < 4; ++j) r->createChild("cell" + std::to_string(j))->sizeDelta = {60, 80};
            }
            elsewhere = root->createChild("Elsewhere");
        });
        engine.loadNow("layout");
        engine.step(kFrame);
    }
    // Looks up by current sibling order, so after a re-ordering the same index gives another cell.
    Node* cell(int i) const { return row->child(i); }
    // Copies the positions, so that a later placement can be compared with them.
    std::vector<Vec2> placed(Node* group) const {
        std::vector<Vec2> out;
        for (Node* c : group->children()) out.push_back(c->anchoredPosition);
        return out;
    }
};

TEST_F(LayoutFixture, ASettledLayoutIsNotPlacedAgain) {
    const int columnBefore = columnGroup->arrangements(), rowBefore = rowGroup->arrangements();
    EXPECT_EQ(columnBefore, 1);
    EXPECT_EQ(rowBefore, 1);
    // Thirty idle frames: a group that placed its children every frame would raise its counter by
    // thirty.
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
    EXPECT_EQ(columnGroup->arrangements(), columnBefore);
    EXPECT_EQ(rowGroup->arrangements(), rowBefore);
}

struct ChangeCase {
    const char* what;
    // Applied to a settled fixture, before the step whose placements are counted.
    std::function<void(LayoutFixture&)> change;
    // Whether the row's counter must go up by exactly one; if false, it must not move at all.
    bool placesTheRow;
};

// Joins the fixture with the parameter, so each case starts from a newly built scene and no change
// carries over to the next.
class RowChange : public LayoutFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RowChange, PlacesTheRowAgainOnlyWhenItsPlacementDependsOnTheChange) {
    const ChangeCase& c = GetParam();
    const int before = rowGroup->arrangements();
    c.change(*this);
    engine.step(kFrame);
    // Counting exactly one catches both a missed change and a placement that is repeated within
    // the frame.
    EXPECT_EQ(rowGroup->arrangements() - before, c.placesTheRow ? 1 : 0) << c.what;
    // Either way the children stand where a full placement puts them.
    const std::vector<Vec2> now = placed(row);
    // Forces a placement whatever the group believes has changed. If it moves a child, the step
    // before it skipped work that was needed, which the counter alone would not show for the cases
    // that expect no placement.
    rowGroup->arrange();
    EXPECT_EQ(placed(row), now) << c.what;
    // And once placed, the next frames leave the row alone.
    const int settled = rowGroup->arrangements();
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(rowGroup->arrangements(), settled) << c.what;
}

// The cases marked true change something the row's placement reads: its list of children, their
// size, position, pivot or anchors, or the group's own settings and rectangle. Those marked false
// change the tree or a transform without affecting where the cells belong, and guard against
// placing too often.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowChange,
    ::testing::Values(
        ChangeCase{"a child added", [](LayoutFixture& f) { f.row->createChild("new")->sizeDelta = {30, 30}; }, true},
        ChangeCase{"a child hidden", [](LayoutFixture& f) { f.cell(1)->setActive(false); }, true},
        ChangeCase{"a child resized", [](LayoutFixture& f) { f.cell(2)->sizeDelta = {90, 80}; }, true},
        ChangeCase{"a child moved by hand goes back", [](LayoutFixture& f) { f.cell(0)->anchoredPosition = {3, 4}; }, true},
        ChangeCase{"a child's pivot", [](LayoutFixture& f) { f.cell(3)->pivot = {0, 0}; }, true},
        ChangeCase{"a child's anchors", [](LayoutFixture& f) { f.cell(3)->anchorMin = {0, 0}; }, true},
        ChangeCase{"children re-ordered", [](LayoutFixture& f) { f.cell(3)->setAsFirstSibling(); }, true},
        ChangeCase{"a child taken elsewhere", [](LayoutFixture& f) { f.cell(0)->setParent(f.elsewhere, false); }, true},
        ChangeCase{"a child destroyed (at the end of a frame)",
                   [](LayoutFixture& f) {
                       // The node goes only at the end of this extra frame, after the layout has
                       // run, so the row is placed in the test's own step. Over both steps the
                       // count is still one.
                       f.cell(0)->destroy();
                       f.engine.step(kFrame);
                   },
                   true},
        ChangeCase{"a layout element added",
                   [](LayoutFixture& f) { f.cell(1)->add<LayoutElement>()->preferredWidth = 100; }, true},
        ChangeCase{"the spacing", [](LayoutFixture& f) { f.rowGroup->spacing = 20; }, true},
        ChangeCase{"a padding", [](LayoutFixture& f) { f.rowGroup->paddingLeft = 12; }, true},
        ChangeCase{"the alignment", [](LayoutFixture& f) { f.rowGroup->childAlignment = ChildAlignment::UpperLeft; }, true},
        ChangeCase{"the group's size", [](LayoutFixture& f) { f.row->sizeDelta = {500, 100}; }, true},
        ChangeCase{"the group's pivot", [](LayoutFixture& f) { f.row->pivot = {0, 1}; }, true},
        ChangeCase{"nothing", [](LayoutFixture&) {}, false},
        ChangeCase{"a grandchild resized",
                   [](LayoutFixture& f) { f.cell(0)->createChild("inner")->sizeDelta = {500, 500}; }, false},
        ChangeCase{"a child turned and scaled",
                   [](LayoutFixture& f) {
                       // Rotation and scale leave the child's own rectangle as it is, and the
                       // group works with that alone.
                       f.cell(0)->rotation = 30;
                       f.cell(0)->localScale = {2, 2};
                   },
                   false},
        ChangeCase{"a node elsewhere shown, hidden and moved",
                   [](LayoutFixture& f) {
                       // These touch the same tree, so a group that reacted to every tree change
                       // would fail here.
                       f.elsewhere->setActive(false);
                       f.elsewhere->setActive(true);
                       f.elsewhere->anchoredPosition = {50, 50};
                       f.elsewhere->createChild("more");
                   },
                   false},
        ChangeCase{"the row moved in the column by hand (the column puts it back)",
                   [](LayoutFixture& f) { f.row->anchoredPosition = {0, 0}; }, false}),
    [](const auto& info) {
        // GoogleTest wants letters, digits and underscores in a test name, so other characters
        // become underscores: "a child's pivot" gives a_child_s_pivot. The cast is needed because
        // std::isalnum is undefined for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(LayoutFixture, AChangeMadeWhileTheGroupIsOffIsPlacedWhenItIsOnAgain) {
    rowGroup->enabled = false;
    cell(0)->sizeDelta = {120, 80};
    engine.step(kFrame);
    // Read after the step with the group off, so the increase measured below can only come from
    // switching it on again.
    const int off = rowGroup->arrangements();
    rowGroup->enabled = true;
    engine.step(kFrame);
    EXPECT_EQ(rowGroup->arrangements(), off + 1);
    // Cells 120 + 3 * 60 wide with 5 px gaps, centred in the 400 px row: the first starts at -157.5.
    EXPECT_NEAR(cell(0)->localPosition().x, -157.5f + 60, 1e-3);
}

TEST_F(LayoutFixture, AGroupUnderAnInactiveNodeWaitsUntilItIsShown) {
    // The row itself stays switched on and is inactive only through its parent, so the group has
    // to look further up than its own node.
    column->setActive(false);
    cell(0)->sizeDelta = {10, 10};
    engine.step(kFrame);
    const int hidden = rowGroup->arrangements();
    column->setActive(true);
    // The resize happened while hidden and must not be forgotten: showing the column has to bring
    // the one placement that was due.
    engine.step(kFrame);
    EXPECT_EQ(rowGroup->arrangements(), hidden + 1);
}

TEST_F(LayoutFixture, AParentGroupIsPlacedBeforeTheGroupsBelowItWhateverTheirAge) {
    // A row made before its column's group: the column's layout element sizes the row, and the row
    // places its cells for the new width in the same frame.
    Node* box = root->createChild("Box");
    box->sizeDelta = {600, 300};
    Node* inner = box->createChild("Inner");
    inner->sizeDelta = {100, 100};
    auto* innerGroup = inner->add<HorizontalLayout>();
    innerGroup->childAlignment = ChildAlignment::MiddleLeft;
    Node* first = inner->createChild("first");
    first->sizeDelta = {50, 50};
    // Added after the inner group on purpose. Going by age, the inner group would run first and
    // place its child for the old width.
    box->add<VerticalLayout>();
    inner->add<LayoutElement>()->preferredWidth = 500;
    engine.step(kFrame);
    EXPECT_EQ(inner->sizeDelta.x, 500);
    // Left-aligned in a 500 px row, the child starts at -250 and its middle is 25 further on.
    // Placed for the old 100 px it would stand at -50 + 25 = -25.
    EXPECT_NEAR(first->localPosition().x, -250 + 25, 1e-3);
    // One placement is enough only if the parent has set the width first; the wrong order would
    // need a second.
    EXPECT_EQ(innerGroup->arrangements(), 1);
}

TEST_F(LayoutFixture, TweenedChildrenOfAGroupAreHeldInPlace) {
    const Vec2 home = cell(2)->anchoredPosition;
    Node* c = cell(2);
    // The tween writes a new position as it runs, competing with the group for the same field.
    Tween::value(c, Vec2{0, 0}, Vec2{100, 100}, 1.f).setOnUpdate([c](Vec2 v) { c->anchoredPosition = v; });
    for (int i = 0; i < 5; ++i) engine.step(kFrame);
    // The group has the last word in a frame, so the position after the step is exactly the old
    // one.
    EXPECT_EQ(c->anchoredPosition, home);
}

// ---------------------------------------------------------------- draw order and hit test

std::string names(const std::vector<Node*>& nodes) {
    std::string s;
    // A space goes before each name except the first, which makes the result comparable with a
    // plain literal.
    for (const Node* n : nodes) s += (s.empty() ? "" : " ") + n->name;
    return s;
}

struct OrderCase {
    const char* what;
    // Gets the nodes as arguments because they are built anew for each case.
    std::function<void(Node* root, Node* overlay, Canvas* overlayCanvas)> change;
    // The names expected after the change, back to front, as the function above joins them.
    const char* order;
};

class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawOrder, FollowsEveryChangeOfTheTreeAndTheCanvases) {
    Engine engine;
    Node *root = nullptr, *overlay = nullptr;
    Canvas* overlayCanvas = nullptr;
    engine.registerScene("order", [&](Scene& s) {
        root = s.createRoot("root");
        root->add<Canvas>(0);
        for (const char* n : {"a", "b", "c"}) root->createChild(n);
        overlay = root->createChild("overlay");
        // Sort order 5 lifts the overlay and its child above the root's canvas at 0, so they are
        // drawn after e although e follows them in the tree.
        overlayCanvas = overlay->add<Canvas>(5);
        overlay->createChild("d");
        root->createChild("e");
    });
    engine.loadNow("order");
    engine.step(kFrame);
    // Checks the starting order first, since a case proves nothing if the scene was not as
    // assumed.
    ASSERT_EQ(names(engine.drawOrder()), "root a b c e overlay d");
    GetParam().change(root, overlay, overlayCanvas);
    engine.step(kFrame);
    EXPECT_EQ(names(engine.drawOrder()), GetParam().order) << GetParam().what;
}

// A canvas moves its whole subtree as one block. Switched off, the overlay returns to its tree
// place between c and e; at -1 it comes before the root at 0; a canvas of 9 on a puts it behind
// the overlay's 5 in the list. A node given a new parent goes in as its last child, hence "d a".
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(
        OrderCase{"hidden", [](Node* r, Node*, Canvas*) { r->child(1)->setActive(false); }, "root a c e overlay d"},
        OrderCase{"re-ordered", [](Node* r, Node*, Canvas*) { r->child(2)->setAsFirstSibling(); }, "root c a b e overlay d"},
        OrderCase{"added", [](Node* r, Node*, Canvas*) { r->child(0)->createChild("f"); }, "root a f b c e overlay d"},
        OrderCase{"destroyed", [](Node* r, Node*, Canvas*) { r->child(0)->destroy(); }, "root b c e overlay d"},
        OrderCase{"moved", [](Node* r, Node* o, Canvas*) { r->child(0)->setParent(o); }, "root b c e overlay d a"},
        OrderCase{"canvas sorted first", [](Node*, Node*, Canvas* c) { c->sortOrder = -1; }, "overlay d root a b c e"},
        OrderCase{"canvas off", [](Node*, Node*, Canvas* c) { c->enabled = false; }, "root a b c overlay d e"},
        OrderCase{"canvas added", [](Node* r, Node*, Canvas*) { r->child(0)->add<Canvas>(9); }, "root b c e overlay d a"}),
    [](const auto& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Compares a stored placement with what the node works out for itself. Putting the values in
// vectors makes a failure print all of them together.
void expectSameTransform(const Engine::Placement& p) {
    const Affine w = p.node->worldMatrix();
    const Rect r = p.node->rect();
    // Exactly the same sums, so exactly the same floats.
    EXPECT_EQ(std::vector<float>({p.world.a, p.world.b, p.world.c, p.world.d, p.world.tx, p.world.ty}),
              std::vector<float>({w.a, w.b, w.c, w.d, w.tx, w.ty}))
        << p.node->path();
    EXPECT_EQ(std::vector<float>({p.rect.x, p.rect.y, p.rect.w, p.rect.h}), std::vector<float>({r.x, r.y, r.w, r.h}))
        << p.node->path();
}

TEST(Placements, AreTheDrawOrderWithEachNodesOwnWorldMatrixAndRectangle) {
    Engine engine;
    std::vector<Node*> all;
    engine.registerScene("placed", [&](Scene& s) {
        Node* root = s.createRoot("root");
        root->add<Canvas>(3);
        Node* panel = root->createChild("panel");
        panel->anchorMin = {0.1f, 0.2f};
        panel->anchorMax = {0.7f, 0.9f};
        panel->sizeDelta = {-20, 10};
        panel->rotation = 12;
        panel->localScale = {1.5f, 0.75f};
        Node* front = panel->createChild("front");
        // At -1 this canvas sorts before the root's 3, so its matrix is needed before the parent's
        // turn in the list has come.
        front->add<Canvas>(-1);  // drawn before its own parent
        front->pivot = {0, 1};
        front->anchoredPosition = {33, -7};
        Node* deep = front->createFilledChild("deep");
        deep->rotation = -40;
        deep->createChild("deeper")->localScale = {2, 3};
        // An inactive node, to see that it leaves the two lists of equal length.
        panel->createChild("hidden")->setActive(false);
        Node* other = s.createRoot("other");
        other->anchoredPosition = {5, 5};
        // The order matters: panel, deep and other are changed further down by the indices 1, 3
        // and 4.
        all = {root, panel, front, deep, other};
    });
    engine.loadNow("placed");
    const auto& placed = engine.placements();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(placed.size(), engine.drawOrder().size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].node, engine.drawOrder()[i]);
        expectSameTransform(placed[i]);
    }
    // Moved, turned and resized without a change of the tree: worked out again all the same.
    all[1]->sizeDelta = {50, 50};
    all[3]->rotation = 90;
    all[4]->anchoredPosition = {-100, 40};
    // No step runs between the changes and this call, so it must not return values kept from
    // before. Going over all placements also covers the nodes below the changed ones, whose
    // matrices build on their parents'.
    for (const Engine::Placement& p : engine.placements()) expectSameTransform(p);
}

// No frame is stepped between the changes, so each call has to notice by itself what was
// re-ordered, added or switched since the last one.
TEST(HitTest, FollowsTheDrawOrderAndComponentsAddedLater) {
    Engine engine;
    Node *back = nullptr, *front = nullptr;
    engine.registerScene("hits", [&](Scene& s) {
        Node* root = s.createRoot("root");
        back = root->createChild("back");
        back->add<Image>();
        front = root->createChild("front");
        front->add<Image>();
    });
    engine.loadNow("hits");
    const Vec2 centre{960, 540};
    // Both nodes lie over the centre, and the later sibling is in front.
    EXPECT_EQ(engine.hitTest(centre), front);
    front->setAsFirstSibling();
    EXPECT_EQ(engine.hitTest(centre), back);
    Node* cover = back->createChild("cover");
    // The new child is on top, but without an Image it cannot be hit, so its parent below answers.
    EXPECT_EQ(engine.hitTest(centre), back) << "no picture yet";
    cover->add<Image>();
    EXPECT_EQ(engine.hitTest(centre), cover);
    cover->get<Image>()->raycastTarget = false;
    // Switching off the flag has the same effect as having no picture, though the component stays.
    EXPECT_EQ(engine.hitTest(centre), back);
    // Hides the cover along with its parent, which leaves only the other sibling under the point.
    back->setActive(false);
    EXPECT_EQ(engine.hitTest(centre), front);
}

}  // namespace

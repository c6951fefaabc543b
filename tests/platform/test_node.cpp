// Rect maths of nodes: anchors, pivot, size, rotation and scale, world/local conversion, re-parenting.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"

using namespace posy;

namespace {

// Positions, sizes and angles go through float matrices, so they are compared within a thousandth
// of a unit and not for equality.
constexpr float kEps = 1e-3f;

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
}

struct NodeFixture : ::testing::Test {
    // The scene has to stay declared above panel: members are initialised in the order they are
    // declared, and the lambda that builds panel already creates nodes in the scene.
    Scene scene{"rect"};
    // A 1000 x 600 panel centred on the canvas.
    Node* panel = [this] {
        Node* root = scene.createRoot("Canvas");
        Node* p = root->createChild("Panel");
        p->sizeDelta = {1000, 600};
        return p;
    }();
};

// One node placed under the panel: the layout values to set, then the size and the canvas position
// of its pivot that must come out of them.
struct PlacementCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 expectSize, expectWorldPivot;
};

class Placement : public NodeFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, SizeAndWorldPivot) {
    const PlacementCase& c = GetParam();
    Node* n = panel->createChild("n");
    n->anchorMin = c.anchorMin;
    n->anchorMax = c.anchorMax;
    n->pivot = c.pivot;
    n->anchoredPosition = c.anchoredPosition;
    n->sizeDelta = c.sizeDelta;
    // The size is the part of the parent between the anchors plus sizeDelta: for "stretched" that
    // is 1000 - 100 by 600 - 60, so 900 x 540. The pivot lands at its own fraction between the
    // anchors plus anchoredPosition: for "stretched, pivot left" x is 460 + 0 * 1000 + 5 = 465.
    expectNear(n->size(), c.expectSize);
    expectNear(n->worldPosition(), c.expectWorldPivot);
}

// The panel spans x 460..1460 and y 240..840 on the canvas.
INSTANTIATE_TEST_SUITE_P(
    Anchors, Placement,
    ::testing::Values(
        PlacementCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {100, 50}, {960, 540}},
        PlacementCase{"offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -20}, {100, 50}, {100, 50}, {990, 520}},
        PlacementCase{"top-left anchor", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {100, 50}, {470, 830}},
        PlacementCase{"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {80, 40}, {1460, 240}},
        PlacementCase{"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -60}, {900, 540}, {960, 540}},
        PlacementCase{"stretched row at top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {1000, 80}, {960, 840}},
        PlacementCase{"stretched, pivot left", {0, 0}, {1, 1}, {0, .5f}, {5, 0}, {0, 0}, {1000, 600}, {465, 540}}),
    [](const auto& info) {
        std::string s = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so spaces,
        // commas and hyphens are replaced: "top-left anchor" becomes "top_left_anchor". Two
        // descriptions that differ only in such characters would clash.
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(NodeFixture, RotationAndScaleTurnAboutThePivot) {
    Node* n = panel->createChild("n");
    n->sizeDelta = {100, 40};
    n->pivot = {0, 0.5f};
    n->rotation = 90;
    n->localScale = {2, 1};
    // The pivot stays put; the far end of the bar (100 px, scaled twice) points straight up.
    expectNear(n->localToWorld({0, 0}), {960, 540});
    // Local points are measured from the pivot, here the middle of the left edge. Scaling comes
    // first, 100 * 2 = 200, then the quarter turn sends that length upwards: 540 + 200 = 740.
    expectNear(n->localToWorld({100, 0}), {960, 740});
    expectNear(n->worldToLocal({960, 740}), {100, 0});
    // After the turn the bar covers x 940 to 980 and y 540 to 740. The second point, (1000, 545),
    // would lie inside the bar if the rotation were ignored, since it would then span x 960 to
    // 1160 and y 520 to 560.
    EXPECT_TRUE(n->containsWorldPoint({955, 700}));
    EXPECT_FALSE(n->containsWorldPoint({1000, 545}));
}

TEST_F(NodeFixture, ChildOfRotatedParentFollowsIt) {
    panel->rotation = 180;
    Node* n = panel->createChild("n");
    n->anchoredPosition = {100, 0};
    expectNear(n->worldPosition(), {860, 540});
    // A half turn may be reported as 180 or as -180. Adding 360 before the remainder folds both to
    // 180.
    EXPECT_NEAR(std::fmod(n->worldRotation() + 360.f, 360.f), 180.f, kEps);
}

// The new parent's turn, scale and place, and the point both anchors of the child are set to. An
// anchor off the centre makes the kept position depend on the parents' sizes too.
struct ReparentCase {
    float parentRotation;
    Vec2 parentScale;
    Vec2 parentPosition;
    Vec2 childAnchor;
};

class Reparent : public NodeFixture, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsTheScreenPositionBothWays) {
    const ReparentCase& c = GetParam();
    Node* other = scene.roots()[0]->createChild("Other");
    other->sizeDelta = {300, 200};
    other->rotation = c.parentRotation;
    other->localScale = c.parentScale;
    other->anchoredPosition = c.parentPosition;
    Node* n = panel->createChild("n");
    n->anchorMin = n->anchorMax = c.childAnchor;
    n->sizeDelta = {60, 30};
    n->anchoredPosition = {123, -45};
    n->rotation = 15;
    // A second point away from the pivot is followed as well, because the pivot alone would not
    // show a lost rotation or scale.
    const Vec2 corner = n->localToWorld({30, 15});
    const Vec2 pivot = n->worldPosition();

    n->setParent(other, true);
    EXPECT_EQ(n->parent(), other);
    expectNear(n->worldPosition(), pivot);
    expectNear(n->localToWorld({30, 15}), corner);

    // The way back must undo the first move in the node's own fields, not just on the screen, so
    // the anchored position and the 15 degrees set above have to return.
    n->setParent(panel, true);
    expectNear(n->worldPosition(), pivot);
    expectNear(n->localToWorld({30, 15}), corner);
    expectNear(n->anchoredPosition, {123, -45});
    EXPECT_NEAR(n->rotation, 15.f, kEps);
}

// The parents are scaled evenly on both axes. An uneven scale over a turned child would shear it,
// and a rotation with a scale of its own could not make up for that.
INSTANTIATE_TEST_SUITE_P(Parents, Reparent,
                         ::testing::Values(ReparentCase{0, {1, 1}, {0, 0}, {.5f, .5f}},
                                           ReparentCase{30, {1, 1}, {200, -100}, {.5f, .5f}},
                                           ReparentCase{-90, {2, 2}, {-300, 50}, {0, 1}},
                                           ReparentCase{45, {0.5f, 0.5f}, {10, 10}, {1, 0}}));

TEST_F(NodeFixture, ReparentWithoutKeepingUsesTheLocalValues) {
    Node* other = scene.roots()[0]->createChild("Other");
    other->anchoredPosition = {400, 0};
    Node* n = panel->createChild("n");
    n->anchoredPosition = {10, 0};
    // Without keeping the world position, the same offset now counts from the other parent: 960 +
    // 400 + 10 = 1370.
    n->setParent(other, false);
    expectNear(n->anchoredPosition, {10, 0});
    expectNear(n->worldPosition(), {1370, 540});
}

TEST_F(NodeFixture, ReparentToNoParentMakesARoot) {
    Node* n = panel->createChild("n");
    n->anchoredPosition = {50, 25};
    const Vec2 before = n->worldPosition();
    n->setParent(nullptr, true);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_EQ(scene.roots().back(), n);
    expectNear(n->worldPosition(), before);
}

TEST_F(NodeFixture, SiblingOrderAndFind) {
    Node* a = panel->createChild("a");
    Node* b = panel->createChild("b");
    Node* c = panel->createChild("c");
    c->setSiblingIndex(0);
    EXPECT_EQ(panel->children(), (std::vector<Node*>{c, a, b}));
    a->setAsLastSibling();
    EXPECT_EQ(panel->children(), (std::vector<Node*>{c, b, a}));
    b->createChild("deep");
    // A path given to the scene starts with the root's name, while one given to a node starts
    // below that node.
    EXPECT_EQ(scene.find("Canvas/Panel/b/deep"), b->child(0));
    EXPECT_EQ(panel->find("b/deep")->path(), "Canvas/Panel/b/deep");
    EXPECT_EQ(scene.find("Canvas/Panel/missing"), nullptr);
}

TEST_F(NodeFixture, ActiveInHierarchyFollowsAncestors) {
    Node* a = panel->createChild("a");
    Node* b = a->createChild("b");
    a->setActive(false);
    // Hiding a parent leaves the child's own flag alone, so showing the parent again brings the
    // child back without touching it.
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    a->setActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(NodeFixture, ParentCannotBecomeItsOwnDescendant) {
    Node* a = panel->createChild("a");
    Node* b = a->createChild("b");
    // This move would close a loop in the tree, so it must be refused and leave both parent links
    // as they were.
    a->setParent(b, true);
    EXPECT_EQ(a->parent(), panel);
    EXPECT_EQ(b->parent(), a);
}

}  // namespace

namespace {

// A view moves, turns and scales a node on top of its own values; re-parented with its world kept,
// the node keeps its place on the screen and its view; with the views left out it stands as placed.
struct ViewCase {
    const char* what;
    Node::View view;
    float parentRotation;
};

class Views : public NodeFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(Views, AViewedNodeKeepsItsPlaceWhenItMoves) {
    const ViewCase& c = GetParam();
    Node* from = panel->createChild("From");
    from->anchoredPosition = {120, -40};
    from->rotation = c.parentRotation;
    from->localScale = {1.5f, 1.5f};
    Node* to = panel->createChild("To");
    to->anchoredPosition = {-300, 80};
    Node* n = from->createChild("N");
    n->anchoredPosition = {30, 20};
    n->rotation = 10.f;
    n->sizeDelta = {80, 40};
    // Taken before the view is set, as the reference for what the node must look like with views
    // left out.
    const Affine placed = n->worldMatrix();
    n->setView(c.view);
    const Affine viewed = n->worldMatrix();
    // The view counts: the offset in the parent's space, the turn and the scale about the pivot.
    const Affine expected = from->worldMatrix() * Affine::translate(n->localPosition()) *
                            Affine::rotate(n->rotation + c.view.rotation) * Affine::scale(n->localScale * c.view.scale);
    // The rightmost factor acts first: scale, then turn, then the shift in the parent's space,
    // then the parent's own matrix. The point compared is a corner of the 80 x 40 node, so a wrong
    // turn or scale moves it.
    expectNear(viewed.apply({40, 20}), expected.apply({40, 20}));
    expectNear(n->localPosition(), Vec2{30, 20} + c.view.offset);
    {
        // The views are left out for as long as this object lives, which is why it has a name and
        // a block of its own: an unnamed temporary would be gone before the next line.
        const Node::ViewsLeftOut out;
        expectNear(n->worldMatrix().apply({40, 20}), placed.apply({40, 20}));
    }
    n->setParent(to, true);
    EXPECT_TRUE(n->hasView());
    // The centre and two opposite corners are compared with the matrix taken while the node was
    // viewed under its old parent.
    for (Vec2 p : {Vec2{0, 0}, Vec2{40, 20}, Vec2{-40, -20}}) expectNear(n->worldMatrix().apply(p), viewed.apply(p));
    n->clearView();
    EXPECT_FALSE(n->hasView());
}

// In the cases with a view of 90 and a parent of -90 the two turns cancel, which leaves the node
// at its own 10 degrees on the screen.
INSTANTIATE_TEST_SUITE_P(Node, Views,
                         ::testing::Values(ViewCase{"offset", {{25, -15}, 0.f, 1.f}, 0.f},
                                           ViewCase{"a quarter back", {{0, 0}, 90.f, 1.f}, -90.f},
                                           ViewCase{"turned and scaled", {{10, 5}, 90.f, 0.75f}, -90.f},
                                           ViewCase{"scaled under a turned parent", {{0, 0}, 0.f, 1.25f}, 30.f}),
                         [](const auto& info) {
                             std::string s = info.param.what;
                             for (char& ch : s)
                                 if (ch == ' ') ch = '_';
                             return s;
                         });

}  // namespace

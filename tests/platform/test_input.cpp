// Taps: hit testing front to back, covering panels, disabled buttons, release over the same button;
// key releases; layout groups; trigger enter events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "../Frame.h"

using namespace posy;

namespace {

// Drives an engine with pointer, key and frame calls and checks what user code gets to see of
// them: button clicks, key releases, child positions and trigger contacts. The fixture builds a
// scene with one root whose middle lies at (960, 540), and each button made through it appends its
// name to one shared click list. Tests place nodes relative to that middle, feed input, step the
// engine and compare the recorded names or positions, so the order of the recorded entries matters
// as well as their number.
struct UiFixture : ::testing::Test {
    Engine engine;
    Node* root = nullptr;
    std::vector<std::string> clicks;

    UiFixture() {
        engine.registerScene("ui", [this](Scene& s) { root = s.createRoot("Canvas"); });
        engine.loadNow("ui");
    }
    // Makes a node with an Image, which gives the hit test something to find, and a Button whose
    // listener records the name. The name is captured by value because the listener outlives this
    // call. Buttons made later under the same parent lie in front of earlier ones.
    Button* button(Node* parent, const std::string& name, Vec2 pos, Vec2 size = {200, 100}) {
        Node* n = parent->createChild(name);
        n->anchoredPosition = pos;
        n->sizeDelta = size;
        n->add<Image>();
        auto* b = n->add<Button>();
        b->addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Press and release both arrive before the step, so the whole tap belongs to a single frame.
    void tap(Vec2 p) {
        engine.pointerDown(p);
        engine.pointerUp(p);
        engine.step(kFrame);
    }
};

TEST_F(UiFixture, TapOnAButtonClicksItOnce) {
    button(root, "play", {0, 0});
    tap({960, 540});
    // The button is 200 wide, so its right edge is at 1060 and this tap at 1110 misses it.
    tap({960 + 150, 540});  // outside
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(UiFixture, ReleaseMustBeOverTheSameButton) {
    button(root, "left", {-300, 0});
    button(root, "right", {300, 0});
    // The left button is centred on x = 660 and the right one on 1260, so press and release each
    // hit a button, but not the same one.
    engine.pointerDown({660, 540});
    // A frame passes with the pointer held, and the press must survive it.
    engine.step(kFrame);
    EXPECT_NE(engine.pressedButton(), nullptr);
    engine.pointerUp({1260, 540});
    engine.step(kFrame);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(engine.pressedButton(), nullptr);
}

TEST_F(UiFixture, CoveringPanelBlocksAndTheFrontMostTakesTheTap) {
    button(root, "under", {0, 0});
    Node* panel = root->createChild("Panel");
    // The panel is a later sibling and larger than the button, so it covers it completely. It has
    // an Image but no Button, which makes it take the tap without a click.
    panel->sizeDelta = {800, 600};
    panel->add<Image>();
    tap({960, 540});
    EXPECT_TRUE(clicks.empty());
    button(panel, "onPanel", {0, 0});
    tap({960, 540});
    // Hiding the panel takes the button on it away too, so the third tap reaches the one
    // underneath. The first tap left no entry, hence two names for three taps.
    panel->setActive(false);
    tap({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"onPanel", "under"}));
}

TEST_F(UiFixture, PanelWithoutRaycastTargetLetsTapsThrough) {
    button(root, "under", {0, 0});
    Node* glass = root->createChild("Glass");
    glass->sizeDelta = {800, 600};
    // The glass is still in front and still has a picture; this flag alone takes it out of the hit
    // test.
    glass->add<Image>()->raycastTarget = false;
    tap({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

TEST_F(UiFixture, DisabledButtonSwallowsTheTap) {
    button(root, "under", {0, 0});
    Button* top = button(root, "top", {0, 0});
    // A disabled button is still the front-most hit. The tap must end there and not fall through
    // to the button of the same size below.
    top->interactable = false;
    tap({960, 540});
    EXPECT_TRUE(clicks.empty());
    top->interactable = true;
    tap({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"top"}));
}

TEST_F(UiFixture, ChildImageClicksTheButtonAbove) {
    Button* b = button(root, "card", {0, 0});
    Node* icon = b->node()->createChild("icon");
    icon->sizeDelta = {50, 50};
    // The icon is now the front-most hit and has no Button of its own, so the click has to be
    // found by going up to its parent.
    icon->add<Image>();
    tap({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"card"}));
}

TEST_F(UiFixture, HigherCanvasSortOrderIsInFrontWhateverTheTreeOrder) {
    Node* front = root->createChild("Front");
    front->anchorMin = {0, 0};
    front->anchorMax = {1, 1};
    front->sizeDelta = {0, 0};
    // Front is made first, so tree order alone would put Back over it. Sort order 5 against 1 must
    // win.
    front->add<Canvas>(5);
    button(front, "front", {0, 0});
    Node* back = root->createChild("Back");
    back->anchorMin = {0, 0};
    back->anchorMax = {1, 1};
    back->sizeDelta = {0, 0};
    back->add<Canvas>(1);
    button(back, "back", {0, 0});
    tap({960, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"front"}));
}

TEST_F(UiFixture, RotatedButtonIsHitWhereItIsDrawn) {
    // Turned by 90 degrees, the 400 x 40 bar covers x 940 to 980 and y 340 to 740. The tap at
    // (960, 720) hits only the turned shape, and the one at (1100, 540) would hit only the
    // unturned one.
    button(root, "bar", {0, 0}, {400, 40})->node()->rotation = 90;
    tap({960, 720});
    tap({1100, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"bar"}));
}

TEST_F(UiFixture, KeyReleaseIsSeenDuringTheNextFrameOnly) {
    engine.keyUp("A");
    // A release is held back until a step begins its frame, so all code in that frame sees the
    // same answer.
    EXPECT_FALSE(engine.getKeyUp("A"));
    engine.step(kFrame);
    EXPECT_TRUE(Input::getKeyUp("A"));
    EXPECT_FALSE(Input::getKeyUp("B"));
    engine.step(kFrame);
    EXPECT_FALSE(Input::getKeyUp("A"));
}

TEST_F(UiFixture, LayoutThenSwitchOffKeepsEveryChildWhereItWas) {
    Node* column = root->createChild("Column");
    column->sizeDelta = {300, 500};
    auto* v = column->add<VerticalLayout>();
    v->spacing = 10;
    std::vector<Node*> rows;
    for (int i = 0; i < 3; ++i) {
        Node* row = column->createChild("row" + std::to_string(i));
        row->sizeDelta = {300, 100};
        auto* h = row->add<HorizontalLayout>();
        h->spacing = 5;
        for (int j = 0; j < 4; ++j) row->createChild("cell" + std::to_string(j))->sizeDelta = {70, 100};
        rows.push_back(row);
    }
    Node* skipped = column->createChild("skipped");
    // Left out of the stack, this child neither takes up height nor is moved from (7, 7).
    skipped->add<LayoutElement>()->ignoreLayout = true;
    skipped->anchoredPosition = {7, 7};
    engine.step(kFrame);

    // Rows stack from the top, centred: 3*100 + 2*10 = 320 px tall in a 500 px column.
    EXPECT_NEAR(rows[0]->worldPosition().y, 540 + 160 - 50, 1e-3);
    EXPECT_NEAR(rows[2]->worldPosition().y, 540 - 160 + 50, 1e-3);
    // Cells run left to right: 4*70 + 3*5 = 295 px wide.
    EXPECT_NEAR(rows[1]->child(0)->worldPosition().x, 960 - 147.5f + 35, 1e-3);
    EXPECT_NEAR(rows[1]->child(3)->worldPosition().x, 960 + 147.5f - 35, 1e-3);
    EXPECT_EQ(skipped->anchoredPosition, (Vec2{7, 7}));

    std::vector<Vec2> before;
    for (Node* r : rows)
        for (Node* c : r->children()) before.push_back(c->worldPosition());
    v->enabled = false;
    for (Node* r : rows) r->get<HorizontalLayout>()->enabled = false;
    // Three cells are 3*70 + 2*5 = 220 px wide, so centring them anew would move each one.
    rows[0]->child(0)->setActive(false);  // would shift its row if the layout still ran
    engine.step(kFrame);
    size_t k = 0;
    for (Node* r : rows)
        for (Node* c : r->children()) {
            // Compared exactly, without a tolerance, since nothing may have been worked out again.
            // The index k relies on walking rows and cells in the order that filled the list.
            EXPECT_EQ(c->worldPosition(), before[k]) << c->path();
            ++k;
        }
}

class TriggerProbe : public Behaviour {
public:
    std::vector<std::string> entered;
    // Records the other box's tag, so a test can tell whom this one met and in what order.
    void onTriggerEnter(BoxCollider& other) override { entered.push_back(other.node()->tag); }
};

// A node named and tagged so, with a 50 x 50 box and a probe of that kind.
template <class Probe = TriggerProbe>
Probe* probedBox(Node* root, const std::string& name) {
    Node* n = root->createChild(name);
    n->tag = name;
    n->add<BoxCollider>()->size = {50, 50};
    return n->add<Probe>();
}

TEST_F(UiFixture, TriggerEnterFiresOnceWhenTwoBoxesStartToOverlap) {
    auto* probe = probedBox(root, "hammer");
    auto* iceProbe = probedBox(root, "ice");
    Node* ice = iceProbe->node();
    ice->anchoredPosition = {200, 0};
    engine.step(kFrame);
    EXPECT_TRUE(probe->entered.empty());
    // The boxes are 50 wide and overlap once their centres are less than 50 apart: not at 60, but
    // at 40, 20 and 0. Three overlapping steps must still give one entry.
    for (int x = 200; x >= 0; x -= 20) {  // slide in and stay overlapping
        ice->anchoredPosition = {static_cast<float>(x), 0};
        engine.step(kFrame);
    }
    EXPECT_EQ(probe->entered, (std::vector<std::string>{"ice"}));
    EXPECT_EQ(iceProbe->entered, (std::vector<std::string>{"hammer"}));
    ice->anchoredPosition = {300, 0};
    // The step while apart is needed: without it the engine would see one unbroken contact and
    // report nothing new.
    engine.step(kFrame);
    ice->anchoredPosition = {10, 0};
    engine.step(kFrame);
    EXPECT_EQ(probe->entered.size(), 2u);  // a new contact after leaving
}

// A contact's answer that hides another box in the same step: that box touches nothing more in it.
class HidingProbe : public TriggerProbe {
public:
    // While null, the probe only records.
    Node* hides = nullptr;
    void onTriggerEnter(BoxCollider& other) override {
        // The contact is recorded before the other box is hidden, so the list shows what caused
        // the hiding.
        TriggerProbe::onTriggerEnter(other);
        if (hides) hides->setActive(false);
    }
};

TEST_F(UiFixture, AContactThatHidesABoxEndsThatBoxsContactsInTheSameStep) {
    auto* probe = probedBox<HidingProbe>(root, "hammer");
    auto* firstProbe = probedBox(root, "first");
    auto* secondProbe = probedBox(root, "second");
    Node* second = secondProbe->node();
    probe->hides = second;
    engine.step(kFrame);  // all three on one spot: the hammer meets the first box, which hides the second
    // Hammer and second overlap as well, but second is already inactive when that pair's turn
    // comes, and so is the pair of first and second.
    EXPECT_EQ(probe->entered, (std::vector<std::string>{"first"}));
    EXPECT_EQ(firstProbe->entered, (std::vector<std::string>{"hammer"}));
    EXPECT_TRUE(secondProbe->entered.empty());
    // Shown again, it meets both in the next step.
    second->setActive(true);
    // Otherwise the hammer's new contact would hide the second box again before it could meet the
    // first.
    probe->hides = nullptr;
    engine.step(kFrame);
    // "first" is not repeated, because the hammer has been touching that box since the step
    // before.
    EXPECT_EQ(probe->entered, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(secondProbe->entered, (std::vector<std::string>{"hammer", "first"}));
}

}  // namespace

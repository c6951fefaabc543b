/*
 * Builds the parts of a scripted tutorial and gives them the node names by which they are found
 * again. tutorialTable makes the tray and empty rows, tutorialTile fills a row, and tapArrow and
 * tutorialEnd add parts that start hidden, apart from the skip button. turnTutorialBoard runs
 * after these, since it looks up "Tray", "Table" and "BtnSkip" by name.
 */
#include "scenes/TutorialPieces.h"

#include <utility>

#include "art/SpriteNames.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Node.h"
#include "scenes/ui/Dialog.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/Upright.h"
#include "tutorial/cArrow.h"

namespace posy::ui {

namespace {

// A soft pulse of the tile's glow while it waits to be tapped.
AnimationClip pulse() {
    AnimationClip clip;
    clip.name = "pulse";
    clip.loop = true;
    clip.length = 1.f;
    // The tracks address the tile's children by name, so "Glow" and "Main" must match the names
    // given in tutorialTile. First and last keys are equal, which lets the clip loop without a
    // jump.
    clip.tracks.push_back({"Glow", AnimatedProperty::Alpha, {{0.f, 0.f}, {0.5f, 0.9f}, {1.f, 0.f}}});
    clip.tracks.push_back({"Main", AnimatedProperty::ScaleX, {{0.f, 1.f}, {0.5f, 1.08f}, {1.f, 1.f}}});
    clip.tracks.push_back({"Main", AnimatedProperty::ScaleY, {{0.f, 1.f}, {0.5f, 1.08f}, {1.f, 1.f}}});
    return clip;
}

}  // namespace

// With 3 rows and 4 columns of 150 x 156 tiles the table is 600 x 468. The margin is added once to
// each dimension, so a margin of 36 shows 18 on each side of the table.
TutorialTable tutorialTable(Node* play, Vec2 tileSize, int rows, int cols, Vec2 at, float margin) {
    TutorialTable t;
    const Vec2 boardSize{tileSize.x * static_cast<float>(cols), tileSize.y * static_cast<float>(rows)};
    Image* tray = image(play, "Tray", art::kPanelInset, boardSize + Vec2{margin, margin}, at, Color{1, 1, 1, 0.55f});
    tray->raycastTarget = false;
    t.table = box(play, "Table", boardSize, at);
    t.table->add<VerticalLayout>();
    // The layout places children from the top in the order they are made, so counting down puts
    // the highest row number at the top and Row1 at the bottom.
    for (int r = rows; r >= 1; --r) {
        Node* row = box(t.table, "Row" + std::to_string(r), {boardSize.x, tileSize.y});
        row->add<HorizontalLayout>();
        t.rowsTopDown.push_back(row);
    }
    return t;
}

void turnTutorialBoard(UprightLayout& up, Node* root, Node* play) {
    Node* tray = play->find("Tray");
    Node* table = play->find("Table");
    if (!tray || !table) return;
    // The board is measured by its tray, not its table, so the margin counts as part of the space
    // it needs.
    up.boardSize = tray->sizeDelta;
    up.boardCentre = tray->anchoredPosition;
    up.boardSpace(tray);
    up.boardSpace(table);
    turnTable(up, table);
    up.boardSpace(play->find("Lines"));
    up.place(root->find("BtnSkip"), {1.f, 1.f}, {-130.f, -70.f});
}

// Children are made from back to front: glow, card, flower. Only the card is left to take taps, as
// the button's target picture. The glow starts at alpha 0 and stays unseen until the clip is
// played, which is up to the caller.
TutorialTile tutorialTile(Node* row, const std::string& name, Vec2 size, const Sprite* picture) {
    TutorialTile t;
    t.node = row->createChild(name);
    t.node->sizeDelta = size;
    Image* glow = image(t.node, "Glow", art::kTileFrame, size + Vec2{18.f, 18.f}, {}, Color{1.f, 0.78f, 0.2f, 0.f});
    glow->raycastTarget = false;
    Image* card = image(t.node, "Card", art::kTileCard, size);
    Image* main = image(t.node, "Main", nullptr, size * 0.8f);
    main->setSprite(picture);
    main->raycastTarget = false;
    t.button = t.node->add<Button>();
    t.button->targetGraphic = card;
    t.node->add<Animation>()->addClip(pulse());
    return t;
}

cArrow* tapArrow(Node* parent, Vec2 at) {
    Image* arrow = image(parent, "Arrow", art::kIconArrow, {64.f, 64.f}, at);
    arrow->raycastTarget = false;
    auto* a = arrow->node()->add<cArrow>();
    a->_rectMySelf = arrow->node();
    arrow->node()->setActive(false);
    return a;
}

// The panel is made after the skip button, so once shown its veil lies over that button too.
TutorialEnd tutorialEnd(Node* root, const std::string& text, std::function<void()> skip, std::function<void()> play,
                        std::function<void()> menu) {
    TutorialEnd t;
    t.skip = button(root, "BtnSkip", ButtonKind::Orange, {220.f, 90.f}, {800.f, 470.f}, std::move(skip), nullptr, "Skip")->node();
    Dialog end = dialog(root, "PanelEndTutorial", "Well done!", text, {840.f, 520.f});
    button(end.card, "BtnStartGame", ButtonKind::Green, {360.f, 100.f}, {-200.f, -170.f}, std::move(play), art::kIconPlay, "Play");
    button(end.card, "BtnMenu", ButtonKind::Orange, {360.f, 100.f}, {200.f, -170.f}, std::move(menu), art::kIconMenu, "Menu");
    t.panel = end.root;
    return t;
}

}  // namespace posy::ui

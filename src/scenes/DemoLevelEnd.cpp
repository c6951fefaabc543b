/*
 * Builds the panels that can follow a cleared level, and the fireworks show, and stores them in
 * cGame's fields. The unlock panels share one helper and differ in text, flower set and button
 * handler; the level-end panel is put together by hand from two amounts and two buttons. Each
 * button calls back into the same cGame, so that object has to outlive the nodes. The caller must
 * have set _canvasGamePlay first, as it is handed to the show.
 */
#include "scenes/DemoLevelEnd.h"

#include <functional>
#include <string>

#include "art/SpriteNames.h"
#include "classic/cGame.h"
#include "effects/cFw.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "scenes/FireworksScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Panels.h"
#include "scenes/ui/Style.h"

namespace posy {

namespace {

constexpr Vec2 kPanelSize{820.f, 560.f};

// An unlock panel: a title, a row of flowers of what opens, a line, and one button.
Node* unlockPanel(Node* parent, const std::string& name, const std::string& title, const std::string& line, const char* flowerSet,
                  const std::string& caption, std::function<void()> onClick) {
    ui::Modal m = ui::modal(parent, name, title, kPanelSize);
    const std::vector<const Sprite*>& flowers = Content::get().set(flowerSet);
    // Up to five flowers, 130 apart from -260 to 260, so a full row is centred on the card. An
    // empty set skips the loop, which also keeps the modulo below from dividing by zero.
    for (int i = 0; i < 5 && i < static_cast<int>(flowers.size()); ++i) {
        Image* f = ui::image(m.card, "Flower" + std::to_string(i), nullptr, {110.f, 110.f}, {-260.f + 130.f * static_cast<float>(i), 70.f});
        // Takes every third picture and wraps round the set: 10 pictures give 0, 3, 6, 9, 2, while
        // 6 give 0, 3, 0, 3, 0.
        f->setSprite(flowers[static_cast<size_t>(i * 3 % flowers.size())]);
        f->raycastTarget = false;
    }
    ui::label(m.card, "Line", line, 32.f, {740.f, 90.f}, {0.f, -55.f});
    ui::button(m.card, "BtnOK", ui::ButtonKind::Green, {340.f, 100.f}, {0.f, -185.f}, std::move(onClick), nullptr, caption);
    return m.root;
}

}  // namespace

void buildLevelEnd(Scene& scene, Node* root, cGame* game) {
    // With the scene's other panels, when it has them.
    if (Node* panels = root->find("Panels")) root = panels;
    // The unlock panels first: the level-end panel is drawn above the one that waits behind it.
    game->_goPanelUnlockNewFlower = unlockPanel(root, "PanelUnlockNewFlower", "Classic mode done!",
                                                "The challenge garden is open:\nnew flowers, less water.", "flower/challenge",
                                                "Fireworks!", [game] { game->onClick_btnUnlockFlowerOK(); });
    // Shares its handler with PanelUnlockNewColorMode below; the two differ only in what they say
    // and show.
    game->_goPanelUnlockColorMode = unlockPanel(root, "PanelUnlockColorMode", "Challenge done!",
                                                "The colour gardens and the ice mode\nare open in the menu.", "flower/Y",
                                                "To the menu", [game] { game->onClick_btnUnlockNewColorMode(); });
    game->_goPanelUnlockNewColorMode = unlockPanel(root, "PanelUnlockNewColorMode", "New colour garden!",
                                                   "The next colour garden is open\nin the menu.", "flower/P", "To the menu",
                                                   [game] { game->onClick_btnUnlockNewColorMode(); });
    game->_goPanelUnlockMixedMode = unlockPanel(root, "PanelUnlockMixedMode", "Every garden done!",
                                                "Mix your favourite colours\nin the mixed mode.", "flower/B", "To the menu",
                                                [game] { game->onClick_btnUnlockMixedMode(); });

    ui::Modal next = ui::modal(root, "PanelNextLevel", "Level cleared!", kPanelSize);
    ui::amountStack(next.card, "Hints", art::kIconHint, {-140.f, 60.f}, 56.f)->text = "+ 1";
    // Written once while building, and the label is not kept, so _winLevelPrice must already hold
    // its value here.
    ui::amountStack(next.card, "Coins", art::kIconCoin, {140.f, 60.f}, 56.f)->text = "+ " + std::to_string(game->_winLevelPrice);
    ui::button(next.card, "BtnDoubleAward", ui::ButtonKind::Orange, {330.f, 100.f}, {-185.f, -170.f},
               [game] { game->onClick_btnDoubleAward(); }, art::kIconVideo, "Double it");
    ui::button(next.card, "BtnNewGame", ui::ButtonKind::Green, {330.f, 100.f}, {185.f, -170.f}, [game] { game->onClick_btnNewGame(); },
               art::kIconPlay, "Next level");
    game->_goPanelNextLevel = next.root;

    // The show after the classic mode, on its own canvas above the game.
    game->_cFw = buildFireworkShow(scene, game->_canvasGamePlay);
    // Read from the show itself, so it can only be set once buildFireworkShow has returned.
    game->_canvasFirework = game->_cFw->_canvasFirework;
}

}  // namespace posy

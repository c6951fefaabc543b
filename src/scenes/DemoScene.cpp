#include "scenes/DemoScene.h"

#include <string>

#include "art/SpriteNames.h"
#include "classic/cGame.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "player/cData.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"

namespace posy {

namespace {

void buildHud(Node* gamePlay, cGame* game) {
    // Left column: the level, the hints and the coins.
    Node* left = ui::box(gamePlay, "HudLeft", {170.f, 1080.f}, {-960.f + 90.f, 0.f});
    Image* levelCard = ui::panel(left, "Level", {150.f, 150.f}, {0.f, 420.f});
    game->_lbLevel = ui::label(levelCard->node(), "Text", "level\n1", 36.f, {140.f, 130.f});

    Button* hint = ui::button(left, "BtnHint", ui::ButtonKind::Round, {130.f, 130.f}, {0.f, 250.f}, nullptr, art::kIconHint);
    Image* badge = ui::image(hint->node(), "Badge", art::kBadge, {56.f, 56.f}, {44.f, 44.f});
    badge->raycastTarget = false;
    game->_lbHint = ui::label(badge->node(), "Count", "3", 28.f, {56.f, 56.f}, {0.f, 2.f}, ui::kInkLight);

    Image* coins = ui::panel(left, "Coins", {160.f, 70.f}, {0.f, 120.f});
    ui::image(coins->node(), "Icon", art::kIconCoin, {50.f, 50.f}, {-45.f, 0.f})->raycastTarget = false;
    game->_lbCoin = ui::label(coins->node(), "Count", "30", 32.f, {90.f, 60.f}, {25.f, 0.f});

    // Right column: menu and sound.
    Node* right = ui::box(gamePlay, "HudRight", {170.f, 1080.f}, {960.f - 90.f, 0.f});
    ui::button(right, "BtnMenu", ui::ButtonKind::Round, {110.f, 110.f}, {0.f, 440.f}, [game] { game->onClick_btnMenu(); },
               art::kIconMenu);
    game->_goSoundOn = ui::soundButton(right, {0.f, 310.f}, [game] { game->onClick_btnSound(); });
}

}  // namespace

void buildDemoScene(Scene& scene) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    // The record and the sound player come first: the controller reads them when it starts.
    ui::buildRecordAndSound(root);

    Image* bg = ui::image(root, "Background", art::kBackgroundBoard, {0, 0});
    bg->node()->anchorMin = {0, 0};
    bg->node()->anchorMax = {1, 1};
    bg->raycastTarget = false;

    Node* gamePlay = ui::stretch(root, "GamePlay");
    auto* game = root->createChild("Game")->add<cGame>();
    game->_tfCanvas = root;
    game->_goGamePlayCanvas = gamePlay;
    game->_spriteModes = ui::flowerSpriteModes();

    ui::buildBoardTable(gamePlay, game);
    ui::buildBoardLines(gamePlay, game);
    ui::buildMatchBursts(gamePlay);

    buildHud(gamePlay, game);
}

}  // namespace posy

#include "scenes/MixedModeScene.h"

#include <string>

#include "art/SpriteNames.h"
#include "menu/cMixedMode.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/BoardScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Dialog.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/Upright.h"

namespace posy {

namespace {

// Up to eight colours can be chosen; a set chosen twice shows twice.
constexpr int kColorChips = 8;

void buildHud(Node* gamePlay, cMixedMode* mode) {
    Node* left = ui::box(gamePlay, "HudLeft", {170.f, 1080.f}, {-960.f + 90.f, 0.f});
    // The chosen colours, one flower of each set, two to a row, on a card hung from its top edge that
    // the mode makes as tall as its rows.
    Image* card = ui::panel(left, "Colors", {156.f, 420.f}, {0.f, 460.f});
    card->node()->pivot = {0.5f, 1.f};
    mode->_goChosenColors = card->node();
    Label* title = ui::label(card->node(), "Title", "Mixed", 30.f, {140.f, 56.f}, {0.f, -44.f});
    title->node()->anchorMin = title->node()->anchorMax = {0.5f, 1.f};
    for (int i = 0; i < kColorChips; ++i) {
        const Vec2 at{i % 2 == 0 ? -cMixedMode::kChipColumn : cMixedMode::kChipColumn, -cMixedMode::kChipCardTop - 30.f - cMixedMode::kChipStep * static_cast<float>(i / 2)};
        Image* chip = ui::image(card->node(), "Color" + std::to_string(i), nullptr, {62.f, 62.f}, at);
        chip->node()->anchorMin = chip->node()->anchorMax = {0.5f, 1.f};
        chip->raycastTarget = false;
        mode->_imgChosenColors.push_back(chip);
    }
    Node* right = ui::box(gamePlay, "HudRight", {170.f, 1080.f}, {960.f - 90.f, 0.f});
    ui::button(right, "BtnMenu", ui::ButtonKind::Round, {110.f, 110.f}, {0.f, 440.f}, [mode] { mode->onClick_btnMenu(); },
               art::kIconMenu);
    mode->_imgSoundOn = ui::soundButton(right, {0.f, 310.f}, [mode] { mode->onClick_btnSound(); });
}

void buildNextBoardPanel(Node* root, cMixedMode* mode) {
    ui::Dialog d = ui::dialog(root, "PanelNextLevel", "Level cleared!", "The board is clear.\nAnother one, same colours?", {840.f, 520.f});
    ui::button(d.card, "BtnNewGame", ui::ButtonKind::Green, {360.f, 100.f}, {-200.f, -170.f}, [mode] { mode->onClick_btnNewGame(); },
               art::kIconPlay, "New board");
    ui::button(d.card, "BtnMenu", ui::ButtonKind::Orange, {360.f, 100.f}, {200.f, -170.f}, [mode] { mode->onClick_btnMenu(); },
               art::kIconMenu, "Menu");
    mode->_goPanelNextLevel = d.root;
}

// Upright: the menu and the sound above the board; the chosen colours in a row under it.
void layOutMixedModeUpright(Scene& scene, Node* root, Node* gamePlay, cMixedMode* mode) {
    ui::UprightLayout& up = ui::uprightBoardScene(scene, gamePlay, 170.f, 170.f);
    Node* card = gamePlay->find("HudLeft/Colors");
    if (card) {
        // The card of the colours lies down: the title first, then the chips side by side. Sideways it
        // hangs from its top edge, as tall as the mode makes it for the rows shown.
        const Vec2 standing = card->sizeDelta;
        const Vec2 hung = card->pivot;
        up.custom([card, standing, hung, mode](Vec2, const ui::BoardTurn&, bool upright) {
            card->sizeDelta = upright ? Vec2{800.f, 120.f} : standing;
            card->pivot = upright ? Vec2{0.5f, 0.5f} : hung;
            mode->fitChosenColors(upright);
        });
        up.place(card, {0.5f, 0.f}, {0.f, 85.f});
        up.place(card->find("Title"), {0.5f, 0.f}, {-320.f, 85.f});
        for (int i = 0; i < kColorChips; ++i)
            up.place(card->find("Color" + std::to_string(i)), {0.5f, 0.f}, {-205.f + 80.f * static_cast<float>(i), 85.f});
    }
    ui::fitCards(up, root);
}

}  // namespace

void buildMixedModeScene(Scene& scene) {
    const ui::BoardScene frame = ui::buildBoardScene(scene);
    Node* root = frame.root;
    Node* gamePlay = frame.gamePlay;
    auto* mode = root->createChild("MixedMode")->add<cMixedMode>();
    mode->_tfCanvas = root;
    mode->_canvasGamePlay = gamePlay;
    // The colour sets only, in the order of the menu's colour marks (the first colour mode first).
    const std::vector<mSpriteMode> all = ui::flowerSpriteModes();
    mode->_spriteModes.assign(all.begin() + static_cast<std::ptrdiff_t>(eSPRITE_TYPE::Y), all.end());

    ui::buildBoardTable(gamePlay, mode);
    ui::buildBoardLines(gamePlay, mode);
    ui::buildMatchBursts(gamePlay);
    buildHud(gamePlay, mode);
    buildNextBoardPanel(root, mode);
    layOutMixedModeUpright(scene, root, gamePlay, mode);
}

}  // namespace posy

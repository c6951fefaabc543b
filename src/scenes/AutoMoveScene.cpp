/*
 * Assembles the self-playing board: it takes the root and the play area from the shared board
 * frame, hangs a czAutoMove controller on the root and hands it the pictures it may use. The table
 * and the lines are then built round that controller. The menu and play buttons on the right call
 * back into it through a captured pointer.
 */
#include "scenes/AutoMoveScene.h"

#include "art/SpriteNames.h"
#include "devtools/czAutoMove.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/BoardScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"

namespace posy {

namespace {
// The allowed pictures: the first fifteen of the second break-ice look.
constexpr int kFilterFirst = art::kIceSecondFamily;
constexpr int kFilterCount = 15;
}  // namespace

void buildAutoMoveScene(Scene& scene) {
    const ui::BoardScene frame = ui::buildBoardScene(scene);
    Node* root = frame.root;
    Node* gamePlay = frame.gamePlay;
    auto* board = root->createChild("AutoMove")->add<czAutoMove>();
    board->_tfCanvas = root;
    board->m_lst_sprite_total = Content::get().set(art::kIceFlowers.prefix);
    // Both bounds matter: fewer than fifteen pictures are taken when the set ends early, and none
    // when it has no entry at kFilterFirst.
    for (int i = kFilterFirst; i < kFilterFirst + kFilterCount && i < static_cast<int>(board->m_lst_sprite_total.size()); ++i)
        board->m_lst_sprite_filter.push_back(board->m_lst_sprite_total[static_cast<size_t>(i)]);
    ui::buildBoardTable(gamePlay, board);
    ui::buildBoardLines(gamePlay, board);
    ui::buildMatchBursts(gamePlay);

    Node* right = ui::box(gamePlay, "HudRight", {170.f, 1080.f}, {960.f - 90.f, 0.f});
    ui::button(right, "BtnMenu", ui::ButtonKind::Round, {110.f, 110.f}, {0.f, 440.f}, [board] { board->onClick_btnMenu(); },
               art::kIconMenu);
    board->_imgSoundOn = ui::soundButton(right, {0.f, 310.f}, nullptr);
    ui::button(right, "BtnAutoPlay", ui::ButtonKind::Round, {110.f, 110.f}, {0.f, 180.f}, [board] { board->onClick_btnTestAutoPlay(); },
               art::kIconPlay);
    Image* tag = ui::panel(gamePlay, "Title", {260.f, 70.f}, {-960.f + 150.f, 490.f});
    ui::label(tag->node(), "Text", "auto-move", 30.f, {240.f, 60.f});
}

}  // namespace posy

/*
 * Builds the node tree of the classic tutorial and fills in the cClassicTut component behind it.
 * The component is created before the board, because the tile listeners capture its pointer and
 * the tile builder appends to its lists. Tiles are then made in index order into rows found by
 * cell, and the guide, the end panel and the upright layout follow. No step is decided here: a tap
 * goes straight to onClick_btnItem with the tile's index.
 */
#include "scenes/ClassicTutScene.h"

#include <string>

#include "art/SpriteNames.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/TutorialPieces.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/BoardScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/Upright.h"
#include "tutorial/cClassicTut.h"

namespace posy {

namespace {

// The picture of each tile: the pairs 8-11, 9-1, 6-2, 5-3, 10-7 and 4-0 share one.
int pictureOf(int tile) {
    // Indexed by tile, the value is the picture's index in the flower set: tiles 0 and 4 both give
    // 5. Each value from 0 to 5 has to appear exactly twice, or a tile is left without a partner.
    static constexpr int kPair[cClassicTut::kTiles] = {5, 1, 2, 3, 5, 3, 2, 4, 0, 1, 4, 0};
    return kPair[tile];
}

// Appends one cover and one arrow per call, so the tiles must be built in the order 0, 1, 2 and on
// for those lists to line up with the tile index.
Button* buildTutTile(Node* row, cClassicTut* tut, int idx, const Sprite* picture) {
    const ui::TutorialTile t = ui::tutorialTile(row, "Tile" + std::to_string(idx), ui::kTutorialTileSize, picture);
    t.button->disabledTint = Color::white();  // the cover shows a tile that is not available yet
    t.button->addListener([tut, idx] { tut->onClick_btnItem(idx); });

    Image* cover = ui::image(t.node, "Cover", art::kTileCover, ui::kTutorialTileSize);
    cover->raycastTarget = false;
    tut->_imgDisables.push_back(cover);
    tut->_arrows.push_back(ui::tapArrow(t.node, {0.f, ui::kTutorialTileSize.y * 0.5f - 6.f}));
    return t.button;
}

}  // namespace

void buildClassicTutScene(Scene& scene) {
    const ui::BoardScene frame = ui::buildBoardScene(scene);
    Node* root = frame.root;
    Node* play = frame.gamePlay;
    auto* tut = root->createChild("Tutorial")->add<cClassicTut>();
    tut->_tfCanvas = root;
    tut->_colorBtnNormal = Color::white();

    Image* banner = ui::panel(play, "Banner", {880.f, 120.f}, {0.f, 430.f});
    tut->_lbBanner = ui::label(banner->node(), "Text", "Tap two equal flowers that a line\nwith at most two turns can join", 32.f, {840.f, 110.f});

    const ui::TutorialTable board = ui::tutorialTable(play, ui::kTutorialTileSize, ui::kTutorialRows, ui::kTutorialCols, {0.f, -40.f}, 150.f);
    tut->_goTable = board.table;
    const std::vector<const Sprite*>& classic = Content::get().set(art::kFlowerSets[0].prefix);
    const std::vector<Node*>& rowsTopDown = board.rowsTopDown;
    for (int i = 0; i < cClassicTut::kTiles; ++i) {
        const mCell cell = cClassicTut::cellOf(i);
        // Cell rows count from 1 at the bottom while this list starts at the top: with 3 rows, r =
        // 3 gives index 0 and r = 1 gives index 2.
        Node* row = rowsTopDown[static_cast<size_t>(ui::kTutorialRows - cell.r)];
        const int pic = pictureOf(i);
        // A set with too few pictures gives a null sprite instead of a read past its end.
        tut->_btns.push_back(buildTutTile(row, tut, i, pic < static_cast<int>(classic.size()) ? classic[static_cast<size_t>(pic)] : nullptr));
    }
    // Reversed, so that row r sits at index r - 1.
    tut->_parentRows.assign(rowsTopDown.rbegin(), rowsTopDown.rend());
    // At most two turns means at most three straight pieces.
    tut->_lstLine = ui::buildLineSegments(play, 3);

    Image* cross = ui::image(root, "Cross", art::kIconCross, {110.f, 110.f});
    cross->raycastTarget = false;
    cross->node()->setActive(false);
    tut->_goImageX = cross->node();

    tut->_lbGuide = ui::label(play, "Guide", "", 120.f, {200.f, 160.f}, {520.f, -40.f}, ui::kAccent);
    tut->_lbGuide->shadowColor = ui::kShadow;

    ui::buildTutorialEnd(root, tut, "You know how to play.\nNow beat the clock!");

    // Upright: the banner under the skip button, the board turned under it, the step's number below.
    ui::UprightLayout& up = ui::UprightLayout::of(scene);
    up.top = 330.f;
    up.bottom = 230.f;
    ui::turnTutorialBoard(up, root, play);
    up.place(banner->node(), {0.5f, 1.f}, {0.f, -220.f}, 0.92f);
    up.besideBoard(tut->_lbGuide->node(), {0.f, -1.f}, {0.f, -110.f});
    ui::fitCards(up, root);
}

}  // namespace posy

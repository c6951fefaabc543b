#include "scenes/ClassicTutScene.h"

#include <string>

#include "art/SpriteNames.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Node.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/BoardScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Dialog.h"
#include "scenes/ui/Style.h"
#include "tutorial/cArrow.h"
#include "tutorial/cClassicTut.h"

namespace posy {

namespace {

constexpr Vec2 kTileSize{150.f, 156.f};
constexpr int kRows = 3;
constexpr int kCols = 4;

// The picture of each tile: the pairs 8-11, 9-1, 6-2, 5-3, 10-7 and 4-0 share one.
int pictureOf(int tile) {
    static constexpr int kPair[cClassicTut::kTiles] = {5, 1, 2, 3, 5, 3, 2, 4, 0, 1, 4, 0};
    return kPair[tile];
}

// A soft pulse of the tile's glow while it waits to be tapped.
AnimationClip pulse() {
    AnimationClip clip;
    clip.name = "pulse";
    clip.loop = true;
    clip.length = 1.f;
    clip.tracks.push_back({"Glow", AnimatedProperty::Alpha, {{0.f, 0.f}, {0.5f, 0.9f}, {1.f, 0.f}}});
    clip.tracks.push_back({"Main", AnimatedProperty::ScaleX, {{0.f, 1.f}, {0.5f, 1.08f}, {1.f, 1.f}}});
    clip.tracks.push_back({"Main", AnimatedProperty::ScaleY, {{0.f, 1.f}, {0.5f, 1.08f}, {1.f, 1.f}}});
    return clip;
}

Button* buildTutTile(Node* row, cClassicTut* tut, int idx, const Sprite* picture) {
    Node* tile = row->createChild("Tile" + std::to_string(idx));
    tile->sizeDelta = kTileSize;
    Image* glow = ui::image(tile, "Glow", art::kTileFrame, kTileSize + Vec2{18.f, 18.f}, {}, Color{1.f, 0.78f, 0.2f, 0.f});
    glow->raycastTarget = false;
    Image* card = ui::image(tile, "Card", art::kTileCard, kTileSize);
    Image* main = ui::image(tile, "Main", nullptr, kTileSize * 0.8f);
    main->setSprite(picture);
    main->raycastTarget = false;
    auto* btn = tile->add<Button>();
    btn->targetGraphic = card;
    btn->disabledTint = Color::white();  // the cover shows a tile that is not available yet
    btn->addListener([tut, idx] { tut->onClick_btnItem(idx); });
    tile->add<Animation>()->addClip(pulse());

    Image* cover = ui::image(tile, "Cover", art::kTileCover, kTileSize);
    cover->raycastTarget = false;
    tut->_imgDisables.push_back(cover);

    Image* arrow = ui::image(tile, "Arrow", art::kIconArrow, {64.f, 64.f}, {0.f, kTileSize.y * 0.5f - 6.f});
    arrow->raycastTarget = false;
    auto* a = arrow->node()->add<cArrow>();
    a->_rectMySelf = arrow->node();
    arrow->node()->setActive(false);
    tut->_arrows.push_back(a);
    return btn;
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
    ui::label(banner->node(), "Text", "Tap two equal flowers that a line\nwith at most two turns can join", 32.f, {840.f, 110.f});

    const Vec2 boardSize{kTileSize.x * kCols, kTileSize.y * kRows};
    Image* tray = ui::image(play, "Tray", art::kPanelInset, boardSize + Vec2{150.f, 150.f}, {0.f, -40.f}, Color{1, 1, 1, 0.55f});
    tray->raycastTarget = false;
    Node* table = ui::box(play, "Table", boardSize, {0.f, -40.f});
    table->add<VerticalLayout>();
    tut->_goTable = table;
    const std::vector<const Sprite*>& classic = Content::get().set(art::kFlowerSets[0].prefix);
    std::vector<Node*> rowsTopDown;
    for (int r = kRows; r >= 1; --r) {
        Node* row = ui::box(table, "Row" + std::to_string(r), {boardSize.x, kTileSize.y});
        row->add<HorizontalLayout>();
        rowsTopDown.push_back(row);
    }
    for (int i = 0; i < cClassicTut::kTiles; ++i) {
        const mCell cell = cClassicTut::cellOf(i);
        Node* row = rowsTopDown[static_cast<size_t>(kRows - cell.r)];
        const int pic = pictureOf(i);
        tut->_btns.push_back(buildTutTile(row, tut, i, pic < static_cast<int>(classic.size()) ? classic[static_cast<size_t>(pic)] : nullptr));
    }
    tut->_parentRows.assign(rowsTopDown.rbegin(), rowsTopDown.rend());
    tut->_lstLine = ui::buildLineSegments(play, 3);

    Image* cross = ui::image(root, "Cross", art::kIconCross, {110.f, 110.f});
    cross->raycastTarget = false;
    cross->node()->setActive(false);
    tut->_goImageX = cross->node();

    tut->_lbGuide = ui::label(play, "Guide", "", 120.f, {200.f, 160.f}, {520.f, -40.f}, ui::kAccent);
    tut->_lbGuide->shadowColor = ui::kShadow;

    Button* skip = ui::button(root, "BtnSkip", ui::ButtonKind::Orange, {220.f, 90.f}, {800.f, 470.f}, [tut] { tut->onClick_btnSkipTutorial(); },
                              nullptr, "Skip");
    tut->_goSkipTutorial = skip->node();

    ui::Dialog end = ui::dialog(root, "PanelEndTutorial", "well done!", "You know how to play.\nNow beat the clock!", {840.f, 520.f});
    ui::button(end.card, "BtnStartGame", ui::ButtonKind::Green, {360.f, 100.f}, {-200.f, -170.f}, [tut] { tut->onClick_btnStartGame(); },
               art::kIconPlay, "Play");
    ui::button(end.card, "BtnMenu", ui::ButtonKind::Orange, {360.f, 100.f}, {200.f, -170.f}, [tut] { tut->onClick_btnMenu(); },
               art::kIconMenu, "Menu");
    tut->_pnlEndTutorial = end.root;
}

}  // namespace posy

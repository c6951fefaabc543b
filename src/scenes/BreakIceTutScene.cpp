/*
 * Builds the break-ice tutorial: a small fixed board with its ice, arrows, glow and hammer, tied
 * to one cBreakIceTut. The layout table decides what each cell becomes. Taps reach the tutorial in
 * two ways: the pair and the plain tiles pass an index that also fits _btns and _arrows, while the
 * hammer's target has its own button, arrow and handler. The iced cells between the pair get no
 * listener here. At the end the same nodes are given their places for the upright screen.
 */
#include "scenes/BreakIceTutScene.h"

#include <string>

#include "art/SpriteNames.h"
#include "common/cHammerChosenSignal.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/IcePieces.h"
#include "scenes/TutorialPieces.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/BoardScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/Upright.h"
#include "tutorial/cBreakIceTut.h"
#include "tutorial/cBreakIceTutGlow.h"
#include "tutorial/cHammerTut.h"

namespace posy {

namespace {

// The table, the banner, the hammer's frame and the cheer all take their x from here, so they stay
// lined up when the board is moved.
constexpr Vec2 kBoardAt{60.f, -60.f};

// What lies on each cell, rows from the top: the pair at the bottom corners, two iced tiles between
// them, the hammer's iced target in the middle row; every other tile a plain one.
enum class Cell { Pair, Ice, Target, Plain };
// Exactly two cells may be Pair, because the builder stores them in an array of two. There should
// be one Target, since its node, button and ice go into single fields that a second one would
// overwrite.
constexpr Cell kLayout[ui::kTutorialRows][ui::kTutorialCols] = {
    {Cell::Plain, Cell::Plain, Cell::Plain, Cell::Plain},
    {Cell::Plain, Cell::Plain, Cell::Target, Cell::Plain},
    {Cell::Pair, Cell::Ice, Cell::Ice, Cell::Pair},
};
// Indexes into the flower set, cell for cell with kLayout. Both Pair cells hold 3 and so show the
// same picture; no other number is repeated, so the board has no second match.
constexpr int kPictures[ui::kTutorialRows][ui::kTutorialCols] = {{12, 40, 23, 55}, {61, 8, 44, 30}, {3, 19, 70, 3}};

// The label grows from 0.3 past its full size to 1.25 at 0.25 s and is back at 1 by 0.45 s, when
// its tilt also reaches zero. The last 0.15 s of the clip has no further keys.
AnimationClip labelPop() {
    AnimationClip clip;
    clip.name = "pop";
    clip.length = 0.6f;
    clip.tracks.push_back({"", AnimatedProperty::ScaleX, {{0.f, 0.3f}, {0.25f, 1.25f}, {0.45f, 1.f}}});
    clip.tracks.push_back({"", AnimatedProperty::ScaleY, {{0.f, 0.3f}, {0.25f, 1.25f}, {0.45f, 1.f}}});
    clip.tracks.push_back({"", AnimatedProperty::Rotation, {{0.f, -8.f}, {0.45f, 0.f}}});
    return clip;
}

// The ice on a tutorial tile and its breaking.
mBreakIceTut iceOn(Node* tile) {
    // The ice and the break effect are both children of the tile, side by side, so hiding the ice
    // does not hide its breaking.
    mBreakIceTut m;
    Node* ice = ui::iceBlock(tile, "Ice", ui::kTutorialTileSize);
    m._imgIce = ice->get<Image>();
    ui::IceBreak b = ui::iceBreak(tile, "Break");
    m._goIceEff = b.root;
    m._goIceEffAudio = b.sound;
    return m;
}

}  // namespace

void buildBreakIceTutScene(Scene& scene) {
    const ui::BoardScene frame = ui::buildBoardScene(scene);
    Node* root = frame.root;
    Node* play = frame.gamePlay;
    auto* tut = root->createChild("Tutorial")->add<cBreakIceTut>();
    tut->_tfCanvas = root;
    tut->_colorBtnNormal = Color::white();

    Image* banner = ui::panel(play, "Banner", {980.f, 130.f}, {kBoardAt.x, 440.f});
    ui::label(banner->node(), "Text", "Ice breaks when a line passes beside it,\nor under the hammer", 32.f, {940.f, 120.f});

    const Vec2 boardSize{ui::kTutorialTileSize.x * ui::kTutorialCols, ui::kTutorialTileSize.y * ui::kTutorialRows};
    const ui::TutorialTable board = ui::tutorialTable(play, ui::kTutorialTileSize, ui::kTutorialRows, ui::kTutorialCols, kBoardAt, 170.f);
    tut->_goTable = board.table;
    const std::vector<const Sprite*>& flowers = Content::get().set(art::kIceFlowers.prefix);
    // An index past the end of the set gives no picture instead of reading out of range. The set
    // is captured by reference, which is enough because the lambda is used only inside this
    // function.
    auto picture = [&flowers](int i) { return i < static_cast<int>(flowers.size()) ? flowers[static_cast<size_t>(i)] : nullptr; };

    std::vector<ui::TutorialTile> plain;
    ui::TutorialTile pair[2];
    int pairs = 0;
    for (int i = 0; i < ui::kTutorialRows; ++i) {
        // Tiles are named by row from the bottom and by column from the left, both from 1: with
        // three rows, the top left tile is "3,1" and the bottom left "1,1".
        const int r = ui::kTutorialRows - i;
        for (int c = 0; c < ui::kTutorialCols; ++c) {
            const ui::TutorialTile t = ui::tutorialTile(board.rowsTopDown[static_cast<size_t>(i)],
                                                        std::to_string(r) + "," + std::to_string(c + 1), ui::kTutorialTileSize, picture(kPictures[i][c]));
            // A white tint leaves the colours as they are, so an iced tile whose button is off
            // does not look greyed out.
            t.button->disabledTint = Color::white();
            switch (kLayout[i][c]) {
                case Cell::Pair:
                    pair[pairs++] = t;
                    break;
                case Cell::Plain:
                    plain.push_back(t);
                    break;
                case Cell::Ice:
                    t.button->interactable = false;
                    tut->_goIces.push_back(iceOn(t.node));
                    break;
                case Cell::Target: {
                    t.button->interactable = false;
                    tut->_hammerIces = iceOn(t.node);
                    // The target's ice is switched on at once; the two Ice cells are left as iceOn
                    // made them.
                    tut->_hammerIces._imgIce->node()->setActive(true);
                    tut->_rectItem6 = t.node;
                    tut->_btnItem6 = t.button;
                    t.button->addListener([tut] { tut->onClick_btnItem6(); });
                    tut->_cArrowItem6 = ui::tapArrow(t.node, {0.f, ui::kTutorialTileSize.y * 0.5f - 6.f});
                    break;
                }
            }
        }
    }
    // The rows are reversed so that index 0 is the bottom row, in step with the row numbers in the
    // tile names.
    tut->_parentRows.assign(board.rowsTopDown.rbegin(), board.rowsTopDown.rend());
    // The pair first, then the plain tiles.
    std::vector<ui::TutorialTile> tiles{pair[0], pair[1]};
    tiles.insert(tiles.end(), plain.begin(), plain.end());
    // Buttons, arrows and the index sent to onClick_btnItem must keep one order. Here 0 and 1 are
    // the left and right tile of the pair, and the seven plain tiles follow as 2 to 8.
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int idx = static_cast<int>(i);
        tiles[i].button->addListener([tut, idx] { tut->onClick_btnItem(idx); });
        tut->_btns.push_back(tiles[i].button);
        tut->_arrows.push_back(ui::tapArrow(tiles[i].node, {0.f, ui::kTutorialTileSize.y * 0.5f - 6.f}));
    }

    tut->_lstLine = ui::buildLineSegments(play, 3);
    Node* glowHome = ui::stretch(play, "GlowHome");
    auto* glow = root->createChild("GlowSweep")->add<cBreakIceTutGlow>();
    const ui::Glow light = ui::glowLight(glowHome, glow);
    // At 1.25 times the tile size, a collider centred on one tile reaches an eighth of a tile
    // beyond each of its edges, and so into the tiles beside it.
    light.light->get<BoxCollider>()->size = ui::kTutorialTileSize * 1.25f;
    glow->_cBreakIceTut = tut;
    glow->_tfParent = glowHome;
    glow->_rectMySelf = light.light;
    glow->_tfWing = light.wing;
    tut->_cGlow = glow;

    // The hammer button at the left of the board.
    Button* hammerBtn = ui::button(play, "BtnHammer", ui::ButtonKind::Round, {150.f, 150.f}, {-560.f, -60.f},
                                   [tut] { tut->onClick_btnHammer(); }, art::kIconHammer);
    tut->_btnHammer = hammerBtn;
    tut->_cArrowHammer = ui::tapArrow(hammerBtn->node(), {0.f, 100.f});
    tut->_cHammerChosenSignal = ui::hammerSignal(play, boardSize, kBoardAt, "Tap the frozen flower");

    // Between the banner and the board, above the middle of the board rather than off its edge.
    Label* done = ui::label(play, "LabelBreakIce", "Ice broken!", 72.f, {560.f, 110.f}, {kBoardAt.x, 315.f}, ui::kAccent);
    done->shadowColor = ui::kShadow;
    auto* pop = done->node()->add<Animation>();
    pop->addClip(labelPop());
    tut->_animLabelBreakIce = pop;

    Node* hammer = ui::hammer(root);
    auto* swing = hammer->add<cHammerTut>();
    swing->_cBreakIceTut = tut;
    swing->_animRotate = hammer->get<Animation>();
    tut->_cHammerTut = swing;

    ui::buildTutorialEnd(root, tut, "Break all the ice\nbefore it freezes every flower!");

    // Upright: the banner under the skip button, the board turned under it, the hammer and the
    // broken-ice cheer below it; the hammer's frame turns with the board, its note stays above it.
    ui::UprightLayout& up = ui::UprightLayout::of(scene);
    up.top = 330.f;
    up.bottom = 250.f;
    ui::turnTutorialBoard(up, root, play);
    up.boardSpace(tut->_cHammerChosenSignal->node());
    up.besideBoard(tut->_cHammerChosenSignal->node()->find("Note"), {0.f, 1.f}, {0.f, 50.f});
    up.place(banner->node(), {0.5f, 1.f}, {0.f, -220.f}, 0.84f);
    // The hammer and the cheer hang at the same height below the board, so their x offsets of -200
    // and 110 are what keeps them apart.
    up.besideBoard(hammerBtn->node(), {0.f, -1.f}, {-200.f, -125.f});
    up.besideBoard(done->node(), {0.f, -1.f}, {110.f, -125.f}, 0.8f);
    ui::fitCards(up, root);
}

}  // namespace posy

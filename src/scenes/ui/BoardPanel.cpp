/*
 * Builds the parts that board scenes share and wires them into the controllers' fields. buildTable
 * is the core: it makes the panel, tray, rows and tiles, and buildBoardTable passes the result to
 * a cPlayLoop. Sprites and sounds come from the shared Content, whose objects the nodes here point
 * to. Row order needs care: rows are made from the top down but handed out from the bottom up.
 */
#include "scenes/ui/BoardPanel.h"

#include <string>

#include "art/SpriteNames.h"
#include "board/cPlayLoop.h"
#include "board/vItem.h"
#include "effects/cEffect.h"
#include "effects/cItemExplose.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "player/cData.h"
#include "player/cSound.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/TileView.h"

namespace posy::ui {

namespace {

constexpr Vec2 kTileSize{100.f, 104.f};
constexpr Vec2 kBoardCentre{0.f, -12.f};
constexpr int kLineSegments = 3;

}  // namespace

std::vector<Color> hintColours() { return {Color::hex(0x1565C0), Color::hex(0x4FC3F7)}; }

// The index serves both as the position in art::kFlowerSets and as the eSPRITE_TYPE value, so the
// two must keep the same order.
std::vector<mSpriteMode> flowerSpriteModes() {
    std::vector<mSpriteMode> modes;
    for (size_t i = 0; i < art::kFlowerSetCount; ++i) {
        mSpriteMode m;
        m._type = static_cast<eSPRITE_TYPE>(i);
        m._sprites = Content::get().set(art::kFlowerSets[i].prefix);
        modes.push_back(std::move(m));
    }
    return modes;
}

// A play panel whose column holds the table, whose column holds the rows (the top row first).
BoardTable buildTable(Node* gamePlay, int kRows, int kCols) {
    // Here the sizes are those of the visible board, without the ring: 8 rows and 14 columns give
    // 1400 x 832.
    BoardTable out;
    const Vec2 boardSize{kTileSize.x * static_cast<float>(kCols), kTileSize.y * static_cast<float>(kRows)};
    Node* playPanel = ui::box(gamePlay, "PlayPanel", boardSize, kBoardCentre);
    out.panel = playPanel->add<VerticalLayout>();
    // A soft tray under the tiles.
    Image* tray = ui::image(playPanel, "Tray", art::kPanelInset, boardSize + Vec2{36.f, 36.f}, {}, Color{1, 1, 1, 0.55f});
    tray->raycastTarget = false;
    // The tray shares its parent with the table. Without this the vertical layout would give it a
    // slot of its own and push the table off centre.
    tray->node()->add<LayoutElement>()->ignoreLayout = true;

    Node* table = ui::box(playPanel, "Table", boardSize);
    table->add<VerticalLayout>();
    out.table = table;
    std::vector<Node*> rowsTopDown;
    for (int r = kRows; r >= 1; --r) {
        Node* row = ui::box(table, "Row" + std::to_string(r), {boardSize.x, kTileSize.y});
        row->add<HorizontalLayout>();
        for (int c = 1; c <= kCols; ++c) {
            TileStyle style;
            style.size = kTileSize;
            // The frame picture is there from the start but fully transparent; selecting a tile
            // only has to change its colour.
            style.normal = Color{1.f, 1.f, 1.f, 0.f};           // no frame while idle
            style.highlight = Color::hex(0xFFB400);             // a bright gold frame when selected
            vItem* tile = buildTile(row, std::to_string(r) + "," + std::to_string(c), style);
            tile->m_imgBG->sprite = Content::get().sprite(art::kTileCard);
            tile->m_imgBtn->sprite = Content::get().sprite(art::kTileFrame);
            out.tiles.push_back(tile);
        }
        rowsTopDown.push_back(row);
    }
    // Reversed so that rows[r - 1] is row r, while the children of the table stay in top-down
    // order for the layout.
    out.rows.assign(rowsTopDown.rbegin(), rowsTopDown.rend());
    return out;
}

void buildBoardTable(Node* gamePlay, cPlayLoop* game) {
    // One tile per inner cell of the controller's board (its sizes count the empty ring).
    BoardTable t = buildTable(gamePlay, game->_row - 2, game->_col - 2);
    game->_pnlGamePlay = t.panel;
    game->_goTable = t.table;
    game->m_parentRows = std::move(t.rows);
}

// Three straight segments are enough for a path with two turns.
void buildBoardLines(Node* gamePlay, cPlayLoop* game) { game->_lines = buildLineSegments(gamePlay, kLineSegments); }

std::vector<Node*> buildLineSegments(Node* parent, int count) {
    std::vector<Node*> out;
    Node* lines = ui::stretch(parent, "Lines");
    for (int k = 0; k < count; ++k) {
        Node* seg = lines->createChild("Line" + std::to_string(k));
        // The segment itself is 5 px tall; its picture is a thicker soft bar centred on it.
        Node* bar = seg->createChild("Bar");
        // The bar is anchored to both ends of the segment at mid-height, so its width is the
        // segment's plus 16 and its height is 16. A segment 100 wide gets a bar of 116, which runs
        // 8 past each end and closes the corners where two segments meet.
        bar->anchorMin = {0.f, 0.5f};
        bar->anchorMax = {1.f, 0.5f};
        bar->sizeDelta = {16.f, 16.f};
        Image* img = bar->add<Image>(Content::get().sprite(art::kLine), Color::hex(0xFFA41B));
        img->raycastTarget = false;
        // The segment is returned, not the bar: stretching the segment takes the bar along.
        out.push_back(seg);
    }
    return out;
}

void buildRecordAndSound(Node* root) {
    root->createChild("Data")->add<cData>();
    Node* audio = root->createChild("Sound");
    auto* snd = audio->add<cSound>();
    // ids and slots are paired by position, so a new sound needs an entry at the same place in
    // both and a higher count in the loop.
    const art::SoundId ids[] = {art::SoundId::ClickItem, art::SoundId::EndGame, art::SoundId::Eat, art::SoundId::Wrong,
                                art::SoundId::ClickButton};
    AudioSource** slots[] = {&snd->m_au_click_item, &snd->m_au_end_game, &snd->m_au_eat, &snd->m_au_wrong,
                             &snd->m_au_click_button};
    for (int i = 0; i < 5; ++i) {
        auto* src = audio->createChild(art::soundName(ids[i]))->add<AudioSource>();
        // The clip may have no samples yet. synthesiseNextSound fills the same object later, so
        // this pointer stays good.
        src->clip = Content::get().sound(ids[i]);
        *slots[i] = src;
    }
}

cEffect* buildMatchBursts(Node* gamePlay) {
    Node* effects = ui::stretch(gamePlay, "Effects");
    auto* effect = effects->add<cEffect>();
    effect->m_tf_parent_grp_item_explose = effects;
    // A recipe, not a ready node: each call builds a new burst under the parent it is given.
    effect->_template = [](Node* parent) { return buildBurst(parent, Content::get().sprite(art::kBurstStar)); };
    return effect;
}

// The button itself carries the muted look, and the returned node is an equally large cover. Show
// it for sound on, hide it for sound off; since it takes no taps, the button works in both states.
Node* soundButton(Node* parent, Vec2 pos, std::function<void()> onClick) {
    Button* sound = ui::button(parent, "BtnSound", ui::ButtonKind::Round, {110.f, 110.f}, pos, std::move(onClick), art::kIconSoundOff);
    // The sound-on picture covers the muted look of the button while the sound is on.
    Image* on = ui::image(sound->node(), "On", art::kRoundButtonNormal, {110.f, 110.f});
    on->raycastTarget = false;
    ui::image(on->node(), "Icon", art::kIconSoundOn, {68.f, 68.f}, {0.f, 3.f})->raycastTarget = false;
    return on->node();
}

}  // namespace posy::ui

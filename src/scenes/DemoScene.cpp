#include "scenes/DemoScene.h"

#include <string>

#include "art/SpriteNames.h"
#include "board/vItem.h"
#include "classic/cGame.h"
#include "effects/cEffect.h"
#include "effects/cItemExplose.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "player/cData.h"
#include "player/cSound.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/TileView.h"

namespace posy {

namespace {

constexpr Vec2 kTileSize{100.f, 104.f};
constexpr Vec2 kBoardCentre{0.f, -12.f};
constexpr int kLineSegments = 3;

// The picture sets of the scene, in the order of the sprite-set types.
std::vector<mSpriteMode> spriteModes() {
    std::vector<mSpriteMode> modes;
    for (size_t i = 0; i < art::kFlowerSetCount; ++i) {
        mSpriteMode m;
        m._type = static_cast<eSPRITE_TYPE>(i);
        m._sprites = Content::get().set(art::kFlowerSets[i].prefix);
        modes.push_back(std::move(m));
    }
    return modes;
}

// The board: a play panel whose column holds the table, whose column holds the rows (row 8 on top).
void buildBoard(Node* gamePlay, cGame* game) {
    // One tile per inner cell of the controller's board (its sizes count the empty ring).
    const int kRows = game->_row - 2;
    const int kCols = game->_col - 2;
    const Vec2 boardSize{kTileSize.x * static_cast<float>(kCols), kTileSize.y * static_cast<float>(kRows)};
    Node* playPanel = ui::box(gamePlay, "PlayPanel", boardSize, kBoardCentre);
    game->_pnlGamePlay = playPanel->add<VerticalLayout>();
    // A soft tray under the tiles.
    Image* tray = ui::image(playPanel, "Tray", art::kPanelInset, boardSize + Vec2{36.f, 36.f}, {}, Color{1, 1, 1, 0.55f});
    tray->raycastTarget = false;
    tray->node()->add<LayoutElement>()->ignoreLayout = true;

    Node* table = ui::box(playPanel, "Table", boardSize);
    table->add<VerticalLayout>();
    game->_goTable = table;
    std::vector<Node*> rowsTopDown;
    for (int r = kRows; r >= 1; --r) {
        Node* row = ui::box(table, "Row" + std::to_string(r), {boardSize.x, kTileSize.y});
        row->add<HorizontalLayout>();
        for (int c = 1; c <= kCols; ++c) {
            TileStyle style;
            style.size = kTileSize;
            style.normal = Color{1.f, 1.f, 1.f, 0.f};           // no frame while idle
            style.highlight = Color::hex(0xFFB400);             // a bright gold frame when selected
            vItem* tile = buildTile(row, std::to_string(r) + "," + std::to_string(c), style);
            tile->m_imgBG->sprite = Content::get().sprite(art::kTileCard);
            tile->m_imgBtn->sprite = Content::get().sprite(art::kTileFrame);
        }
        rowsTopDown.push_back(row);
    }
    game->m_parentRows.assign(rowsTopDown.rbegin(), rowsTopDown.rend());
}

void buildLines(Node* gamePlay, cGame* game) {
    Node* lines = ui::stretch(gamePlay, "Lines");
    for (int k = 0; k < kLineSegments; ++k) {
        Node* seg = lines->createChild("Line" + std::to_string(k));
        // The segment itself is 5 px tall; its picture is a thicker soft bar centred on it.
        Node* bar = seg->createChild("Bar");
        bar->anchorMin = {0.f, 0.5f};
        bar->anchorMax = {1.f, 0.5f};
        bar->sizeDelta = {16.f, 16.f};
        Image* img = bar->add<Image>(Content::get().sprite(art::kLine), Color::hex(0xFFA41B));
        img->raycastTarget = false;
        game->_lines.push_back(seg);
    }
}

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
    Button* sound = ui::button(right, "BtnSound", ui::ButtonKind::Round, {110.f, 110.f}, {0.f, 310.f},
                               [game] { game->onClick_btnSound(); }, art::kIconSoundOff);
    // The sound-on picture covers the muted look of the button while the sound is on.
    Image* on = ui::image(sound->node(), "On", art::kRoundButtonNormal, {110.f, 110.f});
    on->raycastTarget = false;
    ui::image(on->node(), "Icon", art::kIconSoundOn, {68.f, 68.f}, {0.f, 3.f})->raycastTarget = false;
    game->_goSoundOn = on->node();
}

void buildSound(Node* root) {
    Node* audio = root->createChild("Sound");
    auto* snd = audio->add<cSound>();
    const art::SoundId ids[] = {art::SoundId::ClickItem, art::SoundId::EndGame, art::SoundId::Eat, art::SoundId::Wrong,
                                art::SoundId::ClickButton};
    AudioSource** slots[] = {&snd->m_au_click_item, &snd->m_au_end_game, &snd->m_au_eat, &snd->m_au_wrong,
                             &snd->m_au_click_button};
    for (int i = 0; i < 5; ++i) {
        auto* src = audio->createChild(art::soundName(ids[i]))->add<AudioSource>();
        src->clip = Content::get().sound(ids[i]);
        *slots[i] = src;
    }
}

}  // namespace

void buildDemoScene(Scene& scene) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    // The record and the sound player come first: the controller reads them when it starts.
    root->createChild("Data")->add<cData>();
    buildSound(root);

    Image* bg = ui::image(root, "Background", art::kBackgroundBoard, {0, 0});
    bg->node()->anchorMin = {0, 0};
    bg->node()->anchorMax = {1, 1};
    bg->raycastTarget = false;

    Node* gamePlay = ui::stretch(root, "GamePlay");
    auto* game = root->createChild("Game")->add<cGame>();
    game->_tfCanvas = root;
    game->_goGamePlayCanvas = gamePlay;
    game->_spriteModes = spriteModes();

    buildBoard(gamePlay, game);
    buildLines(gamePlay, game);

    Node* effects = ui::stretch(gamePlay, "Effects");
    auto* effect = effects->add<cEffect>();
    effect->m_tf_parent_grp_item_explose = effects;
    effect->_template = [](Node* parent) { return buildBurst(parent, Content::get().sprite(art::kBurstStar)); };

    buildHud(gamePlay, game);
}

}  // namespace posy

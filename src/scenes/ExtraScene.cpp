/*
 * Builds the extra mode's scene as a tree of nodes and wires it by hand: the cExtra controller
 * gets pointers to the board, HUD and panels, while buttons call back into it through lambdas.
 * cExtraQuest is linked both ways with the controller, the flying pictures and the outro banner.
 * The clear effect takes the board's tiles in a shuffled order. The board has to exist before its
 * tiles are collected, and the upright layout runs last because it finds nodes by name.
 */
#include "scenes/ExtraScene.h"

#include <string>
#include <utility>

#include "ads/cAdverts.h"
#include "art/SpriteNames.h"
#include "board/vItem.h"
#include "effects/cEffectExplose.h"
#include "extra/cExtra.h"
#include "common/cExtraEffect1.h"
#include "extra/cExtraQuest.h"
#include "common/cPanelQuestIntro.h"
#include "common/cPanelQuestOutro.h"
#include "extra/cQuestAnimEat.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "player/cSound.h"
#include "scenes/ExtraPieces.h"
#include "scenes/ui/TapAnswer.h"
#include "scenes/ui/AdvertCover.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/BoardScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Dialog.h"
#include "scenes/ui/Hud.h"
#include "scenes/ui/QuestPanels.h"
#include "scenes/ui/SoundPool.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/Upright.h"

namespace posy {

namespace {

constexpr int kQuestSlots = 4;
// The bar is 124 high, so centred at 476 it spans 414 to 538, just under the canvas top at 540.
constexpr Vec2 kQuestBarAt{0.f, 476.f};
constexpr uint64_t kQuestClearOrderSeed = 2024;

// The colours of the explosions: bright and far apart.
const std::vector<Color>& questExplosionColors() {
    // A function-local static is built on the first call, so no other file's start-up code can
    // read the list before it exists.
    static const std::vector<Color> colors = {Color::hex(0xFF2D7A), Color::hex(0xFFB000), Color::hex(0xFF5A1F),
                                              Color::hex(0x8C4BFF), Color::hex(0x1FA8FF), Color::hex(0x2FCB5A)};
    return colors;
}

void buildHud(Node* gamePlay, cExtra* extra) {
    // Centred at -870 and 170 wide, the column spans x from -955 to -785; the right one mirrors
    // it.
    Node* left = ui::box(gamePlay, "HudLeft", {170.f, 1080.f}, {-960.f + 90.f, 0.f});
    extra->_lbTotalHint = ui::badgeButton(left, "BtnHint", art::kIconHint, {0.f, 250.f}, [extra] { extra->onClick_btnHint(); });
    // Three hints for a rewarded advert.
    Button* ads = ui::button(left, "BtnAddHint", ui::ButtonKind::Orange, {150.f, 86.f}, {0.f, 110.f},
                             [extra] { extra->onClick_btnAddHint(); }, art::kIconVideo, "+3");
    extra->_cAdsBlockHint = ui::advertCover(ads);
    extra->_btnAddHint = ads;

    Node* right = ui::box(gamePlay, "HudRight", {170.f, 1080.f}, {960.f - 90.f, 0.f});
    ui::menuButton(right, {0.f, 440.f}, [extra] { extra->onClick_btnMenu(); });
    extra->_imgSoundOn = ui::soundButton(right, {0.f, 310.f}, [extra] { extra->onClick_btnSound(); });
}

void buildPanels(Node* root, cExtra* extra) {
    ui::Dialog won = ui::dialog(root, "PanelNextLevel", "Level cleared!", "Well played.\nReady for the next one?", {840.f, 520.f});
    ui::button(won.card, "BtnNewGame", ui::ButtonKind::Green, {360.f, 100.f}, {-200.f, -170.f}, [extra] { extra->onClick_btnNewGame(); },
               art::kIconPlay, "New game");
    ui::button(won.card, "BtnMenu", ui::ButtonKind::Orange, {360.f, 100.f}, {200.f, -170.f}, [extra] { extra->onClick_btnMenu(); },
               art::kIconMenu, "Menu");
    // The root carries the whole dialog, so hiding it hides card and buttons together, and cExtra
    // needs just this one pointer to show it.
    won.root->setActive(false);
    extra->_goPanelNextLevel = won.root;

    ui::Dialog hints = ui::dialog(root, "PanelGet3Hints", "Free hints", "Thank you for watching!\nHere are 3 hints.", {760.f, 480.f});
    ui::button(hints.card, "BtnGet3Hints", ui::ButtonKind::Green, {360.f, 100.f}, {0.f, -150.f}, [extra] { extra->onClick_btnGet3Hints(); },
               art::kIconHint, "Take 3");
    hints.root->setActive(false);
    extra->_goPanelGet3Hints = hints.root;
}

// The sounds of the mode: a quest earned, and a pool of bangs for the explosions.
cSoundEffectPool* buildModeSounds(Node* root, cExtra* extra) {
    Node* sounds = root->createChild("ExtraSounds");
    auto* earn = sounds->createChild("EarnQuest")->add<AudioSource>(Content::get().sound(art::SoundId::QuestEarned));
    extra->_au_earn_quest = earn;
    return ui::explosionSounds(sounds, art::SoundId::FireworkBang);
}

// Upright: the menu, the sound and the hints above the board; the quest bar under it.
void layOutExtraUpright(Scene& scene, Node* root, Node* gamePlay) {
    ui::UprightLayout& up = ui::uprightBoardScene(scene, gamePlay, 170.f, 170.f);
    // The paths repeat the names given in buildHud and buildQuestSlots; a node renamed there has
    // to be renamed here too.
    up.place(gamePlay->find("HudLeft/BtnHint"), {0.5f, 1.f}, {150.f, -85.f});
    up.place(gamePlay->find("HudLeft/BtnAddHint"), {0.5f, 1.f}, {305.f, -85.f});
    up.place(gamePlay->find("QuestBar"), {0.5f, 0.f}, {0.f, 85.f});
    ui::fitCards(up, root);
    ui::tapAnswerUpright(up, root);
}

}  // namespace

void buildExtraScene(Scene& scene) {
    const ui::BoardScene frame = ui::buildBoardScene(scene);
    Node* root = frame.root;
    Node* gamePlay = frame.gamePlay;
    Node* control = root->createChild("Extra");
    auto* extra = control->add<cExtra>();
    extra->_tfCanvas = root;
    extra->_spriteOrigins = ui::flowerSpriteModes()[0]._sprites;
    extra->m_lst_color_select = ui::hintColours();

    ui::buildBoardTable(gamePlay, extra);
    ui::buildBoardLines(gamePlay, extra);
    ui::buildMatchBursts(gamePlay);
    // The pictures of the tiles left are lifted here when the board is cleared, over the tiles.
    Node* pnlTbl = ui::stretch(gamePlay, "PnlTbl");
    Node* effPool = ui::stretch(gamePlay, "EffPool");
    extra->_tfEffPool = effPool;
    const ExploseSprites sprites{Content::get().sprite(art::kParticle), Content::get().sprite(art::kSpark),
                                 Content::get().sprite(art::kGlow)};
    // The sprites are captured by value, as the effect is made after this function's locals are
    // gone.
    extra->_prefabHit = [sprites](Node* parent) { return buildEffectExplose(parent, sprites); };

    buildHud(gamePlay, extra);
    ui::QuestSlots slots = ui::buildQuestSlots(gamePlay, kQuestSlots, kQuestBarAt);
    // Made after the quest slots, so that a picture flying to its slot draws over the bar and not
    // behind it.
    Node* flights = ui::stretch(gamePlay, "Flights");

    // The banners come before the quest manager: their own set-up runs first.
    Node* banners = ui::stretch(root, "Banners");
    Node* rest = banners->createChild("Landed");
    cPanelQuestIntro* intro = ui::buildQuestIntro(banners, kQuestSlots, rest);
    cPanelQuestOutro* outro = ui::buildQuestOutro(banners);
    buildPanels(root, extra);

    auto* quests = root->createChild("Quests")->add<cExtraQuest>();
    quests->_cExtra = extra;
    quests->_imgQuests = slots.slots;
    quests->_cPanelQuestIntro = intro;
    quests->_cPanelQuestOutro = outro;
    quests->_imgAnimEat1 = ui::buildQuestFlight(flights, "Eat1");
    quests->_imgAnimEat2 = ui::buildQuestFlight(flights, "Eat2");
    // The links run both ways: the manager reaches its pictures and banners, and the flights, the
    // outro and cExtra reach the manager.
    quests->_imgAnimEat1->_cQuests = quests;
    quests->_imgAnimEat2->_cQuests = quests;
    outro->_cQuests = quests;
    extra->_cQuests = quests;

    auto* clear = root->createChild("Clear")->add<cExtraEffect1>();
    clear->_cExpand = extra;
    clear->_tfPnlTbl = pnlTbl;
    clear->_effColors = questExplosionColors();
    clear->_cSoundEffectPool = buildModeSounds(root, extra);
    // The tiles in a fixed scattered order, so that the three colours of a clear mix over the board.
    for (Node* row : extra->m_parentRows)
        for (Node* tile : row->children())
            if (vItem* v = tile->get<vItem>()) clear->_items.push_back(v);
    // The seed is a constant, so the scatter is the same each time the scene is built.
    Pcg32 order(kQuestClearOrderSeed);
    // Fisher-Yates from the back: with i = 5 the tile at index 4 swaps with one at 0 to 4.
    // Stopping at 1 keeps i - 1 in range and leaves an empty or one-tile list alone.
    for (size_t i = clear->_items.size(); i > 1; --i) std::swap(clear->_items[i - 1], clear->_items[order.bounded(static_cast<uint32_t>(i))]);
    quests->_extracEffects = {clear};

    auto* adverts = root->createChild("Adverts")->add<cAdverts>();
    // The adverts know nothing of the mode: these two callbacks carry the outcome back, and the
    // lambdas below let cExtra ask for an advert.
    adverts->_grantReward = [extra] { extra->get3Hints(); };
    adverts->_onRewardNotReady = [extra] { extra->rewardAdNotReady(); };
    extra->_cTapAnswer = ui::tapAnswer(root);
    extra->_showRewardAd = [adverts] { adverts->showRewardAd(); };
    extra->_showInterstitial = [adverts] { adverts->ShowInterstital(); };
    // Runs after the HUD, quest bar and panels are in the tree, since it looks them up there.
    layOutExtraUpright(scene, root, gamePlay);
}

}  // namespace posy

/*
 * Builds the break-ice level as a tree of nodes and connects its parts by plain pointers. The
 * cBreakIce controller sits in the middle: the board, the HUD buttons and the advert callbacks
 * lead to it, while cBreakIceQuest holds the ice pool, the frost and the snowflake card, and the
 * two point at each other. What play needs in numbers, such as ice blocks, break effects and
 * flying tile pictures, is made up front in pools. The helpers run in a set order, since later
 * ones need pointers or named nodes that earlier ones made.
 */
#include "scenes/BreakIceScene.h"

#include <string>
#include <utility>

#include "ads/cAdverts.h"
#include "art/SpriteNames.h"
#include "board/vItem.h"
#include "breakice/cAnimFrostGrowing.h"
#include "breakice/cBreakIce.h"
#include "breakice/cBreakIceEffect.h"
#include "breakice/cBreakIceEffectItem.h"
#include "breakice/cBreakIceLoseGame.h"
#include "breakice/cBreakIceQuest.h"
#include "breakice/cBreakIceShuffle.h"
#include "breakice/cBreakIceShuffleItem.h"
#include "breakice/cGlow.h"
#include "breakice/cHammer.h"
#include "breakice/cSnowFlare.h"
#include "breakice/cSnowFlareMove.h"
#include "effects/cEffectExplose.h"
#include "common/cExtraEffect1.h"
#include "common/cPanelQuestIntro.h"
#include "common/cPanelQuestOutro.h"
#include "platform/Animation.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "scenes/IcePieces.h"
#include "scenes/ui/TapAnswer.h"
#include "scenes/ui/AdvertCover.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/BoardScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Panels.h"
#include "scenes/ui/Hud.h"
#include "scenes/ui/Upright.h"
#include "scenes/ui/QuestPanels.h"
#include "scenes/ui/SoundPool.h"
#include "scenes/ui/Style.h"

namespace posy {

namespace {

constexpr int kIcePool = 120;       // every tile can freeze
constexpr int kShufflePool = 120;   // every tile can move
constexpr int kBreakEffects = 24;   // more than a line and a hammer break at once
// The seed is fixed, so the same list of tiles is put in the same shuffled order each time the
// scene is built.
constexpr uint64_t kIceClearOrderSeed = 2025;

// The list is made on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<Color>& iceExplosionColors() {
    static const std::vector<Color> colors = {Color::hex(0x33C7FF), Color::hex(0xBDF0FF), Color::hex(0x7C8CFF),
                                              Color::hex(0xFFFFFF), Color::hex(0x2FE0C8), Color::hex(0xFFB000)};
    return colors;
}

// Replaces the text of a label that another builder made, found by its path below root. A missing
// node, or one with no Label, is passed over silently, so after a rename in the card the old
// wording stays and no error shows.
void setText(Node* root, const std::string& path, const std::string& text) {
    if (Node* n = root->find(path))
        if (auto* l = n->get<Label>()) l->text = text;
}

// The snowflake card: a faint outline of the flake, and the flake that grows over it until the next
// freeze, then flies to the tile that freezes.
cSnowFlare* buildSnowFlare(Node* parent, cBreakIceQuest* quest) {
    Image* card = ui::panel(parent, "Freeze", {156.f, 220.f}, {0.f, -180.f});
    card->raycastTarget = false;
    ui::label(card->node(), "Title", "next\nfreeze", 26.f, {140.f, 70.f}, {0.f, 62.f});
    ui::image(card->node(), "Outline", art::kIconSnowflake, {104.f, 104.f}, {0.f, -30.f}, Color{1.f, 1.f, 1.f, 0.28f})->raycastTarget = false;
    Image* flake = ui::image(card->node(), "SnowFlare", art::kIconSnowflake, {104.f, 104.f}, {0.f, -30.f});
    flake->raycastTarget = false;
    auto* flare = flake->node()->add<cSnowFlare>();
    flare->_cBreakIceQuest = quest;
    // The flight is a child of the flake but is switched off on its own account, so turning the
    // flake on does not show it. The two components point at each other, through _cSnowFlare one
    // way and _cSnowFlareMove the other.
    Image* flight = ui::image(flake->node(), "Flight", art::kIconSnowflake, {64.f, 64.f});
    flight->raycastTarget = false;
    auto* move = flight->node()->add<cSnowFlareMove>();
    move->_cSnowFlare = flare;
    move->_rectMySelf = flight->node();
    flight->node()->setActive(false);
    flare->_cSnowFlareMove = move;
    // The flake starts at zero scale and hidden. The outline is still seen meanwhile, because it
    // hangs on the card and not on the flake.
    flake->node()->localScale = {0.f, 0.f};
    flake->node()->setActive(false);
    // The seconds to the freeze, over the flake.
    flare->_lbSeconds = ui::label(flake->node(), "Seconds", "", 34.f, {120.f, 50.f});
    flare->_lbSeconds->shadowColor = Color{1.f, 1.f, 1.f, 0.8f};
    return flare;
}

// Fills a column at each side of the play area. The dialog for more hammers is passed in, so
// buildPanels must have run first. With x measured from the middle of a 1920 wide screen, -960 +
// 90 puts the left column's centre at -870, and its width of 170 spans -955 to -785; the right
// column mirrors it.
void buildHud(Node* gamePlay, cBreakIce* bi, cBreakIceQuest* quest, Node* addHammerPanel) {
    Node* left = ui::box(gamePlay, "HudLeft", {170.f, 1080.f}, {-960.f + 90.f, 0.f});
    // Two results come back from one call: the count label as the return value, the button through
    // the last pointer.
    bi->_lbTotalHammer = ui::badgeButton(left, "BtnHammer", art::kIconHammer, {0.f, 330.f}, [bi] { bi->onClick_btnHammer(); },
                                         &bi->_btnHammer);
    Button* add = ui::button(left, "BtnAddHammer", ui::ButtonKind::Orange, {150.f, 86.f}, {0.f, 190.f},
                             [bi, addHammerPanel] {
                                 // During a reorder the tap is dropped whole: the controller does
                                 // not hear of it and the dialog stays shut.
                                 if (bi->_isReOrdering) return;
                                 bi->onClick_btnAddHammer();
                                 addHammerPanel->setActive(true);
                             },
                             art::kIconVideo, "+3");
    bi->_cAdsBlockHammer = ui::advertCover(add);
    bi->_btnAddHammer = add;
    quest->_cSnowFlare = buildSnowFlare(left, quest);

    Node* right = ui::box(gamePlay, "HudRight", {170.f, 1080.f}, {960.f - 90.f, 0.f});
    ui::menuButton(right, {0.f, 440.f}, [bi] { bi->onClick_btnMenu(); });
    bi->_imgSoundOn = ui::soundButton(right, {0.f, 310.f}, [bi] { bi->onClick_btnSound(); });
    Image* level = ui::panel(right, "Level", {176.f, 150.f}, {0.f, 150.f});
    level->raycastTarget = false;
    bi->_lbLevel = ui::label(level->node(), "Text", "level", 30.f, {168.f, 130.f});
}

// Upright: the menu, the sound, the level and the hammers above the board; the freeze card under it.
void layOutBreakIceUpright(Scene& scene, Node* root, Node* gamePlay) {
    ui::UprightLayout& up = ui::uprightBoardScene(scene, gamePlay, 170.f, 240.f);
    // These paths repeat the node names given in buildHud and buildSnowFlare, so a rename there
    // has to be made here too.
    up.place(gamePlay->find("HudRight/Level"), {0.5f, 1.f}, {-80.f, -85.f}, 0.9f);
    up.place(gamePlay->find("HudLeft/BtnHammer"), {0.5f, 1.f}, {120.f, -85.f});
    up.place(gamePlay->find("HudLeft/BtnAddHammer"), {0.5f, 1.f}, {300.f, -85.f});
    up.place(gamePlay->find("HudLeft/Freeze"), {0.5f, 0.f}, {0.f, 120.f});
    // The hammer's frame turns with the board; its note stays upright over the board's top edge.
    if (Node* signal = gamePlay->find("HammerSignal")) {
        up.boardSpace(signal);
        up.besideBoard(signal->find("Note"), {0.f, 1.f}, {0.f, -20.f});
    }
    ui::fitCards(up, root);
    ui::tapAnswerUpright(up, root);
}

// The text box is 80 narrower than its card: a card 840 wide gets a text 760 wide, with 40 to
// spare on each side.
void panelText(Node* card, const std::string& text, float y) { ui::label(card, "Text", text, 38.f, {card->sizeDelta.x - 80.f, 110.f}, {0.f, y}); }

// Returns the question that the add-hammer button opens.
Node* buildPanels(Node* root, cBreakIce* bi) {
    // The names of the four dialogs made here are looked up again at the end of
    // buildBreakIceScene, which gives each its drawing layer. A dialog whose name no longer
    // matches is skipped there without an error.
    const ui::Modal won = ui::modal(root, "PanelNextLevel", "Level cleared!", {840.f, 560.f});
    panelText(won.card, "All the ice is broken.", 120.f);
    ui::amountStack(won.card, "Earned", art::kIconHammer, {0.f, 0.f}, 44.f)->text = "+ 1";
    ui::button(won.card, "BtnNewGame", ui::ButtonKind::Green, {360.f, 100.f}, {-200.f, -190.f}, [bi] { bi->onClick_btnNewGame(); },
               art::kIconPlay, "Next level");
    ui::button(won.card, "BtnMenu", ui::ButtonKind::Orange, {360.f, 100.f}, {200.f, -190.f}, [bi] { bi->onClick_btnMenu(); },
               art::kIconMenu, "Menu");
    bi->_goPanelNextLevel = won.root;

    const ui::Modal lost = ui::modal(root, "PanelLoseGame", "Frozen!", {840.f, 560.f});
    panelText(lost.card, "The ice left no move to make.\nTry this board again?", 100.f);
    ui::image(lost.card, "Ice", art::kIconIce, {100.f, 100.f}, {0.f, -40.f})->raycastTarget = false;
    // This dialog has its own component to answer both buttons; the other three call the
    // controller directly.
    auto* loseButtons = lost.root->add<cBreakIceLoseGame>();
    ui::button(lost.card, "BtnNewGame", ui::ButtonKind::Green, {360.f, 100.f}, {-200.f, -190.f},
               [loseButtons] { loseButtons->onClick_btnNewGame(); }, art::kIconPlay, "Try again");
    ui::button(lost.card, "BtnMenu", ui::ButtonKind::Orange, {360.f, 100.f}, {200.f, -190.f}, [loseButtons] { loseButtons->onClick_btnMenu(); },
               art::kIconMenu, "Menu");
    bi->_panelLoseGame = lost.root;

    const ui::Modal ask = ui::modal(root, "PanelAddHammer", "More hammers", {800.f, 540.f});
    panelText(ask.card, "Watch a short video for three?", 120.f);
    ui::amountStack(ask.card, "Amount", art::kIconHammer, {0.f, 0.f}, 44.f)->text = "+ 3";
    // The dialog is hidden before the controller is told, so it is already out of the way if the
    // controller shows something else in answer. The lambda keeps its own copy of the node
    // pointer, because ask is a local that ends with this function.
    ui::button(ask.card, "BtnOK", ui::ButtonKind::Green, {330.f, 100.f}, {-185.f, -180.f},
               [bi, node = ask.root] {
                   node->setActive(false);
                   bi->onClick_btnAddHammerOK();
               },
               art::kIconVideo, "Watch");
    ui::button(ask.card, "BtnCancel", ui::ButtonKind::Orange, {330.f, 100.f}, {185.f, -180.f},
               [bi, node = ask.root] {
                   node->setActive(false);
                   bi->onClick_btnAddHammerCancel();
               },
               nullptr, "No thanks");
    // Closing the dialog counts as a refusal and takes the same steps as the "No thanks" button.
    ui::closeButton(ask.card, [bi, node = ask.root] {
        node->setActive(false);
        bi->onClick_btnAddHammerCancel();
    });

    const ui::Modal gift = ui::modal(root, "PanelGet3Hammers", "Free hammers", {760.f, 520.f});
    panelText(gift.card, "Thank you for watching!", 110.f);
    ui::amountStack(gift.card, "Amount", art::kIconHammer, {0.f, -5.f}, 44.f)->text = "+ 3";
    ui::button(gift.card, "BtnGet3Hammers", ui::ButtonKind::Green, {360.f, 100.f}, {0.f, -170.f}, [bi] { bi->onClick_btnGet3Hammers(); },
               art::kIconHammer, "Take 3");
    bi->_panelGet3Hammers = gift.root;
    // The controller is given no pointer to this dialog; the caller passes it to buildHud, whose
    // add button opens it.
    return ask.root;
}

// The ice objects wait, hidden, in a hidden pool.
Node* buildIcePool(Node* parent) {
    Node* pool = ui::stretch(parent, "IcePool");
    for (int i = 0; i < kIcePool; ++i) ui::iceBlock(pool, "Ice" + std::to_string(i), {100.f, 104.f});
    // Hiding the pool hides the blocks below it whatever their own state, so a block can't be seen
    // while it is still a child of the hidden pool.
    pool->setActive(false);
    return pool;
}

// Makes the effect and its items in one pool. Each item points back to the one cBreakIceEffect and
// holds the sound of its own break, so breaks that overlap do not share a sound source.
cBreakIceEffect* buildBreakEffects(Node* parent) {
    Node* pool = ui::stretch(parent, "BreakEffects");
    auto* effect = pool->add<cBreakIceEffect>();
    effect->_tfParentBIEffect = pool;
    for (int i = 0; i < kBreakEffects; ++i) {
        ui::IceBreak b = ui::iceBreak(pool, "Break" + std::to_string(i));
        auto* item = b.root->add<cBreakIceEffectItem>();
        item->_cBreakIceEffect = effect;
        item->_au = b.sound;
    }
    return effect;
}

// Makes the single frost splash: a picture that swells, turns and fades in half a second, with a
// smoke emitter below it. The smoke is a child of the picture, so it goes wherever the picture is
// moved.
cAnimFrostGrowing* buildFrost(Node* parent) {
    Node* home = ui::stretch(parent, "FrostHome");
    Image* splash = ui::image(home, "Frost", art::kFrost, {100.f, 104.f}, {}, Color{1.f, 1.f, 1.f, 0.9f});
    splash->raycastTarget = false;
    Node* n = splash->node();
    AnimationClip grow;
    grow.name = "grow";
    grow.length = 0.5f;
    // The X and Y tracks have the same keys, so the picture keeps its proportions: it grows from
    // 0.35 to 1.2 in the first 0.35 s, then settles back to 1.1.
    grow.tracks.push_back({"", AnimatedProperty::ScaleX, {{0.f, 0.35f}, {0.35f, 1.2f}, {0.5f, 1.1f}}});
    grow.tracks.push_back({"", AnimatedProperty::ScaleY, {{0.f, 0.35f}, {0.35f, 1.2f}, {0.5f, 1.1f}}});
    // Alpha reaches 0 exactly at the clip's length of 0.5 s, so the splash has faded out by the
    // time the clip ends and does not vanish with a jump.
    grow.tracks.push_back({"", AnimatedProperty::Alpha, {{0.f, 1.f}, {0.3f, 0.9f}, {0.5f, 0.f}}});
    grow.tracks.push_back({"", AnimatedProperty::Rotation, {{0.f, -30.f}, {0.5f, 20.f}}});
    auto* anim = n->add<Animation>();
    anim->addClip(grow);
    anim->playOnAwake = true;
    auto* smoke = n->createChild("Smoke")->add<ParticleSystem>();
    smoke->sprite = Content::get().sprite(art::kParticle);
    // The clip starts by itself when its node wakes, but the smoke has to be started through
    // _psSmoke.
    smoke->playOnAwake = false;
    // At 60 a second, with lives of 0.4 to 0.7 s, some 24 to 42 puffs are in the air at once while
    // it emits (60 x 0.4 and 60 x 0.7).
    smoke->emissionRate = 60.f;
    smoke->startLifetime = {0.4f, 0.7f};
    smoke->startSpeed = {30.f, 90.f};
    smoke->startSize = {18.f, 34.f};
    smoke->setStartColor(Color{0.9f, 0.97f, 1.f, 0.8f});
    smoke->shape.kind = ParticleShape::Kind::Circle;
    smoke->shape.radius = 40.f;
    smoke->fadeOut = true;
    smoke->endSizeFactor = 1.8f;
    auto* frost = n->add<cAnimFrostGrowing>();
    frost->_rectMySelf = n;
    frost->_tfParent = home;
    frost->_psSmoke = smoke;
    return frost;
}

// Makes the pool of pictures that fly when the tiles are reshuffled. The items start hidden and
// with no sprite, each pointing back to the shared cBreakIceShuffle. Its link to the controller is
// not set here, so the caller has to add it.
cBreakIceShuffle* buildShuffle(Node* parent) {
    Node* pool = ui::stretch(parent, "Shuffle");
    auto* shuffle = pool->add<cBreakIceShuffle>();
    shuffle->_goParentShuffle = pool;
    for (int i = 0; i < kShufflePool; ++i) {
        Image* pic = ui::image(pool, "Fly" + std::to_string(i), nullptr, {80.f, 83.f});
        pic->raycastTarget = false;
        // Drawn over every tile while it flies across them.
        pic->node()->add<Canvas>(1);
        auto* item = pic->node()->add<cBreakIceShuffleItem>();
        item->_imgMain = pic;
        item->_rectMySelf = pic->node();
        item->_cBreakIceShuffle = shuffle;
        pic->node()->setActive(false);
    }
    return shuffle;
}

}  // namespace

// Order matters in here: the board is built before the clear effect gathers its tiles, the dialogs
// before the HUD that opens one of them, and the named nodes before the lookups at the end. The
// button and advert lambdas hold plain pointers to components of this same scene, so they must not
// be kept beyond it.
void buildBreakIceScene(Scene& scene) {
    ui::BoardScene frame = ui::buildBoardScene(scene);
    Node* root = frame.root;
    Node* gamePlay = frame.gamePlay;

    // The banners come before the controller and the spawner, so that their own set-up has run when
    // those hide and show them; they are put back on top of everything at the end.
    Node* banners = ui::stretch(root, "Banners");
    Node* landed = banners->createChild("Landed");
    cPanelQuestIntro* intro = ui::buildQuestIntro(banners, 0, landed);
    setText(intro->node(), "Card/Ribbon/Title", "Break the ice");
    setText(intro->node(), "Card/Text", "Join pairs beside the ice to break it all");
    if (Node* card = intro->node()->find("Card"))
        for (int i = 0; i < 3; ++i) {
            const char* icons[] = {art::kIconSnowflake, art::kIconIce, art::kIconHammer};
            // The offset -170 + 170 * i puts the three icons at x = -170, 0 and 170, a row centred
            // on the card.
            ui::image(card, std::string("Icon") + std::to_string(i), icons[i], {110.f, 110.f}, {-170.f + 170.f * static_cast<float>(i), -70.f})
                ->raycastTarget = false;
        }
    cPanelQuestOutro* outro = ui::buildQuestOutro(banners);
    setText(outro->node(), "Card/Text", "All the ice is broken");

    auto* bi = root->createChild("BreakIce")->add<cBreakIce>();
    bi->_tfCanvas = root;
    bi->_spriteOrigins = Content::get().set(art::kIceFlowers.prefix);
    bi->m_lst_color_select = {Color::hex(0x28C8FF), Color::hex(0xD8F6FF)};
    bi->_cPanelQuestIntro = intro;
    bi->_cPanelQuestOutro = outro;

    ui::buildBoardTable(gamePlay, bi);
    ui::buildBoardLines(gamePlay, bi);
    ui::buildMatchBursts(gamePlay);

    auto* quest = root->createChild("IceQuest")->add<cBreakIceQuest>();
    // The controller and the quest need each other, so each is created first and the pointers are
    // set by hand in both directions. They also share the same intro and outro banners.
    quest->_cBreakIce = bi;
    quest->_cPanelQuestIntro = intro;
    quest->_cPanelQuestOutro = outro;
    outro->_cQuests = quest;
    bi->_cBreakIceQuest = quest;
    quest->_goParentIces = buildIcePool(gamePlay);
    quest->_cAnimFrostGrowing = buildFrost(gamePlay);
    bi->_cBreakIceEffect = buildBreakEffects(gamePlay);
    bi->_cBreakIceShuffle = buildShuffle(gamePlay);
    // buildShuffle is not given the controller, so the link back to it is filled in here.
    bi->_cBreakIceShuffle->_cBreakIce = bi;

    // The glow: its sweep stays active; the light itself rides the line pieces.
    Node* glowHome = ui::stretch(gamePlay, "GlowHome");
    auto* glow = root->createChild("GlowSweep")->add<cGlow>();
    const ui::Glow light = ui::glowLight(glowHome, glow);
    glow->_cBreakIce = bi;
    glow->_tfParent = glowHome;
    glow->_rectMySelf = light.light;
    glow->_tfWing = light.wing;
    glow->_collider = light.light->get<BoxCollider>();
    bi->_cGlow = glow;

    // The pictures of the tiles left are lifted here when the level is cleared; the explosions wait
    // in their pool.
    Node* pnlTbl = ui::stretch(gamePlay, "PnlTbl");
    Node* effPool = ui::stretch(gamePlay, "EffPool");
    bi->_tfEffPool = effPool;
    const ExploseSprites sprites{Content::get().sprite(art::kParticle), Content::get().sprite(art::kIceShard),
                                 Content::get().sprite(art::kGlow)};
    // This is a factory and not a ready object: each call builds an explosion under the parent it
    // is given. The sprites are captured by value, since the local struct is gone once the scene
    // is built.
    bi->_prefabHit = [sprites](Node* parent) { return buildEffectExplose(parent, sprites); };

    auto* clear = root->createChild("Clear")->add<cExtraEffect1>();
    clear->_cExpand = bi;
    clear->_tfPnlTbl = pnlTbl;
    clear->_effColors = iceExplosionColors();
    clear->_cSoundEffectPool = ui::explosionSounds(root, art::SoundId::IceBreak);
    // Gathers the tiles row by row from m_parentRows, so the board table must be in place by now.
    // Children without a vItem are left out.
    for (Node* row : bi->m_parentRows)
        for (Node* tile : row->children())
            if (vItem* v = tile->get<vItem>()) clear->_items.push_back(v);
    Pcg32 order(kIceClearOrderSeed);
    // A Fisher-Yates shuffle from the back. With three tiles, i = 3 swaps the last one with any of
    // places 0 to 2, then i = 2 swaps the middle one with place 0 or 1. An empty list or a single
    // tile is left as it is, and bounded is never asked for a range of zero.
    for (size_t i = clear->_items.size(); i > 1; --i) std::swap(clear->_items[i - 1], clear->_items[order.bounded(static_cast<uint32_t>(i))]);
    quest->_extracEffects = {clear};

    bi->_cHammerChosenSignal = ui::hammerSignal(gamePlay, {1500.f, 832.f}, {0.f, -12.f}, "Tap a frozen flower to break its ice");
    Node* hammer = ui::hammer(root);
    auto* hit = hammer->add<cHammer>();
    hit->_cBreakIce = bi;
    hit->_animRotate = hammer->get<Animation>();
    bi->_cHammer = hit;

    Node* askPanel = buildPanels(root, bi);
    buildHud(gamePlay, bi, quest, askPanel);

    auto* adverts = root->createChild("Adverts")->add<cAdverts>();
    // The controller and the adverts reach each other through callbacks alone. The controller asks
    // for a video by _showRewardAd; a granted reward comes back as get3Hammers, and one that is
    // not ready as onRewardNotReady.
    adverts->_grantReward = [bi] { bi->get3Hammers(); };
    adverts->_onRewardNotReady = [bi] { bi->onRewardNotReady(); };
    bi->_cTapAnswer = ui::tapAnswer(root);
    bi->_showRewardAd = [adverts] { adverts->showRewardAd(); };

    // The reshuffle's flights over the board, the banners and the hammer over them, the dialogs over
    // everything.
    banners->add<Canvas>(2);
    hammer->add<Canvas>(2);
    for (const char* panel : {"PanelNextLevel", "PanelLoseGame", "PanelAddHammer", "PanelGet3Hammers"})
        if (Node* p = root->find(panel)) p->add<Canvas>(3);
    layOutBreakIceUpright(scene, root, gamePlay);
}

}  // namespace posy

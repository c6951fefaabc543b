/*
 * Builds the main game scene, with the board, two side columns, the water timer, the panels and
 * the adverts tied to one cGame. The cGame is created first; the builders then add nodes, store
 * the pointers it needs in its fields and bind buttons to its handlers. The wide layout is made
 * first, and the upright one is laid over it by looking the same nodes up by path. Order matters,
 * as later builders search for nodes and read fields that earlier ones made.
 */
#include "scenes/DemoScene.h"

#include <string>

#include "ads/cAdverts.h"
#include "art/SpriteNames.h"
#include "classic/cCloudRemain.h"
#include "classic/cGame.h"
#include "classic/cTimeExtra.h"
#include "classic/cVase.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "player/cData.h"
#include "scenes/DemoLevelEnd.h"
#include "scenes/DemoPanels.h"
#include "scenes/FireworksScene.h"
#include "scenes/ui/TapAnswer.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/BoardScene.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/SoundPool.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/Upright.h"

namespace posy {

namespace {

// Used both for the rain cloud's box and for the height keys in swell(); two different numbers
// would make the cloud jump when the clip starts.
constexpr float kRainCloudY = -40.f;
constexpr int kRainVoices = 4;

// The columns are 170 wide with their centres 90 in from x = -960 and x = 960, so the left one
// spans -955 to -785. buildWaterTimer hangs its parts under the right one.
void buildHud(Node* gamePlay, cGame* game) {
    // Left column: the level, the hints and the coins.
    Node* left = ui::box(gamePlay, "HudLeft", {170.f, 1080.f}, {-960.f + 90.f, 0.f});
    Image* levelCard = ui::panel(left, "Level", {150.f, 150.f}, {0.f, 420.f});
    game->_lbLevel = ui::label(levelCard->node(), "Text", "level\n1", 36.f, {140.f, 130.f});

    Button* hint = ui::button(left, "BtnHint", ui::ButtonKind::Round, {130.f, 130.f}, {0.f, 250.f},
                              [game] { game->onClick_btnHint(); }, art::kIconHint);
    game->_btnHint = hint;
    Image* badge = ui::image(hint->node(), "Badge", art::kBadge, {56.f, 56.f}, {44.f, 44.f});
    // The badge overlaps the button's corner; without this it would catch taps meant for the hint.
    badge->raycastTarget = false;
    game->_lbTotalHint = ui::label(badge->node(), "Count", "3", 28.f, {56.f, 56.f}, {0.f, 2.f}, ui::kInkLight);

    Image* coins = ui::panel(left, "Coins", {160.f, 70.f}, {0.f, 120.f});
    ui::image(coins->node(), "Icon", art::kIconCoin, {50.f, 50.f}, {-45.f, 0.f})->raycastTarget = false;
    game->_lbCoin = ui::label(coins->node(), "Count", "30", 32.f, {90.f, 60.f}, {25.f, 0.f});

    // Skipping the level, with its price under the button.
    game->_btnSkipLevel = ui::button(left, "BtnSkip", ui::ButtonKind::Round, {110.f, 110.f}, {0.f, -20.f},
                                     [game] { game->onClick_btnSkipLevel(); }, art::kIconSkip);
    Image* price = ui::panel(left, "SkipPrice", {120.f, 48.f}, {0.f, -100.f});
    price->raycastTarget = false;
    ui::image(price->node(), "Icon", art::kIconCoin, {34.f, 34.f}, {-32.f, 0.f})->raycastTarget = false;
    ui::label(price->node(), "Text", std::to_string(game->_skipLevelPrice), 24.f, {70.f, 40.f}, {16.f, 0.f});

    // Right column: menu and sound.
    Node* right = ui::box(gamePlay, "HudRight", {170.f, 1080.f}, {960.f - 90.f, 0.f});
    game->_btnMenu = ui::button(right, "BtnMenu", ui::ButtonKind::Round, {110.f, 110.f}, {0.f, 440.f},
                                [game] { game->onClick_btnMenu(); }, art::kIconMenu);
    game->_imgSoundOn = ui::soundButton(right, {0.f, 310.f}, [game] { game->onClick_btnSound(); });
    // soundButton gives back the picture, not the button; the Button component is on the picture's
    // parent node.
    game->_btnSound = game->_imgSoundOn->parent()->get<Button>();
}


// For pictures that must not take a tap from what lies beneath them, such as the water and the
// gloss on the vase.
Image* demoPicture(Node* parent, const std::string& name, const char* sprite, Vec2 size, Vec2 pos = {}) {
    Image* img = ui::image(parent, name, sprite, size, pos);
    img->raycastTarget = false;
    return img;
}

// Soft drops falling from the raining cloud into the vase.
ParticleSystem* rain(Node* parent) {
    Node* n = ui::box(parent, "Rain", {10.f, 10.f}, {0.f, -22.f});
    auto* ps = n->add<ParticleSystem>();
    ps->sprite = Content::get().sprite(art::kRaindrop);
    ps->shape.kind = ParticleShape::Kind::Cone;
    ps->shape.direction = -90.f;
    ps->shape.angle = 4.f;
    ps->shape.radius = 44.f;
    // Speed, gravity and lifetime together set how far a drop falls. In units and seconds the
    // shortest fall is 260 * 0.32 + 250 * 0.32 * 0.32, about 109, and the longest about 187. A
    // drop starts near y = -62 in the column, so it ends between -171 and -249, inside the vase,
    // whose top edge is at -136.
    ps->startSpeed = {260.f, 340.f};
    ps->startLifetime = {0.32f, 0.42f};
    ps->startSize = {14.f, 20.f};
    ps->startColor = Color::hex(0x7FC8FF);
    ps->gravity = {0.f, -500.f};
    ps->emissionRate = 26.f;
    ps->fadeOut = true;
    return ps;
}

// Steam rising from the vase while its water flows out.
ParticleSystem* evaporation(Node* parent) {
    Node* n = ui::box(parent, "Evaporation", {10.f, 10.f}, {0.f, 70.f});
    auto* ps = n->add<ParticleSystem>();
    ps->sprite = Content::get().sprite(art::kParticle);
    ps->shape.kind = ParticleShape::Kind::Cone;
    ps->shape.direction = 90.f;
    ps->shape.angle = 18.f;
    ps->shape.radius = 40.f;
    // At 40 to 80 units a second for 0.9 to 1.4 seconds a puff rises 36 to 112 units; no gravity
    // is set here to pull it back.
    ps->startSpeed = {40.f, 80.f};
    ps->startLifetime = {0.9f, 1.4f};
    ps->startSize = {18.f, 30.f};
    ps->endSizeFactor = 2.2f;
    ps->startColor = Color{1.f, 1.f, 1.f, 0.7f};
    ps->emissionRate = 16.f;
    ps->fadeOut = true;
    return ps;
}

// A slow swell of the raining cloud while it rains.
AnimationClip swell() {
    AnimationClip clip;
    clip.name = "rain";
    clip.loop = true;
    clip.length = 1.2f;
    // The first and last keys match, and the last one falls on the clip's length, so the loop
    // closes without a jump. Both axes get the same keys, which keeps the cloud's proportions.
    for (AnimatedProperty p : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        clip.tracks.push_back({"", p, {{0.f, 1.f}, {0.6f, 1.07f}, {1.2f, 1.f}}});
    // Up 6 units and back: -40, -34, -40.
    clip.tracks.push_back({"", AnimatedProperty::PosY, {{0.f, kRainCloudY}, {0.6f, kRainCloudY + 6.f}, {1.2f, kRainCloudY}}});
    return clip;
}

// Right column, under the menu and sound buttons: the cloud of stored water with its upgrade button,
// the raining cloud, and the vase whose water is the time left.
void buildWaterTimer(Node* right, cGame* game) {
    Node* store = ui::box(right, "Cloud", {160.f, 105.f}, {-6.f, 170.f});
    demoPicture(store, "Back", art::kCloud, {160.f, 105.f});
    // Same size and place as Back, so a partly filled picture still lines up with the cloud's
    // outline.
    Image* stored = demoPicture(store, "Water", art::kCloudWater, {160.f, 105.f});
    stored->fillMethod = FillMethod::Vertical;
    auto* cloud = store->add<cCloudRemain>();
    cloud->_imgMain = stored;
    cloud->_lbRemainValue = ui::label(store, "Value", "0/10", 28.f, {170.f, 40.f}, {6.f, -72.f});
    game->_cCloudRemain = cloud;
    game->_btnUpgradeCloud = ui::button(store, "BtnUpgrade", ui::ButtonKind::Round, {56.f, 56.f}, {62.f, 40.f},
                                        [game] { game->onClick_btnAddCloudStorage(); }, art::kIconPlus);

    Node* raining = ui::box(right, "RainCloud", {136.f, 90.f}, {0.f, kRainCloudY});
    // cTimeExtra gets all that makes up the rain: the cloud picture, the drops and the clip that
    // swells the cloud.
    auto* extra = raining->add<cTimeExtra>();
    extra->_imgCloud = demoPicture(raining, "Cloud", art::kCloud, {136.f, 90.f});
    extra->_colorCloudDisable = Color{1.f, 1.f, 1.f, 0.f};  // the rain cloud comes only with the rain
    extra->_rainGenerator = rain(raining);
    extra->_animChangeColor = raining->add<Animation>();
    extra->_animChangeColor->addClip(swell());
    game->_cTimeExtra = extra;

    // The vase is the button that adds time.
    Image* glass = ui::image(right, "Vase", art::kVase, {170.f, 228.f}, {0.f, -250.f});
    Node* vaseNode = glass->node();
    // Later children are drawn above earlier ones, so the water has to be made before the gloss.
    Image* water = demoPicture(vaseNode, "Water", art::kVaseWater, {170.f, 228.f});
    water->fillMethod = FillMethod::Vertical;
    demoPicture(vaseNode, "Gloss", art::kVaseGloss, {170.f, 228.f});
    auto* vase = vaseNode->add<cVase>();
    vase->_imgMain = water;
    Image* tag = ui::panel(vaseNode, "Seconds", {130.f, 58.f}, {0.f, -142.f});
    tag->raycastTarget = false;
    vase->_lbTimeCounter = ui::label(tag->node(), "Text", "", 32.f, {120.f, 50.f});
    vase->_psEvaporationGenerator = evaporation(vaseNode);
    Image* plus = demoPicture(vaseNode, "Plus", art::kRoundButtonNormal, {52.f, 52.f}, {56.f, 92.f});
    demoPicture(plus->node(), "Icon", art::kIconPlus, {32.f, 32.f});
    // The button shares the glass's node. The water, the gloss, the plus and the seconds panel
    // over it take no taps, so they do not shut it off from a press.
    auto* btn = vaseNode->add<Button>();
    btn->targetGraphic = glass;
    btn->addListener([game] { game->onClick_btnAddTime(); });
    game->_btnVase = btn;
    game->_cVase = vase;
    // The same image as the vase's _imgMain: cGame and cVase hold one water picture between them,
    // so what either sets on it shows for both.
    game->_imgTimeCounter = water;
}

// The drops of the refill, which may overlap.
void buildRainSounds(Node* root, cGame* game) {
    game->_cSoundEffectPool = ui::soundPool(root, "RainSounds", "Drop", kRainVoices, art::SoundId::Raindrop, 0.6f);
}

// Upright: the level, the coins, the hints, the menu and the sound in a bar above the board; the
// skip, the clouds and the vase in a bar under it.
void layOutDemoUpright(Scene& scene, Node* root, Node* gamePlay) {
    // The nodes stay the ones made for the wide layout; each gets an upright anchor, offset and
    // scale. The paths below must match the names given in buildHud and buildWaterTimer, so
    // renaming a node there means changing it here.
    ui::UprightLayout& up = ui::uprightBoardScene(scene, gamePlay, 170.f, 210.f);
    const Vec2 top{0.5f, 1.f}, bottom{0.5f, 0.f};
    // The -85 is half of the 170 passed above, which centres these pieces in the bar over the
    // board.
    up.place(gamePlay->find("HudLeft/Level"), top, {-90.f, -85.f}, 0.85f);
    up.place(gamePlay->find("HudLeft/Coins"), top, {75.f, -85.f});
    up.place(gamePlay->find("HudLeft/BtnHint"), top, {250.f, -85.f});
    up.place(gamePlay->find("HudLeft/BtnSkip"), bottom, {-340.f, 130.f}, 0.9f);
    up.place(gamePlay->find("HudLeft/SkipPrice"), bottom, {-340.f, 45.f}, 1.1f);
    up.place(gamePlay->find("HudRight/Cloud"), bottom, {-150.f, 125.f});
    up.place(gamePlay->find("HudRight/RainCloud"), bottom, {50.f, 110.f});
    // At 0.72 the 228 tall vase is about 164 high, so centred at 125 it spans 43 to 207 and stays
    // within the 210 passed above.
    up.place(gamePlay->find("HudRight/Vase"), bottom, {280.f, 125.f}, 0.72f);
    // The vase's seconds keep to a size that reads.
    up.place(gamePlay->find("HudRight/Vase/Seconds"), bottom, {280.f, 30.f}, 1.2f);
    ui::fitCards(up, root);
    ui::tapAnswerUpright(up, root);
    layOutShowUpright(scene);
}

}  // namespace

void buildDemoScene(Scene& scene) {
    const ui::BoardScene frame = ui::buildBoardScene(scene);
    Node* root = frame.root;
    Node* gamePlay = frame.gamePlay;
    auto* game = root->createChild("Game")->add<cGame>();
    game->_tfCanvas = root;
    // Has to be set before buildLevelEnd, which passes this canvas to the fireworks show.
    game->_canvasGamePlay = gamePlay;
    game->_spriteModes = ui::flowerSpriteModes();

    ui::buildBoardTable(gamePlay, game);
    ui::buildBoardLines(gamePlay, game);
    ui::buildMatchBursts(gamePlay);

    buildHud(gamePlay, game);
    // Needs the HudRight node that buildHud has just made.
    buildWaterTimer(gamePlay->find("HudRight"), game);
    buildRainSounds(root, game);
    game->m_lst_color_select = ui::hintColours();
    buildDemoPanels(root, game);
    buildLevelEnd(scene, root, game);

    auto* adverts = root->createChild("Adverts")->add<cAdverts>();
    // The game asks for a video through _showRewardAd, and the answer comes back as rewardAdPaid
    // or rewardAdNotReady. These callbacks hold raw pointers in both directions, so neither object
    // may go while the other can still call it; both hang under root.
    adverts->_grantReward = [game] { game->rewardAdPaid(); };
    adverts->_onRewardNotReady = [game] { game->rewardAdNotReady(); };
    game->_cTapAnswer = ui::tapAnswer(root);
    game->_showRewardAd = [adverts] { adverts->showRewardAd(); };
    // Comes last, since the board, the columns, the panels, the tap answer and the show must all
    // exist before they can be given an upright place.
    layOutDemoUpright(scene, root, gamePlay);
}

}  // namespace posy

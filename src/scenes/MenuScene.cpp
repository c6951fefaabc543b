/*
 * Builds the menu: a middle slot of stacked mode cards, two side cards under lock covers, the
 * strip of colour gardens and the extra-mode panel. The pieces are plain nodes; cMode holds
 * pointers to them, and taps go through lambdas to its methods. The builders write into cMode as
 * they go, and buildMainSlot has to run before buildColorStrip because it sizes the list of
 * introduction steps that both fill. layOutMenuUpright comes last and finds the finished nodes by
 * path.
 */
#include "scenes/MenuScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "ads/cAdverts.h"
#include "art/SpriteNames.h"
#include "menu/cMixedModeTut.h"
#include "menu/cMode.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "player/cData.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/TapAnswer.h"
#include "scenes/ui/Upright.h"

namespace posy {

namespace {

using P = AnimatedProperty;

constexpr Vec2 kMainCardSize{500.f, 560.f};
constexpr Vec2 kSideCardSize{420.f, 500.f};
constexpr float kCardsY = 0.f;
// The side card spans 350 to 770 and the main one ends at 250, which leaves a gap of 100.
constexpr float kSideCardX = 560.f;
// Sets 0 and 1 are classic and challenge, so garden i uses flower set i + 2. kGardenTints has this
// many entries, and a larger number would need more sets in art::kFlowerSets.
constexpr int kColorModes = 8;  // the colour sets after the classic and challenge sets
constexpr float kSwatch = 136.f;
constexpr float kSwatchStep = 164.f;
constexpr float kStripY = -428.f;
constexpr Color kLocked{0.2f, 0.18f, 0.3f, 0.55f};  // a locked swatch, an unselected mark
constexpr Color kSelected = Color::hex(0xFFB400);    // a chosen colour
// The card behind each colour's flower.
constexpr Color kGardenTints[kColorModes] = {
    Color::hex(0xFFF3C4), Color::hex(0xFFDDEA), Color::hex(0xFFE2C6), Color::hex(0xEBDDFF),
    Color::hex(0xDDF3D4), Color::hex(0xFFD6D6), Color::hex(0xD9E9FF), Color::hex(0xF3F1EC),
};
// Where the mixed-mode introduction points: the two colours it picks.
constexpr int kTutorialColors[2] = {0, 3};

// The menu's own copy of a flower (art::kMenuFlowers), in the small sheet that opens with the menu.
const Sprite* menuFlower(const char* prefix, int index) { return Content::get().sprite(art::menuFlowerName(prefix, index)); }
const Sprite* flower(size_t set, int index) { return menuFlower(art::kFlowerSets[set].prefix, index); }

// Centres the row on the strip: garden 0 is at 164 * -3.5 = -574 and garden 7 at 574.
Vec2 swatchPos(int i) { return {kSwatchStep * (static_cast<float>(i) - (kColorModes - 1) * 0.5f), -8.f}; }

Image* menuPicture(Node* parent, const std::string& name, const Sprite* sprite, Vec2 size, Vec2 pos = {},
               Color color = Color::white()) {
    // ui::image takes a sprite name, so it is given null and the sprite already looked up is set
    // after.
    Image* img = ui::image(parent, name, nullptr, size, pos, color);
    img->sprite = sprite;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// The height of a card's picture above its centre.
float cardArtY(Vec2 cardSize) { return cardSize.y * 0.08f; }

// A card's face: the ribbon with its title, a flower on a soft light, a line of text and the play pill.
struct CardFace {
    const char* title;
    Color ribbon;
    std::vector<const Sprite*> flowers;  // one in the middle, or several fanned out
    const char* text;
    // Last and with a default, so a card that wants the pill can leave it out of its braces.
    bool pill = true;
};

// Places the parts from the card's height and width, so the same code serves both card sizes. It
// adds children in drawing order: ribbon, light, flowers, text, pill.
void dressCard(Node* card, Vec2 size, const CardFace& face) {
    // On a card 560 high the ribbon sits at 212 and spans 162 to 262, 18 below the top edge.
    Image* ribbon = ui::image(card, "Ribbon", art::kPanel, {size.x - 40.f, 100.f}, {0.f, size.y * 0.5f - 68.f}, face.ribbon);
    ribbon->raycastTarget = false;
    Label* title = ui::label(ribbon->node(), "Title", face.title, 50.f, {size.x - 70.f, 90.f}, {0.f, 4.f}, ui::kInkLight);
    title->shadowColor = ui::kShadow;

    const float art = size.x * 0.52f;
    const float artY = cardArtY(size);
    ui::image(card, "Light", art::kGlow, {art * 1.5f, art * 1.5f}, {0.f, artY}, Color{1.f, 1.f, 1.f, 0.8f})
        ->raycastTarget = false;
    // An empty list gives no flower, for cards that add their own picture: the unlock card and
    // Break Ice.
    const size_t n = face.flowers.size();
    for (size_t i = 0; i < n; ++i) {
        // One flower sits in the middle. Three give off = -1, 0, 1: on the 500-wide card art is
        // 260, so they stand at x -109, 0 and 109, each 161 wide, with the outer two 30 lower.
        const float off = n == 1 ? 0.f : (static_cast<float>(i) - (n - 1) * 0.5f);
        const float side = n == 1 ? art : art * 0.62f;
        menuPicture(card, "Flower" + std::to_string(i), face.flowers[i], {side, side}, {off * art * 0.42f, artY - std::abs(off) * 30.f});
    }
    Label* text = ui::label(card, "Text", face.text, 28.f, {size.x - 70.f, 80.f}, {0.f, -size.y * 0.5f + 165.f});
    text->bold = false;
    if (face.pill) {
        Image* pill = ui::image(card, "Play", art::kButtonNormal, {230.f, 84.f}, {0.f, -size.y * 0.5f + 70.f});
        pill->raycastTarget = false;
        ui::image(pill->node(), "Icon", art::kIconPlay, {44.f, 44.f}, {-62.f, 3.f})->raycastTarget = false;
        Label* play = ui::label(pill->node(), "Caption", "Play", 36.f, {120.f, 70.f}, {22.f, 3.f}, ui::kInkLight);
        play->shadowColor = ui::kShadow;
    }
}

// A whole card that is one button.
Button* modeCard(Node* parent, const std::string& name, Vec2 size, Vec2 pos, const CardFace& face,
                 std::function<void()> onClick) {
    Image* panel = ui::panel(parent, name, size, pos);
    auto* b = panel->node()->add<Button>();
    b->targetGraphic = panel;
    // An empty function is skipped, so the card still takes taps but calls nothing.
    if (onClick) b->addListener(std::move(onClick));
    dressCard(panel->node(), size, face);
    return b;
}

// The veil over a locked mode, opaque so that the card's own text does not show through it: its name,
// a lock and what opens it. It takes every tap on the card.
Button* lockCover(Node* card, Vec2 size, const char* title, const char* text, std::function<void()> onClick) {
    // The veil has the card's size and must be added after the card's own contents, or they would
    // draw over it. Its own button then receives the tap instead of the card's.
    Image* veil = ui::image(card, "Locked", art::kPanel, size, {}, Color{0.2f, 0.17f, 0.29f, 1.f});
    auto* b = veil->node()->add<Button>();
    b->targetGraphic = veil;
    if (onClick) b->addListener(std::move(onClick));
    ui::label(veil->node(), "Title", title, 50.f, {size.x - 70.f, 90.f}, {0.f, size.y * 0.5f - 64.f},
              Color{1.f, 1.f, 1.f, 0.55f});
    ui::image(veil->node(), "Lock", art::kIconLock, {150.f, 150.f}, {0.f, 40.f})->raycastTarget = false;
    Label* lb = ui::label(veil->node(), "Text", text, 32.f, {size.x - 90.f, 110.f}, {0.f, -120.f}, ui::kInkLight);
    lb->shadowColor = ui::kShadow;
    return b;
}

// A small arrow bobbing next to what it points at: down from above, or to the right from its left.
Node* arrow(Node* parent, Vec2 pos, bool pointsRight = false) {
    Image* img = ui::image(parent, "Arrow", art::kIconArrow, {90.f, 90.f}, pos);
    img->raycastTarget = false;
    // The picture points down unturned; a quarter turn makes it point right.
    img->node()->rotation = pointsRight ? 90.f : 0.f;
    auto* anim = img->node()->add<Animation>();
    // The bob writes the absolute position along one axis, which is why its keys start from pos.
    // The arrow over a garden moves from 128 to 150 and back in 0.8 s.
    const P axis = pointsRight ? P::PosX : P::PosY;
    const float from = pointsRight ? pos.x : pos.y;
    const float away = pointsRight ? -22.f : 22.f;
    anim->addClip({"bob", 0.8f, true, {{"", axis, {{0.f, from}, {0.4f, from + away}, {0.8f, from}}}}});
    anim->playOnAwake = true;
    return img->node();
}

void buildTitle(Node* root) {
    Node* title = ui::box(root, "Title", {1200.f, 220.f}, {0.f, 420.f});
    menuPicture(title, "FlowerLeft", flower(0, 0), {170.f, 170.f}, {-300.f, 0.f});
    menuPicture(title, "FlowerRight", flower(0, 14), {170.f, 170.f}, {300.f, 0.f});
    Label* name = ui::label(title, "Name", "Posy", 150.f, {420.f, 180.f}, {0.f, 10.f}, ui::kInk);
    name->shadowColor = Color{1.f, 1.f, 1.f, 0.7f};
    // A child of the root, not of the title box, so the upright layout can place the two apart.
    Label* tag = ui::label(root, "Tagline", "match the flowers, clear the garden", 34.f, {900.f, 50.f}, {0.f, 318.f},
                           Color{0.29f, 0.23f, 0.36f, 0.85f});
    tag->bold = false;
}

// The challenge-unlock animation: a lock that shakes and bursts, the challenge flower growing in its
// place, then sparkles around it.
void buildUnlockAnimation(Node* slot, cMode* mode) {
    Image* card = ui::panel(slot, "AnimUnlockChallenge", kMainCardSize);
    card->raycastTarget = true;  // the card takes taps while it plays
    Node* n = card->node();
    // No flower and no pill: this card brings its own flower, glow and lock below.
    dressCard(n, kMainCardSize, {"Challenge", Color::hex(0xE8553E), {}, "Unlocked!", false});
    const float y = cardArtY(kMainCardSize);
    Image* glow = ui::image(n, "Glow", art::kGlow, {420.f, 420.f}, {0.f, y}, Color::hex(0xFFE9A8));
    glow->raycastTarget = false;
    menuPicture(n, "Flower", flower(1, 13), {260.f, 260.f}, {0.f, y});
    menuPicture(n, "Lock", Content::get().sprite(art::kIconLock), {200.f, 200.f}, {0.f, y});
    n->find("Text")->get<Label>()->fontSize = 44.f;

    auto* unlock = n->add<Animation>();
    // The lock shakes until 0.9 s, swells to 1.35 at 1.15 and is gone at 1.45. The flower starts
    // to grow at 1.25, so the two overlap for a moment, overshoots to 1.15 at 1.7 and settles at
    // 2. kUnlockClipSeconds has to be at least 2 for the last keys to play.
    unlock->addClip({"unlock", cMode::kUnlockClipSeconds, false,
                     {
                         {"Lock", P::Rotation, {{0.f, 0.f}, {0.15f, -14.f}, {0.3f, 14.f}, {0.45f, -12.f}, {0.6f, 12.f}, {0.75f, -8.f}, {0.9f, 0.f}}},
                         {"Lock", P::ScaleX, {{0.9f, 1.f}, {1.15f, 1.35f}, {1.45f, 0.f}}},
                         {"Lock", P::ScaleY, {{0.9f, 1.f}, {1.15f, 1.35f}, {1.45f, 0.f}}},
                         {"Lock", P::Alpha, {{1.15f, 1.f}, {1.45f, 0.f}}},
                         {"Flower", P::ScaleX, {{0.f, 0.f}, {1.25f, 0.f}, {1.7f, 1.15f}, {2.f, 1.f}}},
                         {"Flower", P::ScaleY, {{0.f, 0.f}, {1.25f, 0.f}, {1.7f, 1.15f}, {2.f, 1.f}}},
                         {"Glow", P::Alpha, {{0.f, 0.f}, {1.2f, 0.f}, {1.5f, 1.f}, {2.f, 0.7f}}},
                         {"Text", P::Alpha, {{0.f, 0.f}, {1.5f, 0.f}, {2.f, 1.f}}},
                         {"Sparkles", P::Active, {{0.f, 0.f}}},
                     }});
    mode->_animUnlockChallenge = unlock;

    // The name must match the track that holds Sparkles off during the unlock clip; the twinkle
    // clip's first track, on the box itself, turns it on again.
    Node* sparkles = ui::box(n, "Sparkles", kMainCardSize, {0.f, y});
    AnimationClip twinkle{"sparkle", 1.f, true, {{"", P::Active, {{0.f, 1.f}}}}};
    constexpr int kStars = 8;
    for (int i = 0; i < kStars; ++i) {
        // Eight stars 45 degrees apart on an ellipse, the even ones pulled in to 0.82: star 0 is
        // at (164, 0), star 1 at about (141, 106).
        const float a = 6.2831853f * static_cast<float>(i) / kStars;
        const float r = i % 2 ? 1.f : 0.82f;
        const std::string star = "Star" + std::to_string(i);
        ui::image(sparkles, star, art::kSpark, {70.f, 70.f}, {r * 200.f * std::cos(a), r * 150.f * std::sin(a)},
                  Color::hex(0xFFD54F))
            ->raycastTarget = false;
        // Stars four apart share a phase, so opposite ones flash together. The latest pulse starts
        // at 0.375 and ends at 0.875, inside the 1 s loop, and both ends rest at 0.3, so the size
        // does not jump when the loop restarts.
        const float t0 = 0.125f * static_cast<float>(i % 4);
        for (P p : {P::ScaleX, P::ScaleY})
            twinkle.tracks.push_back({star, p, {{0.f, 0.3f}, {t0, 0.3f}, {t0 + 0.25f, 1.2f}, {t0 + 0.5f, 0.3f}, {1.f, 0.3f}}});
        twinkle.tracks.push_back({star, P::Rotation, {{0.f, 0.f}, {1.f, i % 2 ? 90.f : -90.f}}});
    }
    auto* sparkling = sparkles->add<Animation>();
    sparkling->addClip(std::move(twinkle));
    mode->_animChallengeSparkling = sparkling;
    mode->_goAnimFirstTimeUnlockChallenge = n;
}

// The middle card: classic, challenge or mixed, the unlock animation and the last introduction step.
void buildMainSlot(Node* modes, cMode* mode) {
    // The cards share one place in this slot, and later ones draw over earlier ones. Challenge and
    // mixed are switched off here, so they do not cover classic from the start.
    Node* slot = ui::box(modes, "Main", kMainCardSize, {0.f, kCardsY});
    mode->_btnModeClassic = modeCard(slot, "BtnModeClassic", kMainCardSize, {},
                                     {"Classic", Color::hex(0xF06292), {flower(0, 0)}, "17 levels against the water in the vase"},
                                     [mode] { mode->onClick_btnModeClassic(); });
    mode->_btnModeChallenge = modeCard(slot, "BtnModeChallenge", kMainCardSize, {},
                                       {"Challenge", Color::hex(0xE8553E), {flower(1, 13)},
                                        "Less water, new flowers, then the colour gardens"},
                                       [mode] { mode->onClick_btnModeChallenge(); });
    mode->_btnModeChallenge->node()->setActive(false);
    const CardFace mixed{"Mixed", Color::hex(0x26A69A), {flower(2, 0), flower(5, 0), flower(8, 0)},
                         "Endless boards in the colours you pick below"};
    mode->_btnModeMixed = modeCard(slot, "BtnModeMixed", kMainCardSize, {}, mixed, [mode] { mode->onClick_btnModeFree(); });
    mode->_btnModeMixed->node()->setActive(false);
    buildUnlockAnimation(slot, mode);

    // The last step of the introduction stands in for the mixed card until two colours are picked.
    Button* last = modeCard(slot, "TutMixedPlay", kMainCardSize, {},
                            {"Mixed", Color::hex(0x26A69A), mixed.flowers, "Pick the two colours shown below, then play"},
                            [mode] { mode->onClick_btnChoseMixed(2); });
    auto* step = last->node()->add<cMixedModeTut>();
    step->_btnMySelf = last;
    // On the pill's row at -210: the arrow spans x -220 to -130, just left of the pill's edge at
    // -115, and bobs away from it.
    step->_goArrow = arrow(last->node(), {-175.f, -kMainCardSize.y * 0.5f + 70.f}, true);
    // No garden belongs to this step; the two others hold the index of theirs.
    step->_indexColor = -1;
    // Sized for the three steps here; buildColorStrip assigns 0 and 1 by index and would write
    // past the end of a shorter list.
    mode->_cTutMixedModes.resize(3);
    mode->_cTutMixedModes[2] = step;
}

void buildSideCards(Node* modes, cMode* mode) {
    Button* extra = modeCard(modes, "BtnModeExtra", kSideCardSize, {-kSideCardX, kCardsY},
                             {"Extra", Color::hex(0x7E57C2), {flower(1, 4)}, "Quests: find the flowers you are asked for"},
                             [mode] { mode->onClick_btnModeExtra(); });
    // The cover is a child of the card's node, so it moves and scales with the card in the upright
    // layout.
    mode->_btnModeExtraDisable =
        lockCover(extra->node(), kSideCardSize, "Extra", "Finish the classic mode to open", [mode] { mode->onClick_btnModeExtraDisable(); });

    Button* ice = modeCard(modes, "BtnModeBreakIce", kSideCardSize, {kSideCardX, kCardsY},
                           {"Break Ice", Color::hex(0x42A5F5), {}, "Free the frozen flowers before the frost wins"},
                           [mode] { mode->onClick_btnModeBreakIce(); });
    // A frozen flower: the picture under its block of ice.
    const float side = kSideCardSize.x * 0.4f;
    const float y = cardArtY(kSideCardSize);
    menuPicture(ice->node(), "IceFlower", menuFlower(art::kIceFlowers.prefix, 3), {side, side}, {0.f, y});
    // The block is a little larger than the flower, 181 against 168, and partly clear so the
    // flower shows through.
    menuPicture(ice->node(), "Ice", Content::get().sprite(art::kTileIce), {side * 1.08f, side * 1.08f}, {0.f, y},
            Color{1.f, 1.f, 1.f, 0.85f});
    mode->_btnModeBreakIceDisable = lockCover(ice->node(), kSideCardSize, "Break Ice", "Finish the challenge mode to open",
                                              [mode] { mode->onClick_btnModeBreakIceDisable(); });
}

// The colour gardens: one flower per colour mode, lit as the modes are reached, and from the mixed
// mode on the buttons that pick the colours to mix.
void buildColorStrip(Node* root, cMode* mode) {
    Node* strip = ui::panel(root, "ColorGardens", {kSwatchStep * kColorModes + 60.f, 200.f}, {0.f, kStripY})->node();
    // The ribbon sits to the right, clear of the introduction's arrows over gardens 0 and 3.
    Image* ribbon = ui::image(strip, "Ribbon", art::kPanel, {400.f, 92.f}, {kSwatchStep * 2.f, 100.f}, Color::hex(0x8BC34A));
    ribbon->raycastTarget = false;
    ui::label(ribbon->node(), "Title", "Colour gardens", 34.f, {380.f, 60.f}, {0.f, 3.f}, ui::kInkLight)->shadowColor = ui::kShadow;

    mode->_colorDisable = kLocked;
    mode->_colorSelectMixed = kSelected;
    // Each garden is entered in four lists of cMode at the same index: picture and colour here,
    // button and mark in the loop below. They have to keep the same order and length.
    for (int i = 0; i < kColorModes; ++i) {
        Image* card = ui::image(strip, "Swatch" + std::to_string(i), art::kTileCard, {kSwatch, kSwatch}, swatchPos(i), kGardenTints[i]);
        // Until the gardens can be mixed, a tap on one says why nothing happens.
        card->node()->add<Button>()->addListener([mode, i] { mode->onClick_btnColorLocked(i); });
        // A lit garden shows its flower in its own colours; a locked one its silhouette.
        mode->_imgColorModes.push_back(menuPicture(card->node(), "Flower", flower(2 + static_cast<size_t>(i), 0), {kSwatch * 0.8f, kSwatch * 0.8f}));
        mode->_colorModes.push_back(Color::white());
    }
    // A second loop puts the pick buttons over the finished swatches, so an active one takes the
    // tap before the swatch's own button. Each is 152 wide, less than the step of 164, so
    // neighbours do not overlap.
    for (int i = 0; i < kColorModes; ++i) {
        // Fully clear: the image is there just to give the button an area to tap.
        Image* hit = ui::image(strip, "BtnColor" + std::to_string(i), nullptr, {kSwatch + 16.f, kSwatch + 16.f}, swatchPos(i),
                               Color{1.f, 1.f, 1.f, 0.f});
        auto* b = hit->node()->add<Button>();
        b->targetGraphic = hit;
        b->addListener([mode, i] { mode->onClick_btnColorMode(i); });
        mode->_btnColorModes.push_back(b);
        mode->_imgColorModeSelects.push_back(ui::image(hit->node(), "Mark", art::kTileFrame, {kSwatch + 16.f, kSwatch + 16.f}, {}, kLocked));
        mode->_imgColorModeSelects.back()->raycastTarget = false;
    }
    // The first two introduction steps lie over the two colours they pick.
    for (int k = 0; k < 2; ++k) {
        // k is the step and c the garden it picks: step 0 lies at x -574, step 1 at -82.
        const int c = kTutorialColors[k];
        Image* hit = ui::image(strip, "TutColor" + std::to_string(k), nullptr, {kSwatch + 16.f, kSwatch + 16.f}, swatchPos(c),
                               Color{1.f, 1.f, 1.f, 0.f});
        auto* b = hit->node()->add<Button>();
        b->targetGraphic = hit;
        b->addListener([mode, k] { mode->onClick_btnChoseMixed(k); });
        auto* step = hit->node()->add<cMixedModeTut>();
        step->_btnMySelf = b;
        step->_indexColor = c;
        step->_imgSelect = ui::image(hit->node(), "Mark", art::kTileFrame, {kSwatch + 16.f, kSwatch + 16.f}, {}, kLocked);
        step->_imgSelect->raycastTarget = false;
        step->_goArrow = arrow(hit->node(), {0.f, kSwatch * 0.5f + 60.f});
        mode->_cTutMixedModes[static_cast<size_t>(k)] = step;
    }
}

void buildExtraPanel(Node* root, cMode* mode) {
    Node* pnl = ui::stretch(root, "PnlExtra");
    Image* dim = ui::image(pnl, "Dim", nullptr, {0.f, 0.f}, {}, Color{0.08f, 0.05f, 0.12f, 0.55f});
    dim->node()->anchorMin = {0.f, 0.f};
    dim->node()->anchorMax = {1.f, 1.f};  // takes every tap outside the card
    Node* card = ui::panel(pnl, "Card", {1120.f, 500.f})->node();
    Image* ribbon = ui::image(card, "Ribbon", art::kPanel, {560.f, 100.f}, {0.f, 200.f}, Color::hex(0x7E57C2));
    ribbon->raycastTarget = false;
    ui::label(ribbon->node(), "Title", "Extra mode", 50.f, {520.f, 90.f}, {0.f, 4.f}, ui::kInkLight)->shadowColor = ui::kShadow;
    ui::image(card, "Lock", art::kIconLock, {110.f, 110.f}, {-430.f, 30.f})->raycastTarget = false;
    mode->_lbWatchAds = ui::label(card, "LbWatchAds", "", 36.f, {760.f, 170.f}, {60.f, 40.f});
    mode->_lbWatchAds->bold = false;
    mode->_btnWatchAds = ui::button(card, "BtnWatchAds", ui::ButtonKind::Orange, {330.f, 100.f}, {-190.f, -160.f},
                                    [mode] { mode->onClick_btnWatchAds(); }, art::kIconVideo, "Watch");
    ui::button(card, "BtnClose", ui::ButtonKind::Green, {330.f, 100.f}, {190.f, -160.f}, [mode] { mode->onClick_btnClose(); },
               nullptr, "Close");
    ui::button(card, "BtnCross", ui::ButtonKind::Round, {90.f, 90.f}, {520.f, 210.f}, [mode] { mode->onClick_btnClose(); },
               art::kIconCross);
    mode->_pnlExtra = pnl;
}

}  // namespace

// Upright: the title, the main card, the two side cards in a row under it, and the colour gardens
// in two rows of four at the bottom.
void layOutMenuUpright(Scene& scene, Node* root) {
    ui::UprightLayout& up = ui::UprightLayout::of(scene);
    up.designHeight = 1818.f;
    const Vec2 centre{0.5f, 0.5f};
    up.place(root->find("Title"), centre, {0.f, 790.f}, 0.85f);
    up.place(root->find("Tagline"), centre, {0.f, 680.f}, 0.9f);
    up.place(root->find("Modes/Main"), centre, {0.f, 370.f});
    // At scale 0.96 a card is 403 wide, so centres 416 apart leave a gap of 13.
    up.place(root->find("Modes/BtnModeExtra"), centre, {-208.f, -180.f}, 0.96f);
    up.place(root->find("Modes/BtnModeBreakIce"), centre, {208.f, -180.f}, 0.96f);
    Node* strip = root->find("ColorGardens");
    // Without the strip the rest is skipped, fitCards and the tap answer included.
    if (!strip) return;
    const Vec2 lying = strip->sizeDelta;
    const Vec2 standing{kSwatchStep * 4.f + 60.f, 400.f};
    // place is given a position and a scale but no size, so the strip's size is swapped here: 716
    // by 400 upright, and the captured landscape size when the screen turns back.
    up.custom([strip, lying, standing](Vec2, const ui::BoardTurn&, bool upright) { strip->sizeDelta = upright ? standing : lying; });
    const float stripY = -700.f;
    up.place(strip, centre, {0.f, stripY});
    // Positions count from the screen centre even for children of the strip, hence the added
    // stripY.
    up.place(strip->find("Ribbon"), centre, {0.f, stripY + 200.f});
    // Two rows of four, in the order of the strip.
    auto swatchAt = [stripY](int i) {
        // Garden 0 comes to (-246, -625) and garden 5, second in the lower row, to (-82, -800).
        return Vec2{kSwatchStep * (static_cast<float>(i % 4) - 1.5f), stripY + (i < 4 ? 75.f : -100.f)};
    };
    for (int i = 0; i < kColorModes; ++i) {
        // Swatch, pick button and introduction step go to the same point, or taps would land on
        // the wrong garden.
        up.place(strip->find("Swatch" + std::to_string(i)), centre, swatchAt(i));
        up.place(strip->find("BtnColor" + std::to_string(i)), centre, swatchAt(i));
    }
    for (int k = 0; k < 2; ++k) up.place(strip->find("TutColor" + std::to_string(k)), centre, swatchAt(kTutorialColors[k]));
    ui::fitCards(up, root);
    ui::tapAnswerUpright(up, root, false);
}

void buildMenuScene(Scene& scene) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    // The record comes first: the menu reads it when it starts.
    root->createChild("Data")->add<cData>();

    // Made first so that it lies behind the rest; size 0 with anchors 0 to 1 fills the canvas.
    Image* bg = ui::image(root, "Background", art::kBackgroundMenu, {0, 0});
    bg->node()->anchorMin = {0, 0};
    bg->node()->anchorMax = {1, 1};
    bg->raycastTarget = false;
    buildTitle(root);

    // Made before the cards, as the builders that follow store their nodes in it.
    auto* mode = root->createChild("Mode")->add<cMode>();
    Node* modes = ui::box(root, "Modes", {1920.f, kMainCardSize.y});
    buildMainSlot(modes, mode);
    buildSideCards(modes, mode);
    buildColorStrip(root, mode);
    buildExtraPanel(root, mode);

    auto* adverts = root->createChild("Adverts")->add<cAdverts>();
    adverts->_grantReward = [mode] { mode->_isGetReward = true; };
    adverts->_onRewardNotReady = [mode] { mode->onRewardNotReady(); };
    mode->_cTapAnswer = ui::tapAnswer(root);
    mode->_showRewardAd = [adverts] { adverts->showRewardAd(); };
    // Last, since it looks up the title, cards and strip by name in the finished tree.
    layOutMenuUpright(scene, root);
}

}  // namespace posy

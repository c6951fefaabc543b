/*
 * Puts together the parts of ice and hammer from sprites, particles and short animation clips, and
 * returns each piece hidden, for the caller to show. The clips reach their targets by child name,
 * so the names in crackClip and swingClip have to match the nodes made in iceBreak and hammer.
 * Images go through still, which stops them from taking taps; the ice block and the glow carry box
 * colliders for touching each other instead.
 */
#include "scenes/IcePieces.h"

#include "art/SpriteNames.h"
#include "common/GlowSweep.h"
#include "common/cHammerChosenSignal.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Material.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"

namespace posy::ui {

namespace {

constexpr Color kIceTint{0.86f, 0.95f, 1.f, 0.6f};
constexpr Color kGlowColor{0.78f, 0.96f, 1.f, 0.95f};

// Hands the same image back, so a call can wrap the making of one.
Image* still(Image* img) {
    img->raycastTarget = false;
    return img;
}

Image* fill(Node* parent, const std::string& name, const char* sprite, Color c) {
    Node* n = parent->createFilledChild(name);
    return still(n->add<Image>(sprite ? Content::get().sprite(sprite) : nullptr, c));
}

AnimationClip crackClip() {
    AnimationClip clip;
    clip.name = "crack";
    clip.length = 0.8f;
    using P = AnimatedProperty;
    // The block dips to 0.96 as the cracks flash, then swells to 1.18 and is gone at 0.5 s; the
    // cracks outlast it by 0.05 s.
    clip.tracks.push_back({"Block", P::Alpha, {{0.f, 0.85f}, {0.14f, 0.9f}, {0.5f, 0.f}}});
    clip.tracks.push_back({"Block", P::ScaleX, {{0.f, 1.f}, {0.14f, 0.96f}, {0.5f, 1.18f}}});
    clip.tracks.push_back({"Block", P::ScaleY, {{0.f, 1.f}, {0.14f, 0.96f}, {0.5f, 1.18f}}});
    clip.tracks.push_back({"Cracks", P::Alpha, {{0.f, 0.f}, {0.06f, 1.f}, {0.3f, 1.f}, {0.55f, 0.f}}});
    clip.tracks.push_back({"Cracks", P::ScaleX, {{0.f, 0.4f}, {0.1f, 1.f}, {0.55f, 1.15f}}});
    clip.tracks.push_back({"Cracks", P::ScaleY, {{0.f, 0.4f}, {0.1f, 1.f}, {0.55f, 1.15f}}});
    return clip;
}

AnimationClip swingClip() {
    AnimationClip clip;
    clip.name = "swing";
    clip.length = 1.f;
    using P = AnimatedProperty;
    // Lifted back, held, brought down on the tile, a small bounce.
    clip.tracks.push_back({"Swing", P::Rotation, {{0.f, 0.f}, {0.35f, -48.f}, {0.5f, -52.f}, {0.62f, 12.f}, {0.72f, 4.f}, {1.f, 4.f}}});
    // The flash appears at 0.62 s, the moment the swing reaches its furthest angle of 12.
    clip.tracks.push_back({"Blow", P::Active, {{0.f, 0.f}, {0.62f, 1.f}, {0.95f, 0.f}}});
    clip.tracks.push_back({"Blow", P::Alpha, {{0.62f, 1.f}, {0.95f, 0.f}}});
    clip.tracks.push_back({"Blow", P::ScaleX, {{0.62f, 0.5f}, {0.8f, 1.3f}}});
    clip.tracks.push_back({"Blow", P::ScaleY, {{0.62f, 0.5f}, {0.8f, 1.3f}}});
    return clip;
}

}  // namespace

Node* iceBlock(Node* parent, const std::string& name, Vec2 size) {
    Image* ice = still(image(parent, name, art::kTileIce, size, {}, kIceTint));
    Node* n = ice->node();
    n->tag = GlowSweep::kIceTag;
    // A soft white bloom at the top edge, as frost sitting on the block.
    Image* rim = still(image(n, "Frost", art::kParticle, {size.x * 0.9f, size.y * 0.42f}, {0.f, size.y * 0.3f}, Color{1.f, 1.f, 1.f, 0.45f}));
    rim->node()->anchorMin = {0.5f, 0.5f};
    n->add<BoxCollider>()->size = size;
    n->add<AudioSource>(Content::get().sound(art::SoundId::IceFreeze));
    n->setActive(false);
    return n;
}

IceBreak iceBreak(Node* parent, const std::string& name) {
    IceBreak b;
    b.root = parent->createFilledChild(name);
    fill(b.root, "Block", art::kTileIce, kIceTint);
    // Made after the block, so the cracks draw over it.
    fill(b.root, "Cracks", art::kIceCrack, Color::white());
    auto* shards = b.root->createChild("Shards")->add<ParticleSystem>();
    shards->sprite = Content::get().sprite(art::kIceShard);
    shards->loop = false;
    shards->duration = 0.2f;
    shards->emissionRate = 0.f;
    // One burst of 12 at 0.02 s is the system's whole output, as its rate is 0 and it does not
    // loop.
    shards->bursts = {{0.02f, 12}};
    shards->startLifetime = {0.55f, 0.8f};
    shards->startSpeed = {180.f, 360.f};
    shards->startSize = {14.f, 26.f};
    shards->startRotation = {0.f, 360.f};
    shards->startSpin = {-540.f, 540.f};
    shards->gravity = {0.f, -900.f};
    shards->shape.kind = ParticleShape::Kind::Circle;
    shards->shape.radius = 30.f;
    shards->fadeOut = true;
    shards->endSizeFactor = 0.6f;
    shards->playOnAwake = true;
    auto* anim = b.root->add<Animation>();
    anim->addClip(crackClip());
    anim->playOnAwake = true;
    b.sound = b.root->add<AudioSource>(Content::get().sound(art::SoundId::IceBreak));
    // Hidden last, once clip, shards and sound are in place; showing the root is then what sets
    // the break off.
    b.root->setActive(false);
    return b;
}

Glow glowLight(Node* home, GlowSweep* sweep) {
    Glow g;
    Image* light = still(image(home, "Glow", art::kGlow, {120.f, 120.f}, {}, kGlowColor));
    g.light = light->node();
    // The streak trails behind the light, which runs towards the line's negative end.
    Image* wing = still(image(g.light, "Wing", art::kGlow, {230.f, 54.f}, {95.f, 0.f}, Color{0.7f, 0.93f, 1.f, 0.7f}));
    // At 95 to the right and 230 wide, the wing spans -20 to 210 from the light's centre, so it
    // overlaps the light slightly.
    g.wing = wing->node();
    g.wing->pivot = {0.5f, 0.5f};
    Image* core = still(image(g.light, "Core", art::kSpark, {70.f, 70.f}, {}, Color::white()));
    (void)core;
    g.light->add<BoxCollider>();
    g.light->add<GlowTrigger>()->_sweep = sweep;
    g.light->setActive(false);
    return g;
}

Node* hammer(Node* parent) {
    Node* root = box(parent, "Hammer", {10.f, 10.f});
    // The hand holds the handle below and to the right of the tile; the head comes down on its centre.
    Node* swing = box(root, "Swing", {10.f, 10.f}, {78.f, -70.f});
    // The clip turns Swing, whose centre is the hand, so the head travels on an arc. At angle 0
    // the head's centre is at 78 - 52 = 26 and -70 + 58 = -12 from the tile's.
    Image* head = still(image(swing, "Head", art::kIconHammer, {170.f, 170.f}, {-52.f, 58.f}));
    (void)head;
    Image* blow = still(image(root, "Blow", art::kBurstStar, {150.f, 150.f}, {}, Color{1.f, 1.f, 1.f, 0.f}));
    blow->node()->setActive(false);
    auto* anim = root->add<Animation>();
    anim->addClip(swingClip());
    root->setActive(false);
    return root;
}

cHammerChosenSignal* hammerSignal(Node* parent, Vec2 size, Vec2 pos, const std::string& text) {
    Node* root = box(parent, "HammerSignal", size, pos);
    // The frame sticks out 18 on each side; the note starts 23 above the area, which leaves 5
    // between them.
    Image* frame = still(image(root, "Frame", art::kTileFrame, size + Vec2{36.f, 36.f}, {}, Color::hex(0x7FD8FF)));
    auto* mat = root->add<Material>();
    frame->material = mat;
    Image* note = still(panel(root, "Note", {620.f, 70.f}, {0.f, size.y * 0.5f + 58.f}));
    label(note->node(), "Text", text, 30.f, {600.f, 64.f}, {0.f, 2.f});
    auto* signal = root->add<cHammerChosenSignal>();
    signal->_imgMain = frame;
    // The two colours differ in alpha alone, 0.15 against 1, so a blend between them fades the
    // frame without changing its tint.
    signal->_c1 = Color{1.f, 1.f, 1.f, 0.15f};
    signal->_c2 = Color::white();
    root->setActive(false);
    return signal;
}

}  // namespace posy::ui

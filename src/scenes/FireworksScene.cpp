/*
 * Builds a fireworks show on a canvas of its own and a small scene that starts it at once.
 * buildEmitter gives a launcher its one-spark rocket, a trail and four explosion systems, and
 * hands them to a cFwItem. buildFireworkShow lines up seven of these, stores them in launch order
 * in the cFw director and adds sky, garden and buttons. layOutShowUpright then finds those nodes
 * by path and name prefix, so it has to run after the show is built.
 */
#include "scenes/FireworksScene.h"

#include <string>
#include <utility>

#include "art/SpriteNames.h"
#include "art/Synth.h"
#include "effects/cFw.h"
#include "effects/cFwItem.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "player/cSound.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/Upright.h"

namespace posy {

namespace {

constexpr int kEmitters = 7;
constexpr float kEmitterSpan = 1500.f;     // from the first emitter to the last
constexpr float kGround = -540.f;          // the bottom of the canvas
// Above the 0 that buildFireworksScene gives its own canvas, so the show covers it.
constexpr int kCanvasOrder = 10;

// Inner and outer colour of a burst.
const std::pair<Color, Color> kBurstColors[] = {
    {Color::hex(0xFFF1C1), Color::hex(0xFF3B3B)},  // red
    {Color::hex(0xFFFDE7), Color::hex(0xFFC93C)},  // gold
    {Color::hex(0xE8FFEC), Color::hex(0x3DDC84)},  // green
    {Color::hex(0xE3F6FF), Color::hex(0x38B6FF)},  // blue
    {Color::hex(0xF6EDFF), Color::hex(0xA66CFF)},  // violet
    {Color::hex(0xFFE6F5), Color::hex(0xFF4FB8)},  // pink
    {Color::hex(0xFFF3E0), Color::hex(0xFF8A1C)},  // orange
    {Color::hex(0xE0FFFB), Color::hex(0x2EE6D6)},  // cyan
};

ParticleSystem* addSystem(Node* n, const char* sprite) {
    auto* ps = n->add<ParticleSystem>();
    ps->sprite = Content::get().sprite(sprite);
    return ps;
}

// A system that only emits when told to, its particles left where they were born.
ParticleSystem* burstSystem(Node* emitter, const std::string& name, const char* sprite) {
    auto* ps = addSystem(emitter->createChild(name), sprite);
    ps->worldSpace = true;
    // With no play on awake, no loop and a zero rate, the system stays empty until code asks it
    // for particles.
    ps->playOnAwake = false;
    ps->loop = false;
    ps->emissionRate = 0.f;
    ps->fadeOut = true;
    ps->maxParticles = 400;
    return ps;
}

cFwItem* buildEmitter(Node* canvas, int index, Vec2 pos) {
    Node* n = canvas->createChild("Fw" + std::to_string(index));
    n->anchoredPosition = pos;

    // The rocket: one spark a play, rising and slowing down; its death is the explosion.
    ParticleSystem* rocket = addSystem(n, art::kSpark);
    rocket->duration = 0.1f;
    rocket->loop = false;
    rocket->emissionRate = 0.f;
    rocket->bursts = {{0.f, 1}};
    rocket->maxParticles = 1;
    rocket->shape.kind = ParticleShape::Kind::Cone;
    rocket->shape.angle = 7.f;
    // Taken as units and units per second squared, a straight shot at 780 for 0.95 s climbs 741 -
    // 235 = 506, and one at 980 for 1.35 s climbs 1323 - 474 = 849. From the ground at -540 it
    // ends at about -34 to 309, still rising, as 780 / 520 gives 1.5 s to the top.
    rocket->startSpeed = {780.f, 980.f};
    rocket->startLifetime = {0.95f, 1.35f};
    rocket->startSize = 26.f;
    rocket->startSpin = {-180.f, 180.f};
    rocket->gravity = {0.f, -520.f};
    rocket->startColor = Color::hex(0xFFF4D6);

    auto* item = n->add<cFwItem>();
    item->m_ps = rocket;
    item->m_colors.assign(std::begin(kBurstColors), std::end(kBurstColors));

    // Sparks falling behind the rocket.
    ParticleSystem* trail = addSystem(n->createChild("Trail"), art::kParticle);
    // World space leaves the sparks where they were shed; in local space they would move along
    // with the trail's node.
    trail->worldSpace = true;
    trail->playOnAwake = false;
    trail->emissionRate = 70.f;
    trail->startLifetime = {0.3f, 0.55f};
    trail->startSpeed = {10.f, 45.f};
    trail->startSize = {9.f, 15.f};
    trail->endSizeFactor = 0.2f;
    trail->fadeOut = true;
    trail->gravity = {0.f, -120.f};
    trail->startColor = Color::hex(0xFFD98A);
    trail->maxParticles = 80;
    item->m_ps_trail = trail;

    // The explosion: a glow, a ring of stars, a filled core and slow glitter.
    ParticleSystem* flash = burstSystem(n, "Flash", art::kGlow);
    flash->startLifetime = 0.35f;
    flash->startSpeed = 0.f;
    flash->startSize = {340.f, 420.f};
    flash->endSizeFactor = 1.5f;
    item->m_bursts.push_back({flash, 1, true, 0.6f});

    ParticleSystem* ring = burstSystem(n, "Ring", art::kParticle);
    ring->startLifetime = {1.3f, 1.9f};
    // The narrow speed range keeps these particles at nearly one distance, which reads as a ring;
    // the core's wide 40 to 260 fills the inside.
    ring->startSpeed = {330.f, 410.f};
    ring->startSize = {22.f, 32.f};
    ring->endSizeFactor = 0.3f;
    ring->gravity = {0.f, -170.f};
    item->m_bursts.push_back({ring, 170, true, 0.35f});

    ParticleSystem* core = burstSystem(n, "Core", art::kParticle);
    core->startLifetime = {1.0f, 1.6f};
    core->startSpeed = {40.f, 260.f};
    core->startSize = {16.f, 26.f};
    core->endSizeFactor = 0.3f;
    core->gravity = {0.f, -170.f};
    item->m_bursts.push_back({core, 70, true, 1.f});

    ParticleSystem* glitter = burstSystem(n, "Glitter", art::kSpark);
    glitter->startLifetime = {1.8f, 2.6f};
    glitter->startSpeed = {60.f, 300.f};
    glitter->startSize = {16.f, 28.f};
    glitter->startSpin = {-240.f, 240.f};
    glitter->endSizeFactor = 0.4f;
    glitter->gravity = {0.f, -110.f};
    glitter->startColor = Color::hex(0xFFF6D0);
    item->m_bursts.push_back({glitter, 36, false, 0.f});

    item->m_au_explose = n->add<AudioSource>(Content::get().sound(art::SoundId::FireworkBang));
    item->m_au_trail = n->createChild("Trail sound")->add<AudioSource>();
    return item;
}

// The flower garden along the bottom, drawn as dark silhouettes against the sky.
void buildGarden(Node* canvas) {
    const auto flowers = Content::get().set(art::kFlowerSets[0].prefix);
    constexpr int kCount = 17;
    for (int i = 0; i < kCount; ++i) {
        // i * 7 % 3 runs 0, 1, 2, so the sides repeat 150, 190, 230.
        const float side = 150.f + 40.f * static_cast<float>((i * 7) % 3);
        const float x = -960.f + 120.f * static_cast<float>(i);
        // An empty set gives a null sprite instead of a modulo by zero.
        const Sprite* s = flowers.empty() ? nullptr : flowers[static_cast<size_t>(i * 5) % flowers.size()];
        // The centre is lifted by 0.28 of the side, less than half, so the foot of each flower
        // dips below the canvas: at side 150 it sits 42 up and 33 hang under.
        Image* img = ui::image(canvas, "Garden" + std::to_string(i), nullptr, {side, side},
                               {x, kGround + side * 0.28f}, Color{0.03f, 0.035f, 0.09f, 0.92f});
        img->sprite = s;
        img->raycastTarget = false;
    }
}

}  // namespace

cFw* buildFireworkShow(Scene& scene, Node* gameplayCanvas) {
    Node* root = scene.createRoot("FireworkShow");
    root->add<Canvas>(kCanvasOrder);
    auto* fw = root->createChild("Director")->add<cFw>();
    fw->_canvasGameplay = gameplayCanvas;

    Node* canvas = ui::stretch(root, "FireworkCanvas");
    fw->_canvasFirework = canvas;
    // Size 0 with anchors from 0 to 1 fills the parent; the haze below does the same.
    Image* sky = ui::image(ui::stretch(canvas, "Sky"), "Night", nullptr, {0.f, 0.f}, {}, Color::hex(0x0B1030));
    sky->node()->anchorMin = {0.f, 0.f};
    sky->node()->anchorMax = {1.f, 1.f};
    sky->node()->add<Button>()->addListener([fw] { fw->onClick_sky(); });
    // The menu's soft light, faint on the night sky.
    Image* haze = ui::image(sky->node(), "Haze", art::kBackgroundMenu, {0.f, 0.f}, {}, Color{0.35f, 0.4f, 0.8f, 0.22f});
    haze->node()->anchorMin = {0.f, 0.f};
    haze->node()->anchorMax = {1.f, 1.f};
    haze->raycastTarget = false;

    for (int i = 0; i < kEmitters; ++i) {
        // Seven emitters stand 250 apart, from -750 to 750. The division needs at least two of
        // them.
        const float x = -kEmitterSpan * 0.5f + kEmitterSpan * static_cast<float>(i) / (kEmitters - 1);
        fw->m_lst_fw.push_back(buildEmitter(canvas, i, {x, kGround}));
    }
    // Launch from the middle outwards, alternating sides, so the sky fills evenly.
    const std::vector<cFwItem*> row = fw->m_lst_fw;
    // In x this order is 0, -500, 500, -750, 250, -250, 750. The indices are written out for seven
    // emitters, so a change of kEmitters needs a new list; fewer would read past the end of row.
    fw->m_lst_fw = {row[3], row[1], row[5], row[0], row[4], row[2], row[6]};

    buildGarden(canvas);
    Label* title = ui::label(canvas, "Title", "Every classic flower is yours!", 64.f, {1400.f, 100.f}, {0.f, 440.f},
                             Color::hex(0xFFE08A));
    title->shadowColor = Color{0.f, 0.f, 0.f, 0.6f};

    Button* sound = ui::button(canvas, "BtnSound", ui::ButtonKind::Round, {110.f, 110.f}, {960.f - 90.f, 440.f},
                               [fw] { fw->onClick_btnSound(); }, art::kIconSoundOff);
    // The button itself wears the sound-off icon and this full-size face covers it, so showing or
    // hiding one image switches the look.
    Image* on = ui::image(sound->node(), "On", art::kRoundButtonNormal, {110.f, 110.f});
    on->raycastTarget = false;
    ui::image(on->node(), "Icon", art::kIconSoundOn, {68.f, 68.f}, {0.f, 3.f})->raycastTarget = false;
    fw->_imgSoundOn = on;
    fw->_goLeave = ui::button(canvas, "BtnLeave", ui::ButtonKind::Green, {330.f, 100.f}, {0.f, -440.f}, [fw] { fw->onClick_btnLeave(); },
                              art::kIconMenu, "Menu")
                       ->node();
    return fw;
}

void layOutShowUpright(Scene& scene) {
    ui::UprightLayout& up = ui::UprightLayout::of(scene);
    Node* canvas = scene.find("FireworkShow/FireworkCanvas");
    if (!canvas) return;
    // Across the upright canvas the row of the landscape one is squeezed: the same ground, closer.
    const float squeeze = (Engine::kPortraitWidth - 80.f) / Engine::kCanvasWidth;
    for (Node* n : canvas->children()) {
        // rfind with position 0 matches just at the start of the name, so the test means "begins
        // with"; a new child named that way is moved too.
        if (n->name.rfind("Fw", 0) == 0 || n->name.rfind("Garden", 0) == 0) {
            const Vec2 at = n->anchoredPosition;
            // Places count from the bottom middle here, so subtracting kGround turns -540 into 0.
            // The factor takes a point at the landscape canvas's edge to 40 units inside the
            // portrait one, as half of kPortraitWidth - 80 is kPortraitWidth / 2 - 40.
            up.place(n, {0.5f, 0.f}, {at.x * squeeze, at.y - kGround}, n->name[0] == 'G' ? 0.7f : 1.f);
        }
    }
    up.place(canvas->find("Title"), {0.5f, 1.f}, {0.f, -230.f}, 0.58f);
    up.place(canvas->find("BtnSound"), {1.f, 1.f}, {-85.f, -85.f});
}

namespace {

// Starts the show as soon as the scene runs.
class PlayShowAtOnce : public Behaviour {
public:
    cFw* show = nullptr;
    // show is set right after the component is added, before the scene runs; without it this call
    // would go through a null pointer.
    void start() override { show->play_fw(); }
};

}  // namespace

void buildFireworksScene(Scene& scene) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    root->createChild("Sound")->add<cSound>();
    Node* gamePlay = ui::stretch(root, "GamePlay");
    cFw* fw = buildFireworkShow(scene, gamePlay);
    ui::button(gamePlay, "BtnTestFw", ui::ButtonKind::Green, {360.f, 110.f}, {0.f, 0.f}, [fw] { fw->play_fw(); },
               art::kIconStar, "Fireworks");
    root->createChild("Autostart")->add<PlayShowAtOnce>()->show = fw;
    ui::UprightLayout& up = ui::UprightLayout::of(scene);
    up.place(gamePlay->find("BtnTestFw"), {0.5f, 0.5f}, {});
    layOutShowUpright(scene);
}

}  // namespace posy

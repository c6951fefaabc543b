/*
 * Builds an explosion from three one-shot particle systems on child nodes, and readies a built one
 * for use. oneShot() sets what the systems share, buildEffectExplose() gives each its look and
 * leaves the root hidden, and setup() attaches, centres and colours it. No method here plays the
 * systems: showing the node does.
 */
#include "effects/cEffectExplose.h"

#include "platform/Node.h"
#include "platform/ParticleSystem.h"

namespace posy {

void cEffectExplose::setup(Node* parent, Color c) {
    Node* n = node();
    // Hidden before it changes parent, because the systems play whenever the node is shown.
    n->setActive(false);
    n->setParent(parent, false);
    n->localScale = {1.f, 1.f};
    // Local position zero: the explosion's pivot on the parent's.
    n->anchoredPosition -= n->localPosition();
    for (ParticleSystem* ps : {_hit, _spark, _shockwave})
        if (ps) ps->setStartColor(c);
}

namespace {

// A system that fires once, from the start, each time its node is shown.
ParticleSystem* oneShot(Node* parent, const char* name, const Sprite* sprite, int count, float duration) {
    Node* n = parent->createChild(name);
    n->sizeDelta = {0.f, 0.f};
    auto* ps = n->add<ParticleSystem>();
    ps->sprite = sprite;
    ps->loop = false;
    ps->duration = duration;
    // With no steady emission, the burst at time 0 is the only source of particles, and
    // maxParticles has room for just that burst.
    ps->emissionRate = 0.f;
    ps->bursts = {ParticleBurst{0.f, count}};
    ps->maxParticles = count;
    ps->playOnAwake = true;
    ps->fadeOut = true;
    return ps;
}

}  // namespace

cEffectExplose* buildEffectExplose(Node* parent, const ExploseSprites& sprites) {
    Node* root = parent->createChild("EffectExplose");
    root->sizeDelta = {0.f, 0.f};
    auto* eff = root->add<cEffectExplose>();

    // The flash first, so that the debris and the sparks are drawn over it.
    ParticleSystem* wave = oneShot(root, "Shockwave", sprites.shockwave, 1, 0.4f);
    wave->startLifetime = {0.28f};
    wave->startSpeed = {0.f};
    wave->startSize = {50.f};
    // The ring grows from 50 to 50 * 2.4 = 120 over its 0.28 s.
    wave->endSizeFactor = 2.4f;
    eff->_shockwave = wave;

    ParticleSystem* hit = oneShot(root, "Hit", sprites.hit, 12, 0.6f);
    hit->startLifetime = {0.25f, 0.5f};
    hit->startSpeed = {200.f, 500.f};
    hit->startSize = {14.f, 30.f};
    hit->endSizeFactor = 0.15f;
    hit->shape.kind = ParticleShape::Kind::Circle;
    hit->shape.radius = 10.f;
    eff->_hit = hit;

    ParticleSystem* spark = oneShot(root, "Spark", sprites.spark, 10, 1.f);
    spark->startLifetime = {0.5f, 0.9f};
    spark->startSpeed = {160.f, 440.f};
    spark->startSize = {30.f, 54.f};
    // A spark leaving straight up at 400 stops rising after 400 / 800 = 0.5 s and then falls.
    spark->gravity = {0.f, -800.f};
    spark->endSizeFactor = 0.4f;
    eff->_spark = spark;

    root->setActive(false);
    return eff;
}

}  // namespace posy

/*
 * Folds the drawable state of the scene into one 64-bit number. drawSignature() walks the engine's
 * placements in order and feeds each node's address, transform, size and component fields to a
 * Hasher, which mixes them in one word at a time. Order counts, so nodes that swap places change
 * the result. Addresses stand for identity, so values compare only within one run of the program.
 */
#include "platform/sdl/DrawSignature.h"

#include <cstring>
#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Material.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"

namespace posy::sdl {

namespace {

// A word at a time: the fingerprint is only ever compared with the one of the frame before.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void word(uint64_t w) {
        // Each word is mixed into the running state before the multiplication, which makes the
        // result depend on order; the shift then carries high bits down into the low ones.
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            // Copied, because the bytes of a string need not be aligned for a 64-bit read.
            std::memcpy(&w, b, 8);
            word(w);
        }
        // The number of bytes left over, 0 to 7, goes in the top byte. On a little-endian machine
        // the bytes fill the lower ones: 11 bytes make one full word and a tail of 3 bytes marked
        // with 3.
        uint64_t tail = static_cast<uint64_t>(n) << 56;
        std::memcpy(&tail, b, n);
        word(tail);
    }
    template <class T>
    void add(const T& v) {
        static_assert(sizeof(T) <= 8, "one word");
        // Zeroed so that the bytes a smaller type leaves unwritten are the same each time.
        uint64_t w = 0;
        std::memcpy(&w, &v, sizeof v);
        word(w);
    }
    void add(const std::string& s) {
        // The length goes first to mark where a string ends: "ab" then "c" differs from "a" then
        // "bc".
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(Color c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
};

}  // namespace

uint64_t drawSignature(const Engine& engine) {
    Hasher h;
    h.add(static_cast<const void*>(engine.scene()));
    h.add(static_cast<const void*>(engine.pressedButton()));
    for (const Engine::Placement& p : engine.placements()) {
        const Node* n = p.node;
        h.add(static_cast<const void*>(n));
        const Affine& m = p.world;
        h.add(m.a);
        h.add(m.b);
        h.add(m.c);
        h.add(m.d);
        h.add(m.tx);
        h.add(m.ty);
        h.add(p.rect.w);
        h.add(p.rect.h);
        for (const auto& c : n->components()) {
            // The fields below are hashed whatever this flag says, so a change to a disabled
            // component changes the signature too.
            h.add(c->enabled);
            if (auto* img = dynamic_cast<const Image*>(c.get())) {
                h.add(static_cast<const void*>(img->sprite));
                h.add(img->color);
                h.add(img->fillMethod);
                h.add(img->fillOrigin);
                h.add(img->fillClockwise);
                h.add(img->fillAmount);
                h.add(img->preserveAspect);
                if (img->material) h.add(img->material->tint());
            } else if (auto* lb = dynamic_cast<const Label*>(c.get())) {
                h.add(lb->text);
                h.add(lb->fontSize);
                h.add(lb->color);
                h.add(lb->shadowColor);
                h.add(lb->bold);
                h.add(lb->hAlign);
                h.add(lb->vAlign);
            } else if (auto* b = dynamic_cast<const Button*>(c.get())) {
                h.add(b->interactable);
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
                h.add(ps->particleCount());
                for (const Particle& p : ps->particles()) {
                    h.add(p.position.x);
                    h.add(p.position.y);
                    h.add(p.size);
                    h.add(p.color);
                }
            }
        }
    }
    return h.h;
}

}  // namespace posy::sdl

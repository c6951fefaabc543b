#pragma once
// Monkey play: a scene driven by seeded random input, as a careless player (or a cat on the
// keyboard) would drive it, to find what crashes or breaks the record.
//
// Each event is one of: a tap anywhere on the 1920 x 1080 canvas; a tap at the centre of a button
// that is shown (interactable or not, covered or not: what is on top takes it, as for a player); a
// drag, pressed at one point and let go at another; the release of a key (the letters, the digits
// and a few named keys, "A" among them, the developer's instant win); a wait of up to half a second.
// Each takes at least one step of 1/60 s. The same seed on the same scene gives the same events.
#include <cstdint>
#include <string>

#include "platform/Random.h"

namespace posy {
class Engine;
}

namespace posy::app {

class ScriptHost;

struct MonkeyStats {
    long long events = 0, taps = 0, buttonTaps = 0, drags = 0, keys = 0, waits = 0;
    long long steps = 0;
};

class Monkey {
public:
    Monkey(Engine& engine, ScriptHost& host, uint64_t seed) : engine_(engine), host_(host), random_(seed, 0x6d6f6e6b6579ull) {}
    // Plays that many events on whatever scene is loaded (and the scenes it leads to). False when the
    // host ended the run (the window was closed).
    bool play(long long events);
    const MonkeyStats& stats() const { return stats_; }

private:
    bool steps(int n);
    bool tap(float x, float y);

    Engine& engine_;
    ScriptHost& host_;
    Pcg32 random_;
    MonkeyStats stats_;
};

}  // namespace posy::app

#pragma once
// Writes a session played by hand as a script that replays it: taps, key releases and the waits
// between them, counted in whole steps of 1/60 s (the window runs fixed steps while recording, so
// the replay meets every input on the same frame).
//
// A press and release count as a tap when the engine would take them as one, on the same click
// target (or on nothing both times); the tap is written where the release was, on the step that
// dispatches the release. A press dragged off its button does nothing in the game and is not written.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Math.h"

namespace posy {
class Component;
}

namespace posy::app {

class Recorder {
public:
    using Writer = std::function<void(const std::string& line)>;
    explicit Recorder(Writer writer) : write_(std::move(writer)) {}

    // Comment lines that say how to replay the session.
    void begin(const std::string& scene, uint64_t seed, const std::string& prefsPath);
    // Input as it reaches the engine, to be dispatched on step number `step` (1 = the first step).
    // `target` is what the engine's hit test gives at that point at that moment.
    void pointerDown(const Component* target, unsigned long long step);
    void pointerUp(Vec2 pos, const Component* target, unsigned long long step);
    // The same on a screen of that size whose scene stands on that canvas: a change of the canvas
    // (the screen turned) is written first as "screen W H", and a tap on an upright canvas is an
    // "uptap". Sideways the canvas never changes, whatever the window's size.
    void pointerUp(Vec2 pos, const Component* target, unsigned long long step, int screenW, int screenH, Vec2 canvas);
    void key(const std::string& name, unsigned long long step);
    // The session ended after `stepsRun` steps: the last wait.
    void end(unsigned long long stepsRun);

    // "0.5", "2", "0.0167": seconds of n steps, exact enough to round back to n.
    static std::string seconds(unsigned long long steps);
    // "385.5", "810", "0.0001": a coordinate as plain decimals that read back as the same float.
    static std::string plainFloat(float v);

private:
    void reach(unsigned long long step);
    void wait(unsigned long long steps);

    Writer write_;
    unsigned long long at_ = 0;  // steps the replay has taken so far
    bool pressed_ = false;
    const Component* pressTarget_ = nullptr;
    Vec2 canvas_{1920.f, 1080.f};  // the canvas the replay stands on
};

}  // namespace posy::app

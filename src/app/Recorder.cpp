#include "app/Recorder.h"

#include <cstdio>
#include <cstdlib>

#include "app/Script.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace posy::app {

std::string Recorder::plainFloat(float v) {
    // The fewest decimals that read back as the very same float, never in exponent form.
    char buf[64];
    for (int decimals = 0; decimals <= 12; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

std::string Recorder::seconds(unsigned long long steps) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(steps) / 60.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void Recorder::begin(const std::string& scene, uint64_t seed, const std::string& prefsPath) {
    write_("# posy session recorded in steps of 1/60 s");
    write_("# replay: posy --scene " + printable(scene) + " --seed " + std::to_string(seed) + " --script <this file>");
    write_("# it started from the progress kept in " + printable(prefsPath, 300));
}

void Recorder::wait(unsigned long long steps) {
    // No wait line may be longer than a script allows: a long idle spell takes several.
    const auto most = static_cast<unsigned long long>(kLongestWait / kScriptStep + 0.5);
    for (; steps > most; steps -= most) write_("wait " + seconds(most));
    if (steps > 0) write_("wait " + seconds(steps));
}

void Recorder::reach(unsigned long long step) {
    // The next command takes one step of its own: the replay must stand just before it.
    if (step > at_ + 1) {
        wait(step - 1 - at_);
        at_ = step - 1;
    }
    ++at_;
}

void Recorder::pointerDown(const Component* target, unsigned long long /*step*/) {
    pressed_ = true;
    pressTarget_ = target;
}

void Recorder::pointerUp(Vec2 pos, const Component* target, unsigned long long step) {
    pointerUp(pos, target, step, 0, 0, canvas_);
}

void Recorder::pointerUp(Vec2 pos, const Component* target, unsigned long long step, int screenW, int screenH, Vec2 canvas) {
    if (!pressed_) return;
    pressed_ = false;
    if (target != pressTarget_) return;
    if (pos.x < 0.f || pos.y < 0.f || pos.x > canvas.x || pos.y > canvas.y) return;
    if (canvas.x != canvas_.x || canvas.y != canvas_.y) {
        // The screen command takes a step of its own, just before the tap's.
        if (step > at_ + 2) {
            wait(step - 2 - at_);
            at_ = step - 2;
        }
        write_("screen " + std::to_string(screenW) + " " + std::to_string(screenH));
        ++at_;
        canvas_ = canvas;
    }
    reach(step);
    const bool upright = canvas.x < canvas.y;
    write_((upright ? "uptap " : "tap ") + plainFloat(pos.x) + " " + plainFloat(pos.y));
}

void Recorder::key(const std::string& name, unsigned long long step) {
    reach(step);
    write_("key " + name);
}

void Recorder::end(unsigned long long stepsRun) {
    if (stepsRun > at_) wait(stepsRun - at_);
    at_ = stepsRun;
}

}  // namespace posy::app

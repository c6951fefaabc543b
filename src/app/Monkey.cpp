/*
 * Feeds random taps, drags, key releases and waits to the engine while the host advances time.
 * Each event goes through steps(), the one place that calls the host, and a false from there
 * travels up through play() and stops the run. The choices are drawn from one seeded generator, so
 * an added or removed draw shifts the events after it.
 */
#include "app/Monkey.h"

#include <vector>

#include "app/Script.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace posy::app {

namespace {

const char* const kKeys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                             "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                             "Space", "Return", "Escape", "Backspace", "Tab", "Left", "Right", "Up", "Down", "F1"};
constexpr uint32_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

}  // namespace

bool Monkey::steps(int n) {
    for (int i = 0; i < n; ++i) {
        // Counted before the host is asked, so a step the host refuses is in the total too.
        ++stats_.steps;
        if (!host_.step(kScriptStep)) return false;
    }
    return true;
}

bool Monkey::tap(float x, float y) {
    engine_.pointerDown({x, y});
    engine_.pointerUp({x, y});
    return steps(1);
}

bool Monkey::play(long long events) {
    auto anywhere = [this](float extent) { return random_.unit() * extent; };
    // On the canvas the scene stands on (upright on an upright screen).
    auto width = [this] { return engine_.canvasSize().x; };
    auto height = [this] { return engine_.canvasSize().y; };
    for (long long e = 0; e < events; ++e) {
        ++stats_.events;
        // A roll from 0 to 99 picks the kind: 45 in 100 are taps, 25 button taps, 5 drags, 12 keys
        // and 13 waits.
        const uint32_t kind = random_.bounded(100);
        bool going = true;
        if (kind < 45) {
            ++stats_.taps;
            going = tap(anywhere(width()), anywhere(height()));
        } else if (kind < 70) {
            // A shown button, chosen among all of them: the tiles of a board are buttons too.
            std::vector<Node*> buttons;
            // Gathered afresh for each such event, since the steps before may have changed what is
            // drawn.
            for (Node* n : engine_.drawOrder())
                if (n->get<Button>()) buttons.push_back(n);
            if (buttons.empty()) {
                ++stats_.taps;
                going = tap(anywhere(width()), anywhere(height()));
            } else {
                ++stats_.buttonTaps;
                Node* n = buttons[random_.bounded(static_cast<uint32_t>(buttons.size()))];
                const Vec2 c = n->localToWorld(n->rect().center());
                going = tap(c.x, c.y);
            }
        } else if (kind < 75) {
            ++stats_.drags;
            engine_.pointerDown({anywhere(width()), anywhere(height())});
            going = steps(1 + static_cast<int>(random_.bounded(10)));
            // Let go even when the host has ended the run, so the press is not left open; only the
            // last step is skipped then.
            engine_.pointerUp({anywhere(width()), anywhere(height())});
            going = going && steps(1);
        } else if (kind < 87) {
            ++stats_.keys;
            engine_.keyUp(kKeys[random_.bounded(kKeyCount)]);
            going = steps(1);
        } else {
            ++stats_.waits;
            going = steps(1 + static_cast<int>(random_.bounded(30)));
        }
        if (!going) return false;
    }
    return true;
}

}  // namespace posy::app

#pragma once
// A button: clicks are delivered on release over the same button, if it is interactable. The look of
// its states (normal, pressed, disabled) is drawn from the target image with these sprites and tints.
#include <functional>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace posy {

class Image;

class Button : public Component {
public:
    bool interactable = true;
    Image* targetGraphic = nullptr;
    const Sprite* pressedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.f};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.8f};

    void addListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
    void removeAllListeners() { onClick_.clear(); }
    int listenerCount() const { return static_cast<int>(onClick_.size()); }
    // Runs the click handlers (the engine calls this; tests may too).
    void click() {
        const auto copy = onClick_;
        for (const auto& fn : copy) fn();
    }

private:
    std::vector<std::function<void()>> onClick_;
};

}  // namespace posy

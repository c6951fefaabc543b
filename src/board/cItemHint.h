#pragma once
// Makes a tile's button image blink between two colours while a hint is shown.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Image;

class cItemHint : public Behaviour {
public:
    Image* _imgBtn = nullptr;
    bool _isPlay = false;
    float _duration = 0.5f;
    float _t = 0.f;
    Color _colorFrom;
    Color _colorTo;

    // lst_color holds at least two colours; the blink starts from the first.
    void setHintColor(const std::vector<Color>& lst_color);
    void stopHintColor();

    void update(float dt) override;
    double updateDueIn() const override { return _isPlay ? 0.0 : kNever; }
};

}  // namespace posy

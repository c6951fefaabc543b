#pragma once
// The shared animation of the vase and the cloud: a picture's fill and a number move from where they
// are to their new values.
//
// Each frame while playing, the progress _t grows by dt / _duration; the fill and the number are
// blended by _t clamped to [0, 1] (the number truncated toward zero). The effect ends on the first
// frame on which _t exceeds _duration itself, so with the usual 2 s the values arrive after 2 s and
// hold until the completion, about 4 s after the start. The completion runs before that frame's
// picture and number are written.
#include <functional>

#include "platform/Behaviour.h"

namespace posy {

class Image;

class cFillEffect : public Behaviour {
public:
    Image* _imgMain = nullptr;
    float _duration = 2.f;
    float _t = 0.f;
    bool _isPlay = false;
    float _startFillAmount = 0.f;
    float _endFillAmount = 0.f;
    int _startRemain = 0;
    int _endRemain = 0;
    std::function<void()> _cb;

    void update(float dt) override;
    double updateDueIn() const override { return _isPlay ? 0.0 : kNever; }

protected:
    // Plays from the picture's current fill to that fill + fillChange (not below 0) and from
    // startRemain to endRemain.
    void begin(int startRemain, int endRemain, float fillChange, std::function<void()> cb);
    virtual void onEnd() {}
    virtual void showValue(int value) = 0;
};

}  // namespace posy

#pragma once
// The answer to a tap that cannot do what it asks (a locked card, a video that is not loaded, too few
// coins): what was tapped gives a short shake and one short line on screen says why or what to do,
// for a moment. It changes nothing else; a second answer takes the place of the first.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Image;
class Label;
class Node;

class cTapAnswer : public Behaviour {
public:
    static constexpr float kShakeSeconds = 0.36f;
    static constexpr float kShakeWidth = 14.f;  // canvas pixels either side
    static constexpr float kShakeTurns = 4.f;   // swings in the shake
    static constexpr float kLineSeconds = 2.4f;
    static constexpr float kFadeSeconds = 0.3f;  // the line's fade at the end of its time
    // What any scene says when a video is asked for and none is loaded.
    static constexpr const char* kNoVideo = "No video is ready yet: try again in a little while";

    Node* _goLine = nullptr;    // the line's node, shown while it is
    Image* _imgLine = nullptr;  // its backing
    Label* _lbLine = nullptr;   // the line itself

    void awake() override;
    void update(float dt) override;
    // Every frame while something shakes or the line shows; nothing otherwise.
    double updateDueIn() const override { return _shaking || showing() ? 0.0 : kNever; }

    // Shakes tapped (may be null) and shows line, for kLineSeconds or the seconds given.
    void answer(Node* tapped, const std::string& line, float seconds = kLineSeconds);
    bool showing() const;
    const std::string& line() const;

private:
    void stopShake();
    void setAlpha(float a);
    Node* _shaking = nullptr;
    Vec2 _rest;
    float _shakeT = 0.f;
    float _lineT = 0.f;
    float _lineFor = kLineSeconds;
    float _lineAlpha = 1.f;  // the backing's own opacity
};

// Answers through the scene's piece when it has one.
inline void answerTap(cTapAnswer* answer, Node* tapped, const std::string& line, float seconds = cTapAnswer::kLineSeconds) {
    if (answer) answer->answer(tapped, line, seconds);
}

}  // namespace posy

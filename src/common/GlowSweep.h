#pragma once
// The light that runs along the line of a removed pair. It is given the whole pool of line pieces and
// a total time; each piece gets a share of the time by its width, so the light moves at one speed
// over the pool (a hidden piece left over from an earlier line takes its share too, unseen). On each
// piece it runs from the piece's start corner to its end corner, then jumps to the next piece; after
// the last one it goes home and hides. What it touches on the way is reported to the derived class.
//
// The sweep is driven by a behaviour that stays active (the light itself hides inside hidden pieces);
// the light's own node carries the trigger box and a GlowTrigger that passes its touches back.
#include <vector>

#include "platform/Behaviour.h"

namespace posy {

class BoxCollider;
class Node;

class GlowSweep : public Behaviour {
public:
    static constexpr const char* kIceTag = "ice";

    Node* _tfParent = nullptr;    // home of the light while idle
    Node* _tfWing = nullptr;      // a visual that turns with the light
    Node* _rectMySelf = nullptr;  // the light
    bool _isMove = false;
    float _t = 0.f;
    std::vector<Node*> _lines;
    std::vector<float> _durations;
    int _currentLineIndex = 0;
    float _xBegin = 0.f;
    float _xEnd = 0.f;

    // Starts a sweep over lines in duration seconds (from line 0 again when one runs).
    void play(const std::vector<Node*>& lines, float duration);
    void update(float dt) override;
    double updateDueIn() const override { return _isMove && _rectMySelf ? 0.0 : kNever; }
    // A box entered the light's box; one tagged "ice" is reported.
    void touch(BoxCollider& other);

protected:
    virtual void touchedIce(Node* ice) = 0;
    // Each frame: the wing takes the light's own turn.
    virtual void turnWing();

private:
    // Puts the light on a piece, at its start corner.
    void setPos(Node* line);
    void stop();
};

// On the light's node: passes every box the light touches to its sweep.
class GlowTrigger : public Behaviour {
public:
    GlowSweep* _sweep = nullptr;
    void onTriggerEnter(BoxCollider& other) override;
};

}  // namespace posy

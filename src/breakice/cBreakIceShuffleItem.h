#pragma once
// One flying picture of the reshuffle.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Image;
class Node;
class cBreakIceShuffle;
struct Sprite;

class cBreakIceShuffleItem : public Behaviour {
public:
    Image* _imgMain = nullptr;
    Node* _rectMySelf = nullptr;
    Image* _parentBegin = nullptr;  // the picture of the tile it leaves
    Image* _parentEnd = nullptr;    // the picture of the tile it reaches
    cBreakIceShuffle* _cBreakIceShuffle = nullptr;
    float _duration = 1.f;
    float _t = 0.f;
    bool _isShuffle = false;
    Vec2 _beginPos;

    // Shows img, waiting hidden on parentBegin; both tiles' pictures are hidden.
    void init(cBreakIceShuffle& owner, const Sprite* img, Image* parentBegin, Image* parentEnd);
    // Starts the flight from where it waits to the centre of parentEnd.
    void play();
    void update(float dt) override;
};

}  // namespace posy

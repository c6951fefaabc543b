#pragma once
// The reshuffle's animation. The controller has already dealt the pictures out again; for each moved
// picture one flying picture, taken from the pool, starts on the tile it leaves and flies (1 s) to the
// tile it reaches, whose pictures stay hidden meanwhile. A finished flight goes back into the pool
// (the shuffle's own node); after the last one the controller ends the reshuffle. A reshuffle that
// has nothing to fly ends at once.
#include <vector>

#include "platform/Behaviour.h"

namespace posy {

class Image;
class Node;
class cBreakIce;
class cBreakIceShuffleItem;
struct Sprite;

class cBreakIceShuffle : public Behaviour {
public:
    cBreakIce* _cBreakIce = nullptr;
    Node* _goParentShuffle = nullptr;  // the pool: idle flying pictures; this behaviour's own node
    std::vector<cBreakIceShuffleItem*> _shuffleActionItems;
    bool _isStopGame = false;          // the level has ended: every flight stops for good

    // Prepares one flight of img from parentBegin's tile to parentEnd's; with an empty pool that
    // picture does not fly.
    void init(const Sprite* img, Image* parentBegin, Image* parentEnd);
    void playShuffle();
    void doneShuffle(cBreakIceShuffleItem& item);
};

}  // namespace posy

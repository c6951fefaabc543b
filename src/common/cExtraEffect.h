#pragma once
// The base of the level-clear effects: the quest manager plays one of them when a level's quests are
// all fulfilled.
#include "platform/Behaviour.h"

namespace posy {

class cExtraEffect : public Behaviour {
public:
    virtual void play() {}
};

}  // namespace posy

#pragma once
// The base of the quest managers: the intro panel that presents a level's quests, the outro panel that
// closes a level whose quests are all fulfilled, and the level-clear effects, one of which ends it.
#include <vector>

#include "platform/Behaviour.h"

namespace posy {

class cExtraEffect;
class cPanelQuestIntro;
class cPanelQuestOutro;

class cQuests : public Behaviour {
public:
    cPanelQuestIntro* _cPanelQuestIntro = nullptr;
    cPanelQuestOutro* _cPanelQuestOutro = nullptr;
    std::vector<cExtraEffect*> _extracEffects;

    // Shows the intro panel and hides the outro panel. Both panels must have been created before the
    // manager, so that their own set-up has run when the manager hides the outro.
    void awake() override;
    // Plays one of the level-clear effects; the last one is drawn twice as often as each other one.
    // Returns false when there is none.
    virtual bool finishLevel();
};

// Where the quest panels wait: a panel of that height placed this high is above the top of the screen.
float aboveTheScreen(float panelHeight);

}  // namespace posy

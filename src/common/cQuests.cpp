/*
 * Sets the first visibility of the two quest panels and, at the end of a level, starts one
 * randomly chosen effect.
 */
#include "common/cQuests.h"

#include <algorithm>

#include "common/cExtraEffect.h"
#include "common/cPanelQuestIntro.h"
#include "common/cPanelQuestOutro.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Random.h"

namespace posy {

float aboveTheScreen(float panelHeight) { return panelHeight + static_cast<float>(Screen::height()); }

void cQuests::awake() {
    if (_cPanelQuestIntro) _cPanelQuestIntro->node()->setActive(true);
    if (_cPanelQuestOutro) _cPanelQuestOutro->node()->setActive(false);
}

bool cQuests::finishLevel() {
    const int n = static_cast<int>(_extracEffects.size());
    if (n == 0) return false;
    // The draw is from 0 to n, and n is clamped to the last index: with 3 effects the draws 0, 1,
    // 2, 3 give 0, 1, 2, 2.
    const int i = std::min(Random::range(0, n + 1), n - 1);
    _extracEffects[static_cast<size_t>(i)]->play();
    return true;
}

}  // namespace posy

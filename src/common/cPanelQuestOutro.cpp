/*
 * Slides a panel from above the screen to anchored position zero with a tween, waits, then calls
 * finishLevel() and hides; awake() has to place the panel before play(), which takes the current
 * position as its start.
 */
#include "common/cPanelQuestOutro.h"

#include "common/cQuests.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace posy {

void cPanelQuestOutro::awake() {
    if (!_rectPnlQuestOutro) _rectPnlQuestOutro = node();
    // A panel 400 high on a screen 1920 high waits at y = 2320.
    _rectPnlQuestOutro->anchoredPosition.y = aboveTheScreen(_rectPnlQuestOutro->size().y);
    node()->setActive(false);
}

void cPanelQuestOutro::play() {
    if (!_rectPnlQuestOutro) _rectPnlQuestOutro = node();
    _isMove = true;
    _start = _rectPnlQuestOutro->anchoredPosition;
    _difference = Vec2{} - _start;
    node()->setActive(true);
    Tween::value(_rectPnlQuestOutro, _start, Vec2{}, _duration)
        .setName("playOutro")
        .setOnUpdate([this](Vec2 v) { _rectPnlQuestOutro->anchoredPosition = v; })
        .setOnComplete([this] {
            _isMove = false;
            invoke("moveDone", kWaitBeforeFinish, [this] { moveDone(); });
        });
}

void cPanelQuestOutro::moveDone() {
    if (_cQuests) _cQuests->finishLevel();
    node()->setActive(false);
}

}  // namespace posy

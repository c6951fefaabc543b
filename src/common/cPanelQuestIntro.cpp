/*
 * Presents the quests as a chain of timed steps. awake parks the panel above the screen and hides
 * its pictures, setupQuestImage shows the ones a level needs, play slides the panel in, and
 * moveToTarget sends the pictures off before off hides the panel. setupQuestImage has to come
 * after awake, which would otherwise hide the pictures again and clear their targets.
 */
#include "common/cPanelQuestIntro.h"

#include "common/cPanelQuestIntroItem.h"
#include "common/cQuests.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace posy {

void cPanelQuestIntro::awake() {
    if (!_rectPnlQuestIntro) _rectPnlQuestIntro = node();
    _rectPnlQuestIntro->anchoredPosition.y = aboveTheScreen(_rectPnlQuestIntro->size().y);
    if (_imgQuests.empty()) return;
    for (Image* img : _imgQuests) img->node()->setActive(false);
    _imgQuestsTarget.assign(_imgQuests.size(), nullptr);
}

void cPanelQuestIntro::setupQuestImage(int index, const Sprite* sp, Image* target) {
    if (index < 0 || index >= static_cast<int>(_imgQuests.size())) return;
    // Brings the target list to the length of the picture list, so the index checked above is
    // valid for both.
    if (_imgQuestsTarget.size() < _imgQuests.size()) _imgQuestsTarget.resize(_imgQuests.size(), nullptr);
    Image* img = _imgQuests[static_cast<size_t>(index)];
    img->setSprite(sp);
    img->setNativeSize();
    img->node()->setActive(true);
    _imgQuestsTarget[static_cast<size_t>(index)] = target;
}

void cPanelQuestIntro::play() {
    if (!_rectPnlQuestIntro) _rectPnlQuestIntro = node();
    _isMove = true;
    // The slide starts from wherever the panel stands now and ends at {0, 0}.
    _start = _rectPnlQuestIntro->anchoredPosition;
    _difference = Vec2{} - _start;
    Tween::value(_rectPnlQuestIntro, _start, Vec2{}, _duration)
        .setName("playIntro")
        .setOnUpdate([this](Vec2 v) { _rectPnlQuestIntro->anchoredPosition = v; })
        .setOnComplete([this] {
            _isMove = false;
            invoke("moveToTarget", kWaitBeforeFlight, [this] { moveToTarget(); });
        });
}

void cPanelQuestIntro::moveToTarget() {
    for (size_t i = 0; i < _imgQuests.size(); ++i) {
        Image* img = _imgQuests[i];
        Image* target = i < _imgQuestsTarget.size() ? _imgQuestsTarget[i] : nullptr;
        // A picture that was never set up, or has no target, stays in the panel and disappears
        // with it.
        if (!img->node()->activeSelf() || !target) continue;
        Node* n = img->node();
        // The picture must leave the panel before off runs, or it would be hidden along with it in
        // mid-flight.
        n->setParent(target->node(), true);
        n->localScale = {1.f, 1.f};
        if (auto* item = n->get<cPanelQuestIntroItem>()) item->play(_parentQuestIntroItem, target);
    }
    invoke("off", Time::deltaTime(), [this] { off(); });
}

void cPanelQuestIntro::off() { node()->setActive(false); }

}  // namespace posy

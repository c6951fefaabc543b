/*
 * Drains the timer picture over _timeBlock seconds, then refills the counter before hiding the
 * node, so the next showing starts full.
 */
#include "common/cAdsBlock.h"

#include "platform/Image.h"
#include "platform/Node.h"

namespace posy {

void cAdsBlock::awake() { _counter = _timeBlock; }

void cAdsBlock::update(float dt) {
    _counter -= dt;
    if (_imgTimer) _imgTimer->fillAmount = _counter / _timeBlock;
    if (_counter <= 0.f) {
        _counter = _timeBlock;
        node()->setActive(false);
    }
}

}  // namespace posy

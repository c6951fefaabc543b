/*
 * Keeps the flights of one reshuffle. init queues them, playShuffle starts the whole queue, and
 * each finished item reports to doneShuffle, which calls re_order_finishAnim once the queue is
 * empty.
 */
#include "breakice/cBreakIceShuffle.h"

#include <algorithm>

#include "breakice/cBreakIce.h"
#include "breakice/cBreakIceShuffleItem.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace posy {

void cBreakIceShuffle::init(const Sprite* img, Image* parentBegin, Image* parentEnd) {
    if (!_goParentShuffle || _goParentShuffle->childCount() == 0 || !parentBegin || !parentEnd) return;
    auto* item = _goParentShuffle->child(0)->get<cBreakIceShuffleItem>();
    if (!item) return;
    // The item's init moves it onto a tile, so child(0) is a different item at the next call.
    item->init(*this, img, parentBegin, parentEnd);
    _shuffleActionItems.push_back(item);
}

void cBreakIceShuffle::playShuffle() {
    if (_isStopGame) return;
    Log::line(str("_shuffleActionItems = ", _shuffleActionItems.size()));
    if (_shuffleActionItems.empty()) {
        // Nothing flies: the reshuffle is over now.
        if (_cBreakIce) _cBreakIce->re_order_finishAnim();
        return;
    }
    // The loop walks a copy, since doneShuffle erases from the member list.
    const std::vector<cBreakIceShuffleItem*> items = _shuffleActionItems;
    for (cBreakIceShuffleItem* item : items) item->play();
}

void cBreakIceShuffle::doneShuffle(cBreakIceShuffleItem& item) {
    Node* n = item.node();
    n->setParent(node(), false);
    n->anchoredPosition = {};
    n->localScale = {1.f, 1.f};
    n->setActive(false);
    auto it = std::find(_shuffleActionItems.begin(), _shuffleActionItems.end(), &item);
    if (it != _shuffleActionItems.end()) _shuffleActionItems.erase(it);
    // The list is already empty here, so a repeated deal started by this call can queue new
    // flights.
    if (_shuffleActionItems.empty() && _cBreakIce) _cBreakIce->re_order_finishAnim();
}

}  // namespace posy

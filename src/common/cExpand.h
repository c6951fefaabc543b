#pragma once
// The base of the extra and break-ice controllers: the mode base plus the pool of explosions
// that the level clear draws on, made once when the controller is created, and the two slots the
// clear calls back: how the explosions go on once the tiles have shrunk, and the won level.
#include <functional>
#include <vector>

#include "common/cBoardMode.h"

namespace posy {

class Node;
class cEffectExplose;
class cExtraEffect1;

class cExpand : public cBoardMode {
public:
    // More explosions than the tiles of any board.
    static constexpr int kEffectPoolSize = 144;

    Node* _tfEffPool = nullptr;                               // where the pooled explosions wait
    std::function<cEffectExplose*(Node* parent)> _prefabHit;  // makes one explosion under parent
    int _isTutorial = 0;                                      // set by the derived controller
    std::vector<cEffectExplose*> _lstEffs;                    // the pool

    // The creation handler: builds the pool. A derived controller runs it from its own.
    void awake() override;
    // The tiles of a level clear have shrunk: the controller picks the explosions' pattern.
    virtual void effectWinGame(cExtraEffect1&) {}
    void winGame() override {}

private:
    void createEffectItems();
};

}  // namespace posy

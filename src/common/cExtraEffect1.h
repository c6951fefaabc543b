#pragma once
// The level clear: every tile still on the board shrinks away while its picture, lifted onto the
// table panel, swells; then the pictures burst in pooled explosions in one of three patterns (all at
// once; one every 0.05 s; bursts of three or four every 0.1 to 0.3 s), and 1.5 s after the last burst
// the controller's winGame runs. The controller picks the pattern (effectWinGame).
#include <vector>

#include "common/cExtraEffect.h"
#include "platform/Math.h"

namespace posy {

class Node;
class cEffectExplose;
class cExpand;
class cSoundEffectPool;
class vItem;

class cExtraEffect1 : public cExtraEffect {
public:
    // A pattern asked for this many times in a row gives way to one of the other two.
    static constexpr int kRepeatLimit = 4;
    static constexpr float kFinishDelay = 1.5f;   // from the last burst to winGame
    static constexpr float kOneByOneStep = 0.05f;  // explose2

    cExpand* _cExpand = nullptr;
    cSoundEffectPool* _cSoundEffectPool = nullptr;
    Node* _tfPnlTbl = nullptr;         // the pictures are lifted onto it
    std::vector<vItem*> _items;        // the board's tiles, in a fixed order
    std::vector<Color> _effColors;     // explosion colours
    std::vector<cEffectExplose*> _lstEffs;  // the explosions of the running clear, one per tile left
    bool _isPlay = false;              // the shrink phase is running
    float _tScale = 0.f;
    float _durationScale = 0.5f;
    int _explose1 = 0, _explose2 = 0, _explose3 = 0;  // how often each pattern ran in a row
    bool _isTestExplose = false;
    int _testExploseNumber = 0;

    void awake() override;
    void update(float dt) override;
    double updateDueIn() const override { return _isPlay ? 0.0 : kNever; }  // and keys

    // Starts the clear: the pictures lifted, one pooled explosion given to each, in one of three
    // colours drawn for this clear.
    void play() override;

    void explose1();
    void explose2();
    void explose3();
    // Pattern i (0, 1, anything else 2) under the repetition limit.
    void explose(int i);
    void exploseRandom();
    void exploseFinish();

    // Developer aids: the clear with that pattern instead of the controller's choice (keys 1, 2, 3).
    void onClick_btnTestExplose1();
    void onClick_btnTestExplose2();
    void onClick_btnTestExplose3();

private:
    // Sets off one explosion drawn from _lstEffs (the first while fewer than two are left) and takes
    // it off the list.
    void exploseOne();
    void playPoolSound();
    void runPattern(int i);
    void testExplose(int i);
};

}  // namespace posy

/*
 * Runs the level clear in two phases. play lifts the pictures of the tiles still shown and pairs
 * them with pooled explosions in _lstEffs; update then shrinks the tiles and, at scale zero, hands
 * over to the controller's effectWinGame or, in a test, straight to explose. The patterns switch
 * the explosions on, explose2 and explose3 calling themselves again by timer until the list is
 * empty. All three end in exploseFinish, which calls the controller's winGame. play has to run
 * before a pattern, because it fills the list they draw on.
 */
#include "common/cExtraEffect1.h"

#include <algorithm>

#include "board/vItem.h"
#include "effects/cEffectExplose.h"
#include "common/cExpand.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "player/cSound.h"

namespace posy {

namespace {

bool soundOn() { return cSound::Self && !cSound::Self->IsSoundOff(); }

}  // namespace

void cExtraEffect1::awake() { _lstEffs.reserve(cExpand::kEffectPoolSize); }

void cExtraEffect1::update(float dt) {
    if (Input::getKeyUp("1")) onClick_btnTestExplose1();
    if (Input::getKeyUp("2")) onClick_btnTestExplose2();
    if (Input::getKeyUp("3")) onClick_btnTestExplose3();
    if (!_isPlay) return;
    _tScale += dt / _durationScale;
    const float t = std::clamp(_tScale, 0.f, 1.f);
    const float s = 1.f - t;
    // Halfway through, at t = 0.5, the tile is at scale 0.5 and its picture at 1.1.
    const float g = 1.f + 0.2f * t;
    for (vItem* item : _items) {
        if (!item->node()->activeSelf()) continue;
        item->node()->localScale = {s, s};
        if (item->m_imgMain) item->m_imgMain->node()->localScale = {g, g};
    }
    if (s > 0.f) return;
    _isPlay = false;
    if (_isTestExplose)
        explose(_testExploseNumber);
    else if (_cExpand)
        _cExpand->effectWinGame(*this);
}

void cExtraEffect1::play() {
    _isPlay = true;
    // Three colours for this clear; the last colour is drawn twice as often as each other one.
    const int L = static_cast<int>(_effColors.size());
    int drawn[3];
    // With four colours the draw gives 0 to 4, and 4 is cut to 3. With no colours the result is
    // -1, which the k >= 0 test below turns into white.
    for (int& k : drawn) k = std::min(Random::range(0, L + 1), L - 1);
    _lstEffs.clear();
    const std::vector<cEffectExplose*> empty;
    const std::vector<cEffectExplose*>& pool = _cExpand ? _cExpand->_lstEffs : empty;
    size_t i = 0;
    for (vItem* item : _items) {
        if (!item->node()->activeSelf() || !item->m_imgMain) continue;
        // When the pool runs out, the remaining tiles keep their pictures and shrink with them,
        // without an explosion.
        if (i >= pool.size()) break;
        Node* picture = item->m_imgMain->node();
        picture->setParent(_tfPnlTbl, true);
        const int k = drawn[i % 3];
        pool[i]->setup(picture, k >= 0 ? _effColors[static_cast<size_t>(k)] : Color::white());
        _lstEffs.push_back(pool[i]);
        ++i;
    }
}

void cExtraEffect1::playPoolSound() {
    if (soundOn() && _cSoundEffectPool) _cSoundEffectPool->playSound();
}

// The list must not be empty, as index 0 is used even when nothing is left; both callers check
// this first.
void cExtraEffect1::exploseOne() {
    const int count = static_cast<int>(_lstEffs.size());
    const int idx = count < 2 ? 0 : std::min(Random::range(0, count), count - 1);
    cEffectExplose* eff = _lstEffs[static_cast<size_t>(idx)];
    eff->node()->setActive(true);
    // Only the image is switched off, not its node: the explosion hangs under that node and would
    // vanish with it.
    if (Node* picture = eff->node()->parent())
        if (auto* img = picture->get<Image>()) img->enabled = false;
    _lstEffs.erase(_lstEffs.begin() + idx);
}

void cExtraEffect1::explose1() {
    if (soundOn()) cSound::Self->playSound(eSOUND::CLICK_BUTTON);
    for (cEffectExplose* eff : _lstEffs) eff->node()->setActive(true);
    for (vItem* item : _items)
        if (item->m_imgMain) item->m_imgMain->enabled = false;
    invoke("exploseFinish", kFinishDelay, [this] { exploseFinish(); });
}

// Sets off one explosion per call. Twenty of them take 19 steps of 0.05 s, so the last bursts
// after about 0.95 s and winGame follows 1.5 s later.
void cExtraEffect1::explose2() {
    // A board with no tile left has nothing to set off: the level ends as with all at once.
    if (_lstEffs.empty()) {
        invoke("exploseFinish", kFinishDelay, [this] { exploseFinish(); });
        return;
    }
    exploseOne();
    playPoolSound();
    if (!_lstEffs.empty())
        invoke("explose2part", kOneByOneStep, [this] { explose2(); });
    else
        invoke("exploseFinish", kFinishDelay, [this] { exploseFinish(); });
}

void cExtraEffect1::explose3() {
    if (_lstEffs.empty()) {
        invoke("exploseFinish", kFinishDelay, [this] { exploseFinish(); });
        return;
    }
    const int n = Random::range(3, 5);
    // The list can run dry within a burst: with 10 left, two bursts of 4 leave 2 for the third.
    for (int k = 0; k < n && !_lstEffs.empty(); ++k) exploseOne();
    playPoolSound();
    if (!_lstEffs.empty())
        invoke("explose3", Random::range(0.1f, 0.3f), [this] { explose3(); });
    else
        invoke("exploseFinish", kFinishDelay, [this] { exploseFinish(); });
}

void cExtraEffect1::exploseFinish() {
    // Hides the picture nodes themselves, since until now only their images were disabled and the
    // explosions under them could still play.
    for (vItem* item : _items)
        if (item->m_imgMain) item->m_imgMain->node()->setActive(false);
    if (_cExpand) _cExpand->winGame();
}

void cExtraEffect1::runPattern(int i) {
    if (i == 0)
        explose1();
    else if (i == 1)
        explose2();
    else
        explose3();
}

void cExtraEffect1::explose(int i) {
    const int asked = i == 0 ? 0 : i == 1 ? 1 : 2;
    int* counters[] = {&_explose1, &_explose2, &_explose3};
    *counters[asked] += 1;
    // Counts 1 to 3 run the pattern asked for; from 4 on another one runs and the asked one's
    // count returns to 0. Running as a substitute counts too, so a pattern can reach the limit
    // with fewer requests of its own.
    if (*counters[asked] < kRepeatLimit) {
        runPattern(asked);
        return;
    }
    // The two others, in pattern order; an equal chance for each.
    const int first = asked == 0 ? 1 : 0;
    const int second = asked == 2 ? 1 : 2;
    // The range gives -10 to 9, ten values below zero and ten not. Asking for pattern 2 leaves 0
    // and 1 to choose from.
    const int other = Random::range(-10, 10) < 0 ? first : second;
    *counters[other] += 1;
    runPattern(other);
    *counters[asked] = 0;
}

void cExtraEffect1::exploseRandom() { explose(Random::range(0, 3)); }

// Goes through the same shrink phase as a real clear and differs only at its end. The pattern
// still passes through explose, so the repetition limit can replace it here as well.
void cExtraEffect1::testExplose(int i) {
    _testExploseNumber = i;
    _isTestExplose = true;
    play();
}

void cExtraEffect1::onClick_btnTestExplose1() { testExplose(0); }
void cExtraEffect1::onClick_btnTestExplose2() { testExplose(1); }
void cExtraEffect1::onClick_btnTestExplose3() { testExplose(2); }

}  // namespace posy

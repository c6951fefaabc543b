/*
 * Lays out the mode menu from the stage number in the player record and answers its taps. start()
 * turns the stage into visible buttons, lit swatches and the two _allow flags, which the covers
 * and the later taps both follow. A rewarded video makes a round trip: a tap asks for it, update()
 * picks up the payout flag, and a routine counts it and may open the extra mode. Chosen colours
 * gather in _lstSelectColor and are saved as joined text just before the mixed-mode scene loads.
 */
#include "menu/cMode.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/cTapAnswer.h"
#include "menu/cMixedModeTut.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"

namespace posy {

namespace {

// Both overloads let null pass, so callers need not test what the scene left unset.
void show(Button* b, bool on) {
    if (b) b->node()->setActive(on);
}

void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

// A decimal integer, the whole text: an optional sign, then digits.
bool parseIndex(const std::string& piece, int& out) {
    const char* first = piece.data();
    const char* last = first + piece.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over first.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    // The end test turns down trailing text such as "4x"; a number too large for int is reported
    // through ec.
    return ec == std::errc() && end == last && first != last;
}

}  // namespace

void cMode::awake() {
    show(_pnlExtra, false);
    // start() compares this count with _totalAds, so it has to be set by then. The cap keeps the
    // label's remainder from going below 0 when the record holds more.
    if (cData::Self) _countWatchAds = std::min(_totalAds, cData::Self->_extraAds);
    showWatchAdsLabel();
}

void cMode::showWatchAdsLabel() {
    if (_lbWatchAds)
        _lbWatchAds->text = str("- Finish 17 level of \"challenge\" mode to unlock or watch ", _totalAds - _countWatchAds,
                                " ads to unlock");
}

void cMode::start() {
    // Without a record the stage is 0, which shows the classic button and hides the challenge and
    // mixed ones.
    const int stage = cData::Self ? cData::Self->_currentModeUnlocked : 0;
    const bool tutorialDone = cData::Self && cData::Self->_tutMixedMode != 0;

    // What only some stages show is hidden first, so the branches below just turn on what they
    // need.
    show(_goAnimFirstTimeUnlockChallenge, false);
    for (Button* b : _btnColorModes) show(b, false);
    for (cMixedModeTut* step : _cTutMixedModes)
        if (step) show(step->node(), false);

    if (stage <= 0) {
        show(_btnModeClassic, true);
        show(_btnModeChallenge, false);
        show(_btnModeMixed, false);
    } else if (stage == 1) {
        _allowExtra = true;
        startRoutine(effectUnlockChallengeMode());
    } else if (stage <= 10) {
        _allowExtra = true;
        show(_btnModeClassic, false);
        show(_btnModeMixed, false);
        show(_btnModeChallenge, true);
    } else if (tutorialDone) {
        _allowExtra = true;
        _allowBreakIce = true;
        show(_btnModeClassic, false);
        show(_btnModeChallenge, false);
        show(_btnModeMixed, true);
        for (Button* b : _btnColorModes) show(b, true);
        // cData::Self cannot be null here, because tutorialDone is true only with a record.
        restoreMixedColor(cData::Self->_mixedColor);
    } else {
        // The extra mode has been open since stage 1; the introduction takes the place of the
        // mixed-mode button, so neither of the earlier mode buttons stays in its way.
        _allowExtra = true;
        show(_btnModeClassic, false);
        show(_btnModeChallenge, false);
        for (Button* b : _btnColorModes) {
            show(b, true);
            // During the introduction the colour buttons are seen but take no taps; colours are
            // chosen through the steps instead.
            if (b) b->interactable = false;
        }
        startMixedTutorial();
        show(_btnModeMixed, false);
    }

    // This comes after the branches because it also opens break-ice for stages 3 to 10, which they
    // leave shut.
    if (stage > 2) _allowBreakIce = true;
    if (_countWatchAds >= _totalAds) _allowExtra = true;  // opened by videos watched from its panel
    // The covers follow the final flags, so both lines above must run first.
    show(_btnModeBreakIceDisable, !_allowBreakIce);
    show(_btnModeExtraDisable, !_allowExtra);

    // Swatch i is lit from stage i + 3 on: at stage 5 the limit is 2 and swatches 0 to 2 are lit,
    // while below stage 3 the limit is negative and none is. A swatch with no entry in _colorModes
    // keeps the disabled colour.
    const int colorLimit = stage - 3;
    Log::line(str("colorLimit = ", colorLimit));
    for (size_t i = 0; i < _imgColorModes.size(); ++i) {
        if (!_imgColorModes[i]) continue;
        const bool lit = static_cast<int>(i) <= colorLimit && i < _colorModes.size();
        _imgColorModes[i]->color = lit ? _colorModes[i] : _colorDisable;
    }
}

void cMode::update(float) {
    if (_isGetReward) {
        // Cleared before the routine starts, so that the next frame does not count the same payout
        // again.
        _isGetReward = false;
        if (_isAnimCountAds) startRoutine(countWatchedAd());
    }
    if (!Input::getKeyUp("A")) return;
    if (cData::Self) cData::Self->unlockNextColorMode();
    // Loading the menu again makes start() lay it out afresh from the record.
    loadScene("01-Mode");
}

// Shows the first step and, still switched off and without its arrow, the last one. The middle
// step stays hidden until onClick_btnChoseMixed() brings it in. With fewer than three steps
// nothing is shown.
void cMode::startMixedTutorial() {
    if (_cTutMixedModes.size() < 3) return;
    show(_cTutMixedModes[0]->node(), true);
    cMixedModeTut* last = _cTutMixedModes[2];
    show(last->node(), true);
    if (last->_btnMySelf) last->_btnMySelf->interactable = false;
    show(last->_goArrow, false);
}

Routine cMode::effectUnlockChallengeMode() {
    show(_btnModeClassic, false);
    show(_btnModeChallenge, false);
    show(_goAnimFirstTimeUnlockChallenge, true);
    if (_animUnlockChallenge) _animUnlockChallenge->play();
    // The wait is a fixed time, not the clip's own length, so stop() cuts a clip that is longer or
    // loops. With two waits of 2 seconds the challenge button appears after about 4.
    co_await seconds(kUnlockClipSeconds);
    if (_animUnlockChallenge) _animUnlockChallenge->stop();
    if (_animChallengeSparkling) _animChallengeSparkling->play();
    co_await seconds(kUnlockClipSeconds);
    if (_animChallengeSparkling) _animChallengeSparkling->stop();
    show(_goAnimFirstTimeUnlockChallenge, false);
    show(_btnModeChallenge, true);
    // The record moves on only at the end; until then the stage stays 1 and a new visit plays the
    // animation again.
    if (cData::Self) cData::Self->doneEffectUnlockChallengeMode();
    _allowExtra = true;
}

// Appends to _lstSelectColor without clearing it, so it expects the empty list of a fresh menu.
// With seven marks, "4,x,9,6" chooses 4 and 6: x is logged, and 9 is out of range and dropped
// without a log line.
void cMode::restoreMixedColor(const std::string& text) {
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        const std::string piece = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        int idx = 0;
        if (!parseIndex(piece, idx)) {
            Log::line(str("mixed colour: cannot read '", piece, "' as a colour index"));
        } else if (idx >= 0 && idx < static_cast<int>(_imgColorModeSelects.size())) {
            // A set chosen twice stays twice: the mixed mode deals it twice as often.
            if (_imgColorModeSelects[static_cast<size_t>(idx)])
                _imgColorModeSelects[static_cast<size_t>(idx)]->color = _colorSelectMixed;
            _lstSelectColor.push_back(idx);
        }
        // Tested only after the piece is handled, because the last piece has no comma behind it.
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

// Writes the form that restoreMixedColor() reads back, keeping order and repeats.
std::string cMode::joinColors(const std::vector<int>& indices) {
    std::string out;
    for (size_t i = 0; i < indices.size(); ++i) out += (i ? "," : "") + std::to_string(indices[i]);
    return out;
}

bool cMode::loadScene(const std::string& name) {
    if (!Engine::instance().hasScene(name)) {
        Log::line("scene not available: " + name);
        return false;
    }
    return SceneManager::loadScene(name);
}

// ------------------------------------------------------------------ buttons

void cMode::onClick_btnModeClassic() {
    // Without a record the tutorial counts as not done, so its scene is the one loaded.
    const bool tutorialDone = cData::Self && cData::Self->_csTut != 0;
    loadScene(tutorialDone ? "02-Demo" : "02-DemoTut");
}

void cMode::onClick_btnModeChallenge() { loadScene("02-Demo"); }

// This tap and the one on the cover test the same flag in opposite senses, so just one of them has
// an effect at a time.
void cMode::onClick_btnModeExtra() {
    if (_allowExtra) loadScene("03-Extra");
}

void cMode::onClick_btnModeExtraDisable() {
    if (!_allowExtra) show(_pnlExtra, true);
}

void cMode::onClick_btnClose() { show(_pnlExtra, false); }

void cMode::onClick_btnWatchAds() {
    if (_isAnimCountAds) {
        answerTap(_cTapAnswer, _btnWatchAds ? _btnWatchAds->node() : nullptr, "One video a visit: come back later for the next");
        return;
    }
    // Set before the advert is asked for: it turns a second tap into an answer, and update()
    // counts a payout only while it is set.
    _isAnimCountAds = true;
    if (_showRewardAd) _showRewardAd();
}

void cMode::onRewardNotReady() {
    answerTap(_cTapAnswer, _btnWatchAds ? _btnWatchAds->node() : nullptr, "No video is ready yet: come back in a little while");
}

Routine cMode::countWatchedAd() {
    // With the mode already open, or no record to count in, the payout changes nothing.
    if (_allowExtra || !cData::Self) co_return;
    cData::Self->countExtraAd();
    // Read back from the record, not added up here, so the label shows what was recorded.
    _countWatchAds = std::min(_totalAds, cData::Self->_extraAds);
    // The label swells, turns to the new count at its largest, and settles back.
    Node* lb = _lbWatchAds ? _lbWatchAds->node() : nullptr;
    // Half a second gives 30 frames. The floor of 2 keeps frames / 2 at 1 or more, so the loop is
    // sure to meet the frame that changes the label.
    const int frames = std::max(2, static_cast<int>(kCountPulseSeconds * 60.f));
    for (int f = 1; f <= frames; ++f) {
        co_await nextFrame();
        const float k = static_cast<float>(f) / static_cast<float>(frames);
        // Half a sine wave: of 30 frames, frame 15 has k = 0.5 and the largest scale, 1.18, and
        // frame 30 is back at about 1.
        const float s = 1.f + 0.18f * std::sin(k * 3.14159265f);
        if (lb) lb->localScale = {s, s};
        if (f == frames / 2) showWatchAdsLabel();
    }
    // The sine of a rounded pi is not exactly 0, so the scale is set to 1 outright.
    if (lb) lb->localScale = {1.f, 1.f};
    if (_countWatchAds < _totalAds) co_return;
    co_await seconds(kOpenPause);
    Log::line("extra mode opened by videos");
    // Opens the mode for this visit; later visits get there through the recorded count that
    // awake() reads.
    _allowExtra = true;
    show(_btnModeExtraDisable, false);
    show(_pnlExtra, false);
    answerTap(_cTapAnswer, nullptr, "The extra mode is open: tap its card to play");
}

void cMode::onClick_btnModeBreakIce() {
    if (!_allowBreakIce) return;
    const bool tutorialDone = cData::Self && cData::Self->_biTut != 0;
    loadScene(tutorialDone ? "03b-BreakIce" : "03b-BreakIceTut");
}

void cMode::onClick_btnModeBreakIceDisable() {
    if (_allowBreakIce) return;
    answerTap(_cTapAnswer, _btnModeBreakIceDisable ? _btnModeBreakIceDisable->node() : nullptr,
              "Break Ice opens when the challenge mode is finished");
}

void cMode::onClick_btnColorLocked(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_imgColorModes.size())) return;
    const int stage = cData::Self ? cData::Self->_currentModeUnlocked : 0;
    Node* swatch = _imgColorModes[static_cast<size_t>(idx)] ? _imgColorModes[static_cast<size_t>(idx)]->node()->parent() : nullptr;
    // The same limit as in start(): at stage 5 index 3 is still locked and gets the first answer,
    // while index 2 is lit and gets the second.
    if (idx > stage - 3)
        answerTap(_cTapAnswer, swatch, "This garden opens as you play on through the colour modes");
    else
        answerTap(_cTapAnswer, swatch, "Mixing gardens opens once every colour mode is finished");
}

void cMode::onClick_btnColorMode(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_imgColorModeSelects.size())) return;
    Image* mark = _imgColorModeSelects[static_cast<size_t>(idx)];
    const auto it = std::find(_lstSelectColor.begin(), _lstSelectColor.end(), idx);
    if (it != _lstSelectColor.end()) {
        // Off is off: every time the set was chosen goes with its mark.
        if (mark) mark->color = _colorDisable;
        // Removes all copies: {4,6,4} without 4 becomes {6}. Erasing only the one found would
        // leave 4 chosen with its mark off.
        _lstSelectColor.erase(std::remove(_lstSelectColor.begin(), _lstSelectColor.end(), idx), _lstSelectColor.end());
    } else {
        if (mark) mark->color = _colorSelectMixed;
        _lstSelectColor.push_back(idx);
    }
}

void cMode::onClick_btnModeFree() {
    if (_lstSelectColor.empty()) {
        Log::line("show tutorial choose color to mixed");
        answerTap(_cTapAnswer, _btnModeMixed ? _btnModeMixed->node() : nullptr, "Choose one colour garden or more below, then Play");
        return;
    }
    // Saved before the scene changes, since the list itself belongs to this menu.
    if (cData::Self) cData::Self->updateMixedColor(joinColors(_lstSelectColor));
    loadScene("04-MixedMode");
}

// Steps 0 and 1 each add their colour and bring in the next step; step 2 adds none but saves the
// list and starts the mode. If the first two steps hold 4 and 6, "4,6" is saved.
void cMode::onClick_btnChoseMixed(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_cTutMixedModes.size()) || _cTutMixedModes.size() < 3) return;
    cMixedModeTut* step = _cTutMixedModes[static_cast<size_t>(idx)];
    step->select(_colorSelectMixed);
    if (idx > 1) {
        if (cData::Self) {
            cData::Self->doneTutorialMixedMode();
            cData::Self->updateMixedColor(joinColors(_lstSelectColor));
        }
        loadScene("04-MixedMode");
        return;
    }
    _lstSelectColor.push_back(step->_indexColor);
    // In range, because idx is 0 or 1 here and there are at least three steps.
    cMixedModeTut* next = _cTutMixedModes[static_cast<size_t>(idx) + 1];
    show(next->node(), true);
    if (idx == 1) {
        // The last step has been in view since startMixedTutorial() with its button off; only now
        // may it be tapped.
        if (next->_btnMySelf) next->_btnMySelf->interactable = true;
        show(next->_goArrow, true);
    }
}

}  // namespace posy

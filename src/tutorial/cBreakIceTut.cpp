/*
 * Leads the player through two lessons with routines and timed waits: joining a pair of tiles,
 * then using a hammer on another tile. Two routines begin together, one filling _lstPos and the
 * other showing the ices and then unlocking the tiles. The second tile tap runs clickStep1, which
 * opens the hammer button; that button opens item 6, whose tap plays _cHammerTut. clickStep2 then
 * carries on to endTutorial, which skipping reaches directly.
 */
#include "tutorial/cBreakIceTut.h"

#include "board/cPlayLoop.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"
#include "player/cSound.h"
#include "common/cHammerChosenSignal.h"
#include "board/TableLayout.h"
#include "tutorial/cArrow.h"
#include "tutorial/cBreakIceTutGlow.h"
#include "tutorial/cHammerTut.h"

namespace posy {

namespace {

// Accepts null, so a piece the scene left unset is simply passed over.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

// Turns a null component into a null node, which show ignores, so optional parts need no test at
// the call.
template <class T>
Node* nodeOf(T* c) {
    return c ? c->node() : nullptr;
}

}  // namespace

// Each direction is the move that reached its cell, so the first has none. The path leaves (1,1)
// for row 0, turns at (0,1) and (0,4), and comes back up to (1,4).
std::vector<mCell> cBreakIceTut::stepOnePath() {
    using D = eDIRECTION;
    return {{1, 1, D::NONE}, {0, 1, D::DOWN}, {0, 2, D::RIGHT}, {0, 3, D::RIGHT}, {0, 4, D::RIGHT}, {1, 4, D::UP}};
}

void cBreakIceTut::awake() {
    show(_pnlEndTutorial, false);
    _animBtns.clear();
    // A null is stored too, because the tile index is used for both _btns and _animBtns and they
    // must stay in step.
    for (Button* b : _btns) _animBtns.push_back(b ? b->node()->get<Animation>() : nullptr);
    for (const mBreakIceTut& ice : _goIces) {
        show(nodeOf(ice._imgIce), false);
        show(ice._goIceEff, false);
    }
    show(_hammerIces._goIceEff, false);
    show(nodeOf(_animLabelBreakIce), false);
    hideAllLines();
    resetHammerLogic();
}

void cBreakIceTut::start() {
    // Decided once here; breakIce consults only this flag afterwards.
    if (cSound::Self && cSound::Self->IsSoundOff()) _allowSound = false;
    // drawPath needs the positions newGame collects, while step1 holds the tiles locked through
    // its waits.
    startRoutine(newGame());
    startRoutine(step1());
}

// Serves both ends of the tutorial: awake uses it to begin with the hammer lesson shut,
// endTutorial to shut it from whatever stage was reached.
void cBreakIceTut::resetHammerLogic() {
    show(nodeOf(_cArrowHammer), false);
    show(nodeOf(_cArrowItem6), false);
    if (_btnItem6) _btnItem6->interactable = false;
    if (_btnHammer) _btnHammer->interactable = false;
    show(nodeOf(_cHammerTut), false);
    show(nodeOf(_cHammerChosenSignal), false);
}

Routine cBreakIceTut::newGame() {
    co_await endOfFrame();
    freezeTableLayout(_goTable, _parentRows);
    co_await endOfFrame();
    // Read one frame end after the freeze, so the order of these two calls matters.
    readTablePositions(_parentRows, _tfCanvas, _row, _col, _lstPos);
}

Routine cBreakIceTut::step1() {
    for (Button* b : _btns) b->interactable = false;
    co_await seconds(kFirstIce);
    if (!_goIces.empty()) {
        show(nodeOf(_goIces[0]._imgIce), true);
        show(_goIces[0]._goIceEff, false);
    }
    co_await seconds(kSecondIce);
    if (_goIces.size() > 1) {
        show(nodeOf(_goIces[1]._imgIce), true);
        show(_goIces[1]._goIceEff, false);
    }
    co_await seconds(kStepOpens);
    for (Button* b : _btns) b->interactable = true;
    // Just the first two tiles get an animation and an arrow, though all of them have been
    // unlocked.
    for (size_t i = 0; i < 2 && i < _btns.size(); ++i) {
        if (_animBtns[i]) _animBtns[i]->play();
        show(nodeOf(_arrows.size() > i ? _arrows[i] : nullptr), true);
    }
    // No wait lies between unlocking the tiles and this line, so a tap finds the path ready.
    _path = stepOnePath();
}

void cBreakIceTut::onClick_btnItem(int idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= _btns.size()) return;
    const size_t i = static_cast<size_t>(idx);
    if (Animation* a = _animBtns[i]) {
        a->stop();
        // Stopping alone could leave the tile in the middle of its movement; sampling the clip at
        // 0 puts it back in the opening pose.
        if (const AnimationClip* clip = a->currentClip()) a->sample(*clip, 0.f);
    }
    if (i < _arrows.size()) show(nodeOf(_arrows[i]), false);
    Button* btn = _btns[i];
    // A second tap on the first tile matches neither branch, so it stays chosen and the pair still
    // waits for another tile.
    if (!_btn1) {
        _btn1 = btn;
    } else if (btn != _btn1 && !_btn2) {
        // Only the tap that completes the pair starts the step: a tap on another tile while its line
        // runs must not start it a second time (the first run lets go of both tiles at its end).
        _btn2 = btn;
        _btn1->interactable = false;
        _btn2->interactable = false;
        startRoutine(clickStep1());
    }
}

void cBreakIceTut::drawPath() {
    const std::vector<mCell> c = cPlayLoop::corners(_path);
    hideAllLines();
    // Consecutive corners make one segment, so four corners need three line nodes; the loop also
    // ends when the nodes run out.
    for (size_t k = 0; k + 1 < c.size() && k < _lstLine.size(); ++k) {
        cPlayLoop::placeSegment(_lstLine[k], _lstPos(c[k].r, c[k].c), _lstPos(c[k + 1].r, c[k + 1].c));
        _lstLine[k]->setActive(true);
    }
}

void cBreakIceTut::hideAllLines() {
    for (Node* l : _lstLine) l->setActive(false);
}

void cBreakIceTut::playLabel() {
    if (!_animLabelBreakIce) return;
    _animLabelBreakIce->node()->setActive(true);
    _animLabelBreakIce->play();
}

// Skipping is hidden while the line and label run, so the player cannot end the tutorial halfway
// through. The routine uses _btn1 and _btn2 after its waits, which works because onClick_btnItem
// fills each one only while it is null.
Routine cBreakIceTut::clickStep1() {
    drawPath();
    show(_goSkipTutorial, false);
    if (_cGlow) _cGlow->play(_lstLine, kGlowSeconds);
    co_await seconds(kGlowSeconds);
    playLabel();
    co_await seconds(kLabelSeconds);
    hideAllLines();
    for (Button* b : {_btn1, _btn2}) {
        if (b->targetGraphic) b->targetGraphic->color = _colorBtnNormal;
    }
    show(nodeOf(_animLabelBreakIce), false);
    _btn1->node()->setActive(false);
    _btn2->node()->setActive(false);
    _btn1 = nullptr;
    _btn2 = nullptr;
    show(_goSkipTutorial, true);
    show(nodeOf(_cArrowHammer), true);
    if (_btnHammer) _btnHammer->interactable = true;
}

void cBreakIceTut::breakIce(const mBreakIceTut& ice) {
    // Only the image component is turned off. The node stays active, so an effect or sound placed
    // under it can still run.
    if (ice._imgIce) ice._imgIce->enabled = false;
    show(ice._goIceEff, true);
    if (_allowSound && ice._goIceEffAudio) ice._goIceEffAudio->play();
}

// Finds the ice by its image's node and stops at the first match; an unknown node does nothing.
// The hammer's ice is not searched, as finishStep2 breaks that one.
void cBreakIceTut::hitIce(Node* ice) {
    for (const mBreakIceTut& m : _goIces)
        if (m._imgIce && m._imgIce->node() == ice) {
            breakIce(m);
            return;
        }
}

void cBreakIceTut::onClick_btnHammer() {
    show(nodeOf(_cArrowHammer), false);
    show(nodeOf(_cHammerChosenSignal), true);
    // Locked at once, so the hammer is chosen a single time, and the next tap has to go to item 6.
    if (_btnHammer) _btnHammer->interactable = false;
    show(nodeOf(_cArrowItem6), true);
    if (_btnItem6) _btnItem6->interactable = true;
}

void cBreakIceTut::onClick_btnItem6() {
    show(_goSkipTutorial, false);
    show(nodeOf(_cArrowItem6), false);
    if (_btnItem6) _btnItem6->interactable = false;
    show(nodeOf(_cHammerChosenSignal), false);
    if (_cHammerTut) {
        // Set in world space, so the two nodes need not share a parent, and before activation, so
        // the hammer does not show at its old place first.
        if (_rectItem6) _cHammerTut->node()->setWorldPosition(_rectItem6->worldPosition());
        _cHammerTut->node()->setActive(true);
        _cHammerTut->play();
    }
}

// Starts the routine for its caller, which therefore does not wait for the end of the step.
void cBreakIceTut::clickStep2() { startRoutine(finishStep2()); }

Routine cBreakIceTut::finishStep2() {
    show(nodeOf(_cHammerTut), false);
    playLabel();
    breakIce(_hammerIces);
    co_await seconds(kLabelSeconds);
    show(nodeOf(_animLabelBreakIce), false);
    endTutorial();
}

// Reached by finishing and by skipping alike, so both report the tutorial as done to cData.
void cBreakIceTut::endTutorial() {
    Log::line("end tutorial");
    if (cData::Self) cData::Self->doneBreakIceTutorial();
    show(_goSkipTutorial, false);
    show(_pnlEndTutorial, true);
    for (cArrow* a : _arrows) show(nodeOf(a), false);
    resetHammerLogic();
}

void cBreakIceTut::onClick_btnSkipTutorial() { endTutorial(); }

void cBreakIceTut::onClick_btnStartGame() { SceneManager::loadScene("03b-BreakIce"); }

void cBreakIceTut::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

}  // namespace posy

/*
 * Plays a fixed script of seven pairs held in one table. beginStep uncovers a pair's first tile
 * and sets _path; onClick_btnItem uncovers the second and, once both slots _btn1 and _btn2 are
 * full, starts playStep, which draws the line, frees the slots and begins the next step.
 * _currentIdx tells the clicks which pair counts; method names number the steps from 1, the table
 * from 0. newGame must have filled _lstPos before a line is drawn. A skip and the last pair both
 * end in endTutorial.
 */
#include "tutorial/cClassicTut.h"

#include <string>

#include "board/cPlayLoop.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Node.h"
#include "player/cData.h"
#include "board/TableLayout.h"
#include "tutorial/cArrow.h"

namespace posy {

namespace {

using D = eDIRECTION;

// The failed step: its line runs into tile 5, still on the board.
constexpr int kFailedStep = 1;
// Tile 5 lies at row 3 - 5 / 4 = 2, column 5 % 4 + 1 = 2: the middle cell of the path from tile 9
// to tile 1.
constexpr int kBlockingTile = 5;

// The picture of a line segment: on the segment, or on its first child.
Image* segmentPicture(Node* segment) {
    if (Image* img = segment->get<Image>()) return img;
    return segment->childCount() > 0 ? segment->child(0)->get<Image>() : nullptr;
}

}  // namespace

const cClassicTut::Step& cClassicTut::step(int idx) {
    // Tiles fill rows 1 to 3 and columns 1 to 4; row 0 is the border outside them. The order
    // matters, as later lines cross cells emptied earlier: the pair (5, 3) passes (2, 3) and (3,
    // 3), where tiles 6 and 2 stood, and only when 5 is gone can 9 reach 1 at the second try.
    static const Step kTable[kSteps] = {
        {8, 11, {{1, 1, D::NONE}, {0, 1, D::DOWN}, {0, 2, D::RIGHT}, {0, 3, D::RIGHT}, {0, 4, D::RIGHT}, {1, 4, D::UP}}},
        {9, 1, {{1, 2, D::NONE}, {2, 2, D::UP}, {3, 2, D::UP}}},
        {6, 2, {{2, 3, D::NONE}, {3, 3, D::UP}}},
        {5, 3, {{2, 2, D::NONE}, {2, 3, D::RIGHT}, {3, 3, D::UP}, {3, 4, D::RIGHT}}},
        {9, 1, {{1, 2, D::NONE}, {2, 2, D::UP}, {3, 2, D::UP}}},
        {10, 7, {{1, 3, D::NONE}, {1, 4, D::RIGHT}, {2, 4, D::UP}}},
        {4, 0, {{2, 1, D::NONE}, {3, 1, D::UP}}},
    };
    // An index out of range is clamped to the nearest step: -1 gives 0 and 7 gives 6.
    return kTable[idx < 0 ? 0 : idx >= kSteps ? kSteps - 1 : idx];
}

void cClassicTut::awake() {
    if (_pnlEndTutorial) _pnlEndTutorial->setActive(false);
    for (Node* l : _lstLine) l->setActive(false);
    _animBtns.clear();
    // Each button adds one entry to _animBtns, so a tile number indexes both lists. No tile takes
    // a tap until uncover enables it.
    for (Button* b : _btns) {
        b->interactable = false;
        _animBtns.push_back(b->node()->get<Animation>());
    }
}

void cClassicTut::start() {
    startRoutine(newGame());
    // A skip on the very first frame comes before the scene starts.
    if (!_ended) startRoutine(step1());
}

Routine cClassicTut::newGame() {
    co_await endOfFrame();
    freezeTableLayout(_goTable, _parentRows);
    co_await endOfFrame();
    readTablePositions(_parentRows, _tfCanvas, _row, _col, _lstPos);
}

void cClassicTut::uncover(int t) {
    _imgDisables[static_cast<size_t>(t)]->node()->setActive(false);
    if (Animation* a = _animBtns[static_cast<size_t>(t)]) a->play();
    _btns[static_cast<size_t>(t)]->interactable = true;
    _arrows[static_cast<size_t>(t)]->node()->setActive(true);
}

const char* cClassicTut::bannerOf(int idx) {
    static const char* const kBanners[kSteps] = {
        "Tap the lit flower, then its twin.\nThe numbers count the line's straight parts: 3 at most",
        "Now join these two",
        "That flower blocked the line: clear it first",
        "A line may turn twice on its way, no more",
        "The way is open: join the blocked pair now",
        "A line may pass where flowers were cleared",
        "The last pair: clear the board!",
    };
    return kBanners[idx < 0 ? 0 : idx >= kSteps ? kSteps - 1 : idx];
}

void cClassicTut::beginStep(int idx) {
    _currentIdx = idx;
    if (_lbBanner) _lbBanner->text = bannerOf(idx);
    uncover(step(idx).first);
    _path = step(idx).path;
}

Routine cClassicTut::step1() {
    _currentIdx = 0;
    for (Image* cover : _imgDisables) cover->node()->setActive(true);
    co_await seconds(1.f);
    beginStep(0);
}

void cClassicTut::step2() { beginStep(1); }
void cClassicTut::step3() { beginStep(2); }
void cClassicTut::step4() { beginStep(3); }
void cClassicTut::step5() { beginStep(4); }
void cClassicTut::step6() { beginStep(5); }
void cClassicTut::step7() { beginStep(6); }

void cClassicTut::step1_1() { uncover(step(0).second); }
void cClassicTut::step2_1() { uncover(step(1).second); }
void cClassicTut::step3_1() { uncover(step(2).second); }
void cClassicTut::step4_1() { uncover(step(3).second); }
void cClassicTut::step5_1() { uncover(step(4).second); }
void cClassicTut::step6_1() { uncover(step(5).second); }
void cClassicTut::step7_1() { uncover(step(6).second); }

Routine cClassicTut::clickStep1() { return playStep(0); }
Routine cClassicTut::clickStep2() { return playStep(1); }
Routine cClassicTut::clickStep3() { return playStep(2); }
Routine cClassicTut::clickStep4() { return playStep(3); }
Routine cClassicTut::clickStep5() { return playStep(4); }
Routine cClassicTut::clickStep6() { return playStep(5); }
Routine cClassicTut::clickStep7() { return playStep(6); }

void cClassicTut::onClick_btnItem(int idx) {
    if (idx < 0 || idx >= kTiles) return;
    if (Animation* a = _animBtns[static_cast<size_t>(idx)]) {
        a->stop();
        // Back to the resting look, wherever the pulse was.
        if (const AnimationClip* clip = a->currentClip()) a->sample(*clip, 0.f);
    }
    _arrows[static_cast<size_t>(idx)]->node()->setActive(false);
    const Step& s = step(_currentIdx);
    if (idx != s.first && idx != s.second) return;
    Button* btn = _btns[static_cast<size_t>(idx)];
    // Switched off before it takes a slot, so that a second tap on the same tile cannot fill both
    // slots.
    btn->interactable = false;
    if (idx == s.first) {
        switch (_currentIdx) {
            case 0: step1_1(); break;
            case 1: step2_1(); break;
            case 2: step3_1(); break;
            case 3: step4_1(); break;
            case 4: step5_1(); break;
            case 5: step6_1(); break;
            default: step7_1(); break;
        }
    }
    if (!_btn1)
        _btn1 = btn;
    else if (!_btn2)
        _btn2 = btn;
    if (_btn1 && _btn2) {
        switch (_currentIdx) {
            case 0: startRoutine(clickStep1()); break;
            case 1: startRoutine(clickStep2()); break;
            case 2: startRoutine(clickStep3()); break;
            case 3: startRoutine(clickStep4()); break;
            case 4: startRoutine(clickStep5()); break;
            case 5: startRoutine(clickStep6()); break;
            default: startRoutine(clickStep7()); break;
        }
    }
}

void cClassicTut::drawPath() {
    // Neighbouring corners make one segment: the first path turns at (0, 1) and (0, 4), so (1, 1),
    // (0, 1), (0, 4), (1, 4) give three. Segments beyond the nodes in _lstLine are not drawn.
    const std::vector<mCell> c = cPlayLoop::corners(_path);
    hideAllLines();
    for (size_t k = 0; k + 1 < c.size() && k < _lstLine.size(); ++k)
        cPlayLoop::placeSegment(_lstLine[k], _lstPos(c[k].r, c[k].c), _lstPos(c[k + 1].r, c[k + 1].c));
}

void cClassicTut::hideAllLines() {
    for (Node* l : _lstLine) l->setActive(false);
    // The cross hangs under tile 5 while it shows; moved back, it no longer depends on that tile,
    // which goes in the fourth step.
    if (_goImageX) {
        _goImageX->setParent(_tfCanvas, false);
        _goImageX->setActive(false);
    }
}

Routine cClassicTut::playStep(int idx) {
    drawPath();
    const bool fails = idx == kFailedStep;
    // A blocked line is drawn in red, so that it does not read as a pair joined.
    for (Node* l : _lstLine)
        if (Image* img = segmentPicture(l)) {
            // Alpha 0 means the colour has not been read yet. It is taken once, in the first step,
            // before the second paints the segments red; the third step then restores it from
            // here.
            if (_colorLine.a == 0.f) _colorLine = img->color;
            img->color = fails ? _colorBlocked : _colorLine;
        }
    const int segments = static_cast<int>(cPlayLoop::corners(_path).size()) - 1;
    for (int k = 0; k < segments && k < static_cast<int>(_lstLine.size()); ++k) {
        _lstLine[static_cast<size_t>(k)]->setActive(true);
        if (_lbGuide) _lbGuide->text = std::to_string(k + 1);
        // A line that succeeds stays whole for a full second: three segments take 0.5 + 0.5 + 1 =
        // 2 s. The blocked line gets 0.5 s a segment, as the cross adds its own second.
        co_await seconds(k == segments - 1 && !fails ? 1.f : 0.5f);
    }
    if (fails) {
        if (_goImageX) {
            _goImageX->setParent(_btns[kBlockingTile]->node(), false);
            _goImageX->anchoredPosition = {};
            _goImageX->localScale = {1.f, 1.f};
            _goImageX->setActive(true);
        }
        if (_lbBanner) _lbBanner->text = kBlockedBanner;
        co_await seconds(1.f);
        hideAllLines();
        if (_lbGuide) _lbGuide->text.clear();
        const Step& s = step(idx);
        // The pair returns to its state before the step, covered and without arrows, so that the
        // fifth step can uncover tiles 9 and 1 again.
        for (Button* b : {_btn1, _btn2}) {
            b->interactable = false;
            if (b->targetGraphic) b->targetGraphic->color = _colorBtnNormal;
        }
        for (int t : {s.first, s.second}) {
            _imgDisables[static_cast<size_t>(t)]->node()->setActive(true);
            _arrows[static_cast<size_t>(t)]->node()->setActive(false);
        }
        // Freed before the next step begins, as its first tap must find both slots empty.
        _btn1 = _btn2 = nullptr;
        step3();
        co_return;
    }
    hideAllLines();
    if (_lbGuide) _lbGuide->text.clear();
    _btn1->node()->setActive(false);
    _btn2->node()->setActive(false);
    _btn1 = _btn2 = nullptr;
    nextStep(idx);
}

void cClassicTut::nextStep(int idx) {
    switch (idx) {
        case 0: step2(); break;
        case 1: step3(); break;
        case 2: step4(); break;
        case 3: step5(); break;
        case 4: step6(); break;
        case 5: step7(); break;
        default: endTutorial(); break;
    }
}

void cClassicTut::endTutorial() {
    _ended = true;
    // A skip can come while a line is being drawn; without this the waiting playStep would go on
    // and begin the next step.
    stopAllRoutines();
    if (cData::Self) cData::Self->doneClassicTutorial();
    if (_goSkipTutorial) _goSkipTutorial->setActive(false);
    if (_pnlEndTutorial) _pnlEndTutorial->setActive(true);
    for (Button* b : _btns) b->node()->setActive(false);
}

void cClassicTut::onClick_btnSkipTutorial() { endTutorial(); }

void cClassicTut::onClick_btnStartGame() { SceneManager::loadScene("02-Demo"); }

void cClassicTut::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

}  // namespace posy

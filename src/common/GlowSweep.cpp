/*
 * Moves one light node over a list of line pieces by making it a child of each piece in turn. play
 * works out a time for each piece and puts the light on the first; update advances _t from 0 to 1
 * on the current piece, then steps to the next, and stop takes the light home after the last.
 * Touches come in separately, from GlowTrigger through touch to the derived class.
 */
#include "common/GlowSweep.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/Node.h"

namespace posy {

void GlowSweep::play(const std::vector<Node*>& lines, float duration) {
    float sum = 0.f;
    for (Node* l : lines) sum += std::max(0.f, l->sizeDelta.x);
    _durations.clear();
    for (Node* l : lines) {
        // Pieces of no width at all share the time evenly rather than dividing by zero.
        const float share = sum > 0.f ? std::max(0.f, l->sizeDelta.x) / sum : 1.f / static_cast<float>(lines.size());
        // Widths of 100 and 300 with a duration of 2 give 0.5 s and 1.5 s. _durations and _lines
        // must keep the same length and order, as update reads both with one index.
        _durations.push_back(share * duration);
    }
    _lines = lines;
    _isMove = true;
    _currentLineIndex = 0;
    _t = 0.f;
    if (_lines.empty() || !_rectMySelf) {
        stop();
        return;
    }
    _rectMySelf->setActive(true);
    setPos(_lines[0]);
}

void GlowSweep::setPos(Node* line) {
    _rectMySelf->setParent(line, false);
    _rectMySelf->anchorMin = {0.5f, 0.5f};
    _rectMySelf->anchorMax = {0.5f, 0.5f};
    _rectMySelf->rotation = 0.f;
    _rectMySelf->localScale = {1.f, 1.f};
    const float w = line->sizeDelta.x;
    // Positions count from the middle of the piece, as the anchors are centred: a width of 80 runs
    // from 40 down to -40.
    _xBegin = w * 0.5f;
    _xEnd = w * -0.5f;
    _rectMySelf->anchoredPosition = {_xBegin, 0.f};
}

void GlowSweep::stop() {
    _isMove = false;
    if (!_rectMySelf) return;
    _rectMySelf->setParent(_tfParent, false);
    _rectMySelf->anchoredPosition = {};
    _rectMySelf->setActive(false);
}

void GlowSweep::update(float dt) {
    if (!_isMove || !_rectMySelf) return;
    const size_t i = static_cast<size_t>(_currentLineIndex);
    if (i >= _lines.size()) {
        stop();
        return;
    }
    const float time = _durations[i];
    // A piece with no time of its own is finished in this single step.
    _t += time > 0.f ? dt / time : 1.f;
    const float x = _xBegin + (_xEnd - _xBegin) * std::clamp(_t, 0.f, 1.f);
    if (std::fabs(x) >= std::fabs(_xEnd)) {
        // Time left over from the finished piece is dropped, and at most one piece is completed in
        // a frame.
        _t = 0.f;
        ++_currentLineIndex;
        if (static_cast<size_t>(_currentLineIndex) < _lines.size()) {
            setPos(_lines[static_cast<size_t>(_currentLineIndex)]);
        } else {
            stop();
        }
    } else {
        _rectMySelf->anchoredPosition = {x, 0.f};
    }
    turnWing();
}

void GlowSweep::turnWing() {
    if (_tfWing && _rectMySelf) _tfWing->rotation = _rectMySelf->rotation;
}

void GlowSweep::touch(BoxCollider& other) {
    if (other.node()->tag == kIceTag) touchedIce(other.node());
}

void GlowTrigger::onTriggerEnter(BoxCollider& other) {
    if (_sweep) _sweep->touch(other);
}

}  // namespace posy

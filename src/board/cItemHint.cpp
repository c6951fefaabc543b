/*
 * Blends a button image between two stored colours on each update while a hint plays, swapping
 * their roles at the end of a run; stopping leaves the last blended colour on the image.
 */
#include "board/cItemHint.h"

#include <utility>

#include "platform/Image.h"

namespace posy {

void cItemHint::setHintColor(const std::vector<Color>& lst_color) {
    if (lst_color.size() < 2) return;
    if (_imgBtn) _imgBtn->color = lst_color[0];
    _colorFrom = lst_color[0];
    _colorTo = lst_color[1];
    _isPlay = true;
}

void cItemHint::stopHintColor() { _isPlay = false; }

void cItemHint::update(float dt) {
    if (!_isPlay) return;
    _t += dt / _duration;
    if (_t > _duration) {
        std::swap(_colorFrom, _colorTo);
        _t = 0.f;
    }
    if (_imgBtn) _imgBtn->color = Color::lerp(_colorFrom, _colorTo, _t);
}

}  // namespace posy

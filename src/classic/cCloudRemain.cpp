#include "classic/cCloudRemain.h"

#include <algorithm>
#include <string>

#include "platform/Image.h"
#include "platform/Label.h"
#include "player/cData.h"

namespace posy {

namespace {
// The capacity as a divisor (a store edited to 0 must not give a fill that is not a number).
float storage() { return static_cast<float>(std::max(1, cData::Self->_cloudStorage)); }
}  // namespace

void cCloudRemain::start() {
    if (_imgMain) _imgMain->fillAmount = static_cast<float>(cData::Self->_cloudRemain) / storage();
    setStorageValue();
    _startRemain = cData::Self->_cloudRemain;
}

void cCloudRemain::playEffect(int currentRemain, int factorNum, std::function<void()> cb) {
    const int end = std::min(currentRemain + factorNum, cData::Self->_cloudStorage);
    begin(currentRemain, end, static_cast<float>(factorNum) / storage(), std::move(cb));
}

void cCloudRemain::setStorageValue() {
    if (_lbRemainValue)
        _lbRemainValue->text = std::to_string(cData::Self->_cloudRemain) + "/" + std::to_string(cData::Self->_cloudStorage);
}

void cCloudRemain::showValue(int value) {
    if (!_lbRemainValue) return;
    // Spaces round the slash while the water moves; the resting form once it has arrived.
    const char* slash = _isPlay ? " / " : "/";
    _lbRemainValue->text = std::to_string(value) + slash + std::to_string(cData::Self->_cloudStorage);
}

}  // namespace posy

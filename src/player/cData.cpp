#include "player/cData.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace posy {

cData* cData::Self = nullptr;

namespace {
int loadInt(const char* key, int def) {
    if (Prefs::hasKey(key)) return Prefs::getInt(key, def);
    Prefs::setInt(key, def);
    return def;
}

std::string loadString(const char* key, const std::string& def) {
    if (Prefs::hasKey(key)) return Prefs::getString(key, def);
    Prefs::setString(key, def);
    return def;
}
}  // namespace

void cData::awake() {
    Self = this;
    load();
}

void cData::onDestroy() {
    if (Self == this) Self = nullptr;
}

void cData::load() {
    _currentLevel = loadInt(kCurrentLevel, 1);
    _totalHint = loadInt(kTotalHint, 3);
    _biTblIdx = loadInt(kBiTblIdx, 0);
    _csTut = loadInt(kCsTut, 0);
    _biTut = loadInt(kBiTut, 0);
    _currentModeUnlocked = loadInt(kCurrentModeUnlocked, 0);
    _totalHammer = loadInt(kTotalHammer, 3);
    _coin = loadInt(kCoin, 30);
    _cloudStorage = loadInt(kCloudStorage, 10);
    _cloudRemain = loadInt(kCloudRemain, 0);
    _mixedColor = loadString(kMixedColor, "");
    _tutMixedMode = loadInt(kTutMixedMode, 0);
}

void cData::setInt(const char* key, int& field, int value) {
    field = value;
    Prefs::setInt(key, value);
}

void cData::updateLevel() {
    int level = _currentLevel + 1;
    if (level > _totalLevel) level = 1;
    setInt(kCurrentLevel, _currentLevel, level);
}

void cData::updateLevel(int level) { setInt(kCurrentLevel, _currentLevel, level > _totalLevel ? 1 : level); }

void cData::updateHint(int value) { setInt(kTotalHint, _totalHint, _totalHint + value); }

void cData::updateCoin(int value) { setInt(kCoin, _coin, _coin + value); }

void cData::doubleAward(int coin, int hint) {
    updateHint(hint);
    updateCoin(coin);
}

void cData::updateHammer(int value) { setInt(kTotalHammer, _totalHammer, _totalHammer + value); }

void cData::upgradeCloud(int value) { setInt(kCloudStorage, _cloudStorage, _cloudStorage + value); }

void cData::updateCloudRemain(int value) { setInt(kCloudRemain, _cloudRemain, value); }

void cData::setBreakIceTblIndex(int idx) { setInt(kBiTblIdx, _biTblIdx, idx); }

void cData::updateBreakIceTblIndex() { setInt(kBiTblIdx, _biTblIdx, _biTblIdx + 1); }

void cData::resetBreakIceTblIndex() { setInt(kBiTblIdx, _biTblIdx, 0); }

void cData::updateMixedColor(const std::string& value) {
    _mixedColor = value;
    Prefs::setString(kMixedColor, value);
}

void cData::doneClassicTutorial() { setInt(kCsTut, _csTut, 1); }

void cData::doneBreakIceTutorial() { setInt(kBiTut, _biTut, 1); }

void cData::doneTutorialMixedMode() { setInt(kTutMixedMode, _tutMixedMode, 1); }

void cData::doneClassicMode() {
    setInt(kCurrentModeUnlocked, _currentModeUnlocked, 1);
    setInt(kCurrentLevel, _currentLevel, 1);
}

void cData::doneEffectUnlockChallengeMode() { setInt(kCurrentModeUnlocked, _currentModeUnlocked, 2); }

void cData::unlockBreakIceMode() {
    Log::line(str("unlockBreakIceMode, _currentModeUnlocked = ", _currentModeUnlocked));
    setInt(kCurrentModeUnlocked, _currentModeUnlocked, 3);
}

void cData::unlockNextColorMode() {
    Log::line(str("unlockNextColorMode, _currentModeUnlocked = ", _currentModeUnlocked));
    // The stage never rises above the ceiling; at the ceiling the level stays as it is too.
    if (_currentModeUnlocked >= kStageCeiling) return;
    setInt(kCurrentModeUnlocked, _currentModeUnlocked, _currentModeUnlocked + 1);
    setInt(kCurrentLevel, _currentLevel, 1);
}

bool cData::isFinalLevel(int currentLevel) const { return currentLevel == _totalLevel; }

}  // namespace posy

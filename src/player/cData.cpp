#include "player/cData.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace posy {

cData* cData::Self = nullptr;

namespace {

// The ranges a loaded value must lie in. Counts stop well short of the 32-bit limit, so that adding an
// award to any count that passes can never overflow.
constexpr int kCountCeiling = 1000000000;
constexpr int kBreakIceTables = 103;
constexpr int kColourModes = 8;
constexpr int kMinCloudStorage = 10;

const char* kindName(PrefKind k) {
    switch (k) {
        case PrefKind::Int: return "an integer";
        case PrefKind::Float: return "a float";
        case PrefKind::Text: return "a text";
    }
    return "a value";
}

void badValue(const char* key, const std::string& what, const std::string& def) {
    Log::line(str("cData: ", printable(Prefs::store()->name(), 300), ": key \"", key, "\" holds ", what, "; using the default ", def));
}

// The stored integer when it lies in lo .. hi. A missing key, or one that holds another kind or a value
// out of range, gets the default, written back (with one log line unless it was missing).
int loadInt(const char* key, int def, int lo, int hi) {
    if (const std::optional<PrefKind> kind = Prefs::kindOf(key)) {
        if (*kind != PrefKind::Int) {
            badValue(key, str(kindName(*kind), ", not an integer"), std::to_string(def));
        } else {
            const int v = Prefs::getInt(key, def);
            if (v >= lo && v <= hi) return v;
            badValue(key, str(v, ", outside ", lo, " to ", hi), std::to_string(def));
        }
    }
    Prefs::setInt(key, def);
    return def;
}

// The stored water, as loadInt does, but more than the cloud holds (its capacity was mended, or the
// file edited) is kept at the capacity rather than lost.
int loadWater(int capacity) {
    if (Prefs::kindOf(cData::kCloudRemain) == PrefKind::Int) {
        const int v = Prefs::getInt(cData::kCloudRemain, 0);
        if (v > capacity && v <= kCountCeiling) {
            Log::line(str("cData: ", printable(Prefs::store()->name(), 300), ": key \"", cData::kCloudRemain, "\" holds ", v,
                          ", more than the cloud's capacity ", capacity, "; using ", capacity));
            Prefs::setInt(cData::kCloudRemain, capacity);
            return capacity;
        }
    }
    return loadInt(cData::kCloudRemain, 0, 0, capacity);
}

// The mixed mode's colours: empty, or a short text of pieces joined by "," of which at least one is a
// colour index 0 .. 7. The scenes that read it skip the pieces they cannot use and log them; a text with
// nothing usable in it, or longer than any choice of colours can make, is not theirs to read.
constexpr size_t kColourTextLimit = 64;

bool isColourList(const std::string& text) {
    if (text.empty()) return true;
    if (text.size() > kColourTextLimit) return false;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (piece.size() == 1 && piece[0] >= '0' && piece[0] < '0' + kColourModes) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

std::string loadColourList(const char* key) {
    if (const std::optional<PrefKind> kind = Prefs::kindOf(key)) {
        if (*kind != PrefKind::Text) {
            badValue(key, str(kindName(*kind), ", not a text"), "\"\"");
        } else {
            std::string v = Prefs::getString(key);
            if (isColourList(v)) return v;
            badValue(key, str("the text \"", printable(v, 40), "\", no colour index 0 to ", kColourModes - 1,
                              " among pieces joined by \",\""),
                     "\"\"");
        }
    }
    Prefs::setString(key, "");
    return "";
}

}  // namespace

int cData::storedStage() {
    if (Prefs::kindOf(kCurrentModeUnlocked) != PrefKind::Int) return 0;
    const int v = Prefs::getInt(kCurrentModeUnlocked, 0);
    return v >= 0 && v <= kStageCeiling ? v : 0;
}

std::string cData::storedMixedColor() {
    if (Prefs::kindOf(kMixedColor) != PrefKind::Text) return "";
    std::string v = Prefs::getString(kMixedColor);
    return isColourList(v) ? v : "";
}

void cData::awake() {
    Self = this;
    load();
}

void cData::onDestroy() {
    if (Self == this) Self = nullptr;
}

void cData::load() {
    _currentLevel = loadInt(kCurrentLevel, 1, 1, _totalLevel);
    _totalHint = loadInt(kTotalHint, 3, 0, kCountCeiling);
    _biTblIdx = loadInt(kBiTblIdx, 0, 0, kBreakIceTables - 1);
    _csTut = loadInt(kCsTut, 0, 0, 1);
    _biTut = loadInt(kBiTut, 0, 0, 1);
    _currentModeUnlocked = loadInt(kCurrentModeUnlocked, 0, 0, kStageCeiling);
    _totalHammer = loadInt(kTotalHammer, 3, 0, kCountCeiling);
    _coin = loadInt(kCoin, 30, 0, kCountCeiling);
    _cloudStorage = loadInt(kCloudStorage, 10, kMinCloudStorage, kCountCeiling);
    _cloudRemain = loadWater(_cloudStorage);
    _mixedColor = loadColourList(kMixedColor);
    _tutMixedMode = loadInt(kTutMixedMode, 0, 0, 1);
    _extraAds = loadInt(kExtraAds, 0, 0, kExtraAdsToOpen);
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

void cData::countExtraAd() { setInt(kExtraAds, _extraAds, std::min(kExtraAdsToOpen, _extraAds + 1)); }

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

// The game scene's level end: the award, the next level and stage, the unlock panels, the fireworks.
#include "classic/cGame.h"

#include "effects/cFw.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

void cGame::showWinGame() {
    if (cSound::Self) cSound::Self->playSound(eSOUND::END_GAME);
    cData& data = *cData::Self;
    const int won = data._currentLevel;
    if (data._currentModeUnlocked < 3)
        data.updateLevel(won + 1);  // 1 again past the last level
    else if (won == 1)
        data.updateLevel(17);  // a colour mode has a first and a last level only
    data.updateHint(1);
    data.updateCoin(_winLevelPrice);
    refreshHintLabel();
    refreshCoinLabel();
    hideAllBox();
    const bool final = data.isFinalLevel(won);
    Log::line(str("show panel next level, currentLevel = ", data._currentLevel));
    Log::line(str("isFinalLevel = ", final ? "True" : "False", ", current_level = ", won));
    _goCurrentUnlockPanel = nullptr;
    if (final) {
        if (data._currentModeUnlocked <= 1) {
            _goCurrentUnlockPanel = _goPanelUnlockNewFlower;
            data.doneClassicMode();
        } else if (data._currentModeUnlocked == 2) {
            data.unlockBreakIceMode();
            _goCurrentUnlockPanel = _goPanelUnlockColorMode;
        } else {
            data.unlockNextColorMode();
            _goCurrentUnlockPanel = data._currentModeUnlocked <= 10 ? _goPanelUnlockNewColorMode : _goPanelUnlockMixedMode;
        }
        if (_goCurrentUnlockPanel) _goCurrentUnlockPanel->setActive(true);
    }
    // The level-end panel is drawn above a waiting unlock panel; its next-level button reveals it.
    if (_goPanelNextLevel) _goPanelNextLevel->setActive(true);
}

void cGame::onClick_btnUnlockFlowerOK() {
    playClick();
    if (_canvasGamePlay) _canvasGamePlay->setActive(false);
    if (_canvasFirework) _canvasFirework->setActive(true);
    if (_cFw) _cFw->play_fw();
}

void cGame::onClick_btnUnlockNewColorMode() {
    playClick();
    SceneManager::loadScene("01-Mode");
}

void cGame::onClick_btnUnlockMixedMode() {
    playClick();
    SceneManager::loadScene("01-Mode");
}

void cGame::onClick_btnTestFw() {
    if (_cFw) _cFw->play_fw();
}

}  // namespace posy

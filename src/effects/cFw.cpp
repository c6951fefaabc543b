/*
 * Runs the show from one flag: play_fw() sets playing_, swaps the canvases and starts launch(),
 * which switches the emitters on in turn and at the end loads the menu. update() times how long
 * the show has run, so that onClick_sky() can ignore early taps. The sound picture is refreshed
 * from cSound at the start and after each toggle made here.
 */
#include "effects/cFw.h"

#include "effects/cFwItem.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "player/cSound.h"

namespace posy {

void cFw::start() {
    // play_fw() may run before start(); resetting the canvases then would hide the running show.
    if (!playing_) {
        if (_canvasGameplay) _canvasGameplay->setActive(true);
        if (_canvasFirework) _canvasFirework->setActive(false);
        for (cFwItem* fw : m_lst_fw)
            if (fw) fw->node()->setActive(false);
    }
    if (_goLeave) _goLeave->setActive(false);
    refreshSoundOn();
}

void cFw::play_fw() {
    if (playing_) return;
    playing_ = true;
    if (_canvasGameplay) _canvasGameplay->setActive(false);
    if (_canvasFirework) _canvasFirework->setActive(true);
    refreshSoundOn();
    startRoutine(launch());
}

void cFw::update(float dt) {
    if (playing_) shownFor_ += dt;
}

void cFw::onClick_sky() {
    if (!playing_ || shownFor_ < kLeaveAfter || !_goLeave) return;
    _goLeave->setActive(true);
}

void cFw::onClick_btnLeave() {
    if (!SceneManager::loadScene(kMenuScene)) Log::line(str("scene not available: ", kMenuScene));
}

void cFw::onClick_btnSound() {
    if (cSound::Self) cSound::Self->IsSoundOff(!cSound::Self->IsSoundOff());
    refreshSoundOn();
}

void cFw::refreshSoundOn() {
    if (!_imgSoundOn) return;
    const bool off = cSound::Self && cSound::Self->IsSoundOff();
    _imgSoundOn->node()->setActive(!off);
}

Routine cFw::launch() {
    for (cFwItem* fw : m_lst_fw) {
        if (!fw) continue;
        fw->node()->setActive(true);
        fw->m_allow_play = true;
        // The pause follows the last emitter too: six emitters take 3 to 6 s, and the menu loads
        // 43 to 46 s after the start.
        co_await seconds(Random::range(kLaunchGapMin, kLaunchGapMax));
    }
    co_await seconds(kShowSeconds);
    if (!SceneManager::loadScene(kMenuScene)) Log::line(str("scene not available: ", kMenuScene));
}

}  // namespace posy

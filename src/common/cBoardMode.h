#pragma once
// The base of every board mode's controller: the shared play loop plus what the modes play and show
// alike. The loop's clicks, matches and mistakes sound through the scene's sound player, a matched
// pair bursts through the scene's match burst, the sound button flips the record's sound setting and
// its picture, and the button click of a mode's own buttons.
#include "board/cPlayLoop.h"

namespace posy {

class Node;

class cBoardMode : public cPlayLoop {
public:
    Node* _imgSoundOn = nullptr;  // the sound button's sound-on picture, shown while the sound is on

    // Sound on or off, kept in the record; the button's picture follows.
    void onClick_btnSound();
    // Shows _imgSoundOn as the record's sound setting says.
    void showSoundState();

    void playLoopSound(eLOOP_SOUND s) override;
    void playMatchBurst(Vec2 a, Vec2 b, Vec2 size) override;

    // The click of a mode's own button (hint, hammer, panels).
    static void playButtonSound();
};

}  // namespace posy

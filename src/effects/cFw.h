#pragma once
// The fireworks show that follows the end of the classic mode.
//
// play_fw() swaps the play canvas for the fireworks canvas and launches the emitters of `m_lst_fw`
// one after another, kLaunchGapMin to kLaunchGapMax seconds apart; kShowSeconds after the last launch
// the menu is loaded. Each emitter then fires again and again on its own (cFwItem).
//
// The director must live outside both canvases: it hides one and shows the other, and its launch
// routine stops if its own node is hidden.
#include <vector>

#include "platform/Behaviour.h"

namespace posy {

class Image;
class Node;
class cFwItem;

class cFw : public Behaviour {
public:
    static constexpr float kLaunchGapMin = 0.5f;
    static constexpr float kLaunchGapMax = 1.f;
    static constexpr float kShowSeconds = 40.f;
    static constexpr const char* kMenuScene = "01-Mode";
    // A tap on the sky this long after the start offers the way to the menu.
    static constexpr float kLeaveAfter = 3.f;

    std::vector<cFwItem*> m_lst_fw;  // in launch order
    Node* _canvasGameplay = nullptr;
    Node* _canvasFirework = nullptr;
    Image* _imgSoundOn = nullptr;  // the sound-on picture of the show's sound button
    Node* _goLeave = nullptr;      // the button to the menu, shown after a tap on the sky

    // Shows the play canvas, hides the fireworks canvas and every emitter (unless the show has
    // already been started) and shows the sound-on picture by the player's choice.
    void start() override;

    // Starts the show; a show already running goes on as it is.
    void play_fw();
    // Turns the sound off or on.
    void onClick_btnSound();
    // A tap on the sky: after the first seconds it shows the button to the menu.
    void onClick_sky();
    void onClick_btnLeave();
    void update(float dt) override;
    // Its clock only counts to the moment a tap on the sky may leave; the show's own emitters and
    // routine keep the steps coming while it plays.
    double updateDueIn() const override { return playing_ && shownFor_ < kLeaveAfter ? kLeaveAfter - shownFor_ : kNever; }

    bool playing() const { return playing_; }

private:
    Routine launch();
    void refreshSoundOn();
    bool playing_ = false;
    float shownFor_ = 0.f;
};

}  // namespace posy

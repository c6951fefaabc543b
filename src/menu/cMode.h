#pragma once
// The mode menu "01-Mode", the hub of the game: it shows the modes the player has reached, plays the
// challenge-unlock animation once, runs the three-tap introduction of the mixed mode and keeps the
// colours chosen for it in the player record.
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "player/cData.h"

namespace posy {

class Animation;
class Button;
class Image;
class Label;
class Node;
class cMixedModeTut;
class cTapAnswer;

class cMode : public Behaviour {
public:
    static constexpr float kUnlockClipSeconds = 2.f;

    // --- buttons and covers
    Button* _btnModeClassic = nullptr;
    Button* _btnModeChallenge = nullptr;
    Button* _btnModeMixed = nullptr;
    Button* _btnModeExtraDisable = nullptr;     // over the extra mode while it is locked
    Button* _btnModeBreakIceDisable = nullptr;  // over the break-ice mode while it is locked
    // --- the extra-mode panel
    Node* _pnlExtra = nullptr;
    Label* _lbWatchAds = nullptr;
    Button* _btnWatchAds = nullptr;
    cTapAnswer* _cTapAnswer = nullptr;  // says why a tap does nothing
    // --- the challenge-unlock animation
    Node* _goAnimFirstTimeUnlockChallenge = nullptr;
    Animation* _animUnlockChallenge = nullptr;
    Animation* _animChallengeSparkling = nullptr;
    // --- the mixed mode
    std::vector<cMixedModeTut*> _cTutMixedModes;  // the three introduction steps
    std::vector<Image*> _imgColorModes;           // one swatch per colour mode
    std::vector<Color> _colorModes;               // the lit colour of each swatch
    std::vector<Image*> _imgColorModeSelects;     // the selection mark of each colour
    std::vector<Button*> _btnColorModes;          // one per colour, to pick it for the mixed mode
    Color _colorDisable;                          // a locked swatch, an unselected mark
    Color _colorSelectMixed;                      // a selected mark

    bool _allowExtra = false;
    bool _allowBreakIce = false;
    int _countWatchAds = 0;  // videos watched from the extra-mode panel, from the record
    int _totalAds = cData::kExtraAdsToOpen;
    bool _isAnimCountAds = false;  // an advert was asked for from the extra-mode panel
    bool _isGetReward = false;     // set by the advert component when that advert pays out
    // The count's pulse when a video from the panel pays out, and the pause before the tenth opens
    // the mode.
    static constexpr float kCountPulseSeconds = 0.5f;
    static constexpr float kOpenPause = 0.6f;
    // The scene's advert component: shows a rewarded video.
    std::function<void()> _showRewardAd;
    std::vector<int> _lstSelectColor;  // the chosen colours, in the order of choosing

    void awake() override;
    void start() override;
    void update(float dt) override;
    // Keys only, and a video's payout waiting to be counted.
    double updateDueIn() const override { return _isGetReward ? 0.0 : kNever; }

    // --- buttons
    void onClick_btnModeClassic();
    void onClick_btnModeChallenge();
    void onClick_btnModeExtra();
    void onClick_btnModeExtraDisable();
    void onClick_btnClose();
    void onClick_btnWatchAds();
    void onClick_btnModeBreakIce();
    void onClick_btnColorMode(int idx);
    void onClick_btnModeFree();
    void onClick_btnChoseMixed(int idx);
    // Taps that cannot do what they ask: each is answered with a line and changes nothing.
    void onClick_btnModeBreakIceDisable();
    void onClick_btnColorLocked(int idx);
    // A video asked for from the panel found none loaded.
    void onRewardNotReady();
    // A video from the panel paid out: the record counts it, the label counts down, the tenth opens
    // the extra mode.
    Routine countWatchedAd();

    // The challenge-unlock animation: both clips, then stage 2 is written.
    Routine effectUnlockChallengeMode();
    // Marks the colours of the saved text; malformed pieces are logged and skipped.
    void restoreMixedColor(const std::string& text);

    // The indices joined by "," ("4,6").
    static std::string joinColors(const std::vector<int>& indices);
    // Loads a scene; one not in the game is refused with a log line naming it. True when loading.
    static bool loadScene(const std::string& name);

private:
    void startMixedTutorial();
    void showWatchAdsLabel();
};

}  // namespace posy

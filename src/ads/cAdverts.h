#pragma once
// The advert component of a scene: it keeps the shared rewarded video loaded, shows it when the
// scene asks, hands its payout to the scene's controller through a callback, and shows an interstitial
// on request. It knows no mode: the scene builder tells it what a payout grants.
//
// Only the current scene's component handles the shared video's events: it subscribes when the
// scene starts and unsubscribes when the scene goes. A video is requested 5 s after the start and
// again each time one closes. Every request is child-directed, names the audience female and carries
// "color_bg" = "9B30FF". The payout only opens panels; the player takes the grant on the panel.
#include <functional>
#include <memory>
#include <string>

#include "platform/Behaviour.h"

namespace posy {

namespace ads {
struct AdRequest;
struct Reward;
class Interstitial;
class RewardedVideo;
}  // namespace ads

class cAdverts : public Behaviour {
public:
    static cAdverts* Self;
    // Seconds from the start of the scene to the first rewarded-video request.
    static constexpr float kFirstRequestDelay = 5.f;

    // Set by the scene for the controller it holds: what a paid-out video grants (the controller opens
    // its grant panel or notes the reward), and what a request finds when no video is loaded (the game
    // scene's countdown resumes). Either may be empty.
    std::function<void()> _grantReward;
    std::function<void()> _onRewardNotReady;
    // The advert units: an interstitial and a rewarded one for each of two phone platforms; the
    // first platform's pair is used.
    std::string _androidUnitId = "posy-android-interstitial";
    std::string _iosUnitId = "posy-ios-interstitial";
    std::string _androidRewardId = "posy-android-rewarded";
    std::string _iosRewardId = "posy-ios-rewarded";

    std::shared_ptr<ads::Interstitial> _interstitial;
    std::shared_ptr<ads::RewardedVideo> _rewardBasedVideo;
    bool m_isCallShowAd = false;  // an interstitial was asked for and not shown yet
    bool m_isShowAd = false;      // the last request to show an interstitial showed one
    std::string msg;              // what the interstitial did last, for diagnosis

    void awake() override;
    void start() override;
    void onDestroy() override;

    void showRewardAd();
    void ShowInterstital();
    void RequestInterstitial();
    void CreateRewardedAd();
    void RequestRewardedAd();
    static ads::AdRequest createAdRequest();

private:
    void interstitialLog(const std::string& line);
    void onRewarded(const ads::Reward& reward);
    void destroyInterstitial();
};

}  // namespace posy

/*
 * Runs a scene's two kinds of advert, which are held differently. The rewarded video comes from a
 * shared instance, so the component only attaches handlers to it in start and takes them off in
 * onDestroy. An interstitial belongs to one request: it is created, loaded, shown and, once
 * closed, destroyed and replaced by a new one. Two flags carry a wish to show across the wait for
 * loading, and both kinds build their requests in the same function.
 */
#include "ads/cAdverts.h"

#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"

namespace posy {

cAdverts* cAdverts::Self = nullptr;

void cAdverts::awake() { Self = this; }

void cAdverts::start() {
    CreateRewardedAd();
    invoke("RequestRewardedAd", kFirstRequestDelay, [this] { RequestRewardedAd(); });
    // The first interstitial, so that a later ShowInterstital finds one loaded or on its way.
    RequestInterstitial();
}

void cAdverts::onDestroy() {
    if (_rewardBasedVideo) {
        ads::RewardedVideo& v = *_rewardBasedVideo;
        // These five events share one handler type and fit one loop; onRewarded passes a reward
        // and is taken off separately. The handlers are keyed by this and some capture it, so none
        // may stay on the shared video after the component goes.
        for (auto* e : {&v.onLoaded, &v.onOpening, &v.onClosed, &v.onLeavingApplication, &v.onStarted}) e->unsubscribe(this);
        v.onRewarded.unsubscribe(this);
    }
    destroyInterstitial();
    // Another component's awake may already have replaced Self, and that newer pointer must stay.
    if (Self == this) Self = nullptr;
}

ads::AdRequest cAdverts::createAdRequest() {
    ads::AdRequest r;
    r.childDirected = true;
    r.gender = ads::Gender::Female;
    r.extras["color_bg"] = "9B30FF";
    return r;
}

// ------------------------------------------------------------------ rewarded video

void cAdverts::showRewardAd() {
    if (_rewardBasedVideo && _rewardBasedVideo->isLoaded()) {
        _rewardBasedVideo->show();
        return;
    }
    Log::line("Rewarded ad is not ready yet");
    if (_onRewardNotReady) _onRewardNotReady();
}

void cAdverts::CreateRewardedAd() {
    _rewardBasedVideo = ads::RewardedVideo::instance();
    ads::RewardedVideo& v = *_rewardBasedVideo;
    v.onLoaded.subscribe(this, [] { Log::line("Rewarded video loaded"); });
    v.onOpening.subscribe(this, [] { Log::line("Rewarded video opening"); });
    v.onStarted.subscribe(this, [] { Log::line("Rewarded video started"); });
    v.onLeavingApplication.subscribe(this, [] { Log::line("Rewarded video left the application"); });
    v.onClosed.subscribe(this, [this] {
        RequestRewardedAd();
        Log::line("Rewarded video closed");
    });
    v.onRewarded.subscribe(this, [this](const ads::Reward& reward) { onRewarded(reward); });
}

void cAdverts::RequestRewardedAd() {
    if (_rewardBasedVideo) _rewardBasedVideo->loadAd(createAdRequest(), _androidRewardId);
}

void cAdverts::onRewarded(const ads::Reward& reward) {
    Log::line(str("Rewarded video paid out: amount = ", reward.amount, ", type = ", reward.type));
    // Amount and type are only logged; the callback receives neither, so the grant doesn't depend
    // on them.
    if (_grantReward) _grantReward();
}

// ------------------------------------------------------------------ interstitial

void cAdverts::ShowInterstital() {
    // Set before the check: if the advert is still loading, the flag stays true and the onLoaded
    // handler shows it on arrival.
    m_isCallShowAd = true;
    if (_interstitial && _interstitial->isLoaded()) {
        _interstitial->show();
        m_isShowAd = true;
        return;
    }
    Log::line("interstital is not ready yet");
    msg += "\ninterstital is not ready yet";
    m_isShowAd = false;
}

void cAdverts::RequestInterstitial() {
    // Clearing both flags drops any earlier wish to show, so the new advert waits for the next
    // ShowInterstital.
    m_isCallShowAd = false;
    m_isShowAd = false;
    msg = "RequestInterstitial";
    Log::line("RequestInterstitial ANDROID , adUnitId = " + _androidUnitId);
    destroyInterstitial();
    _interstitial = ads::Interstitial::create(_androidUnitId);
    ads::Interstitial& ad = *_interstitial;
    ad.onLoaded.subscribe(this, [this] {
        interstitialLog("On Ad Loaded event received.");
        if (!m_isShowAd && m_isCallShowAd) {
            _interstitial->show();
            m_isCallShowAd = false;
        }
    });
    ad.onFailedToLoad.subscribe(this, [this](const std::string& message) {
        interstitialLog("Interstitial Failed to load: " + message);
    });
    ad.onOpening.subscribe(this, [this] { interstitialLog("On Ad Opening event received."); });
    ad.onClosed.subscribe(this, [this] {
        interstitialLog("On Ad Closed event received.");
        destroyInterstitial();
        RequestInterstitial();
    });
    ad.onLeavingApplication.subscribe(this, [this] { interstitialLog("On Ad LeavingApplication event received."); });
    // Loading comes after all the subscriptions, so no event it raises can be missed.
    ad.loadAd(createAdRequest());
}

void cAdverts::interstitialLog(const std::string& line) {
    Log::line(line);
    msg = line;
}

void cAdverts::destroyInterstitial() {
    if (!_interstitial) return;
    _interstitial->destroy();
    _interstitial.reset();
}

}  // namespace posy

#pragma once
// The player record: everything the game remembers from one run to the next.
//
// Each value is a public field and an entry of the preference store under a short key. The record
// loads every value when it awakes (a missing key is written with its default) and writes the store
// at the moment a value changes; it never deletes a key. One record lives in each scene and is
// reached through Self while it lives.
#include <string>

#include "platform/Behaviour.h"

namespace posy {

class cData : public Behaviour {
public:
    static cData* Self;

    // Levels of the classic and challenge stages.
    static constexpr int _totalLevel = 17;

    // Store keys.
    static constexpr const char* kCurrentLevel = "currentLevel";
    static constexpr const char* kTotalHint = "total_hint";
    static constexpr const char* kBiTblIdx = "bits";
    static constexpr const char* kCsTut = "cstut";
    static constexpr const char* kBiTut = "bitut";
    static constexpr const char* kCurrentModeUnlocked = "cmu";
    static constexpr const char* kTotalHammer = "hammer";
    static constexpr const char* kCoin = "c";
    static constexpr const char* kCloudStorage = "cs";
    static constexpr const char* kCloudRemain = "cm";
    static constexpr const char* kMixedColor = "mc";
    static constexpr const char* kTutMixedMode = "tm";
    static constexpr const char* kExtraAds = "xa";

    // Videos watched from the locked extra mode's panel that open it.
    static constexpr int kExtraAdsToOpen = 10;

    // Stage numbers of _currentModeUnlocked: 0 classic, 1 challenge reveal pending, 2 challenge,
    // 3 to 10 colour modes, 11 mixed mode open, 12 the ceiling.
    static constexpr int kStageCeiling = 12;

    int _currentLevel = 1;         // level within the current stage, 1 .. _totalLevel
    int _totalHint = 3;            // hints owned
    int _biTblIdx = 0;             // next break-ice table
    int _csTut = 0;                // 1 once the classic tutorial is finished
    int _biTut = 0;                // 1 once the break-ice tutorial is finished
    int _currentModeUnlocked = 0;  // the player's stage
    int _totalHammer = 3;          // hammers owned
    int _coin = 30;                // coins owned
    int _cloudStorage = 10;        // the cloud's capacity, in seconds of countdown
    int _cloudRemain = 0;          // seconds of countdown stored in the cloud
    std::string _mixedColor;       // colour sets of the mixed mode, indices joined by ","
    int _tutMixedMode = 0;         // 1 once the mixed-mode introduction is finished
    int _extraAds = 0;             // videos watched from the locked extra mode's panel, 0 .. kExtraAdsToOpen

    void awake() override;
    void onDestroy() override;

    // Reads every value from the store, in key order; a missing key gets its default, written back. So
    // does a bad value (another kind, or outside its range: a level outside 1 .. 17, a stage above 12,
    // a negative count, a break-ice index outside 0 .. 102, a "mc" with no colour index in it, more
    // than kExtraAdsToOpen videos for the extra mode), with
    // one log line naming the store and the key.
    void load();

    void updateLevel();            // next level, wrapping to 1 past _totalLevel
    void updateLevel(int level);   // that level, or 1 past _totalLevel
    void updateHint(int value);
    void updateCoin(int value);
    void doubleAward(int coin, int hint);
    void updateHammer(int value);
    void upgradeCloud(int value);
    void updateCloudRemain(int value);
    void setBreakIceTblIndex(int idx);
    void updateBreakIceTblIndex();
    void resetBreakIceTblIndex();
    void updateMixedColor(const std::string& value);
    void doneClassicTutorial();
    void doneBreakIceTutorial();
    void doneTutorialMixedMode();
    // One more video watched from the locked extra mode's panel (no more than kExtraAdsToOpen count).
    void countExtraAd();
    void doneClassicMode();
    void doneEffectUnlockChallengeMode();
    void unlockBreakIceMode();
    void unlockNextColorMode();
    bool isFinalLevel(int currentLevel) const;

    // The stage and the mixed mode's colours as a record would load them from the store now (a bad
    // or missing value as its default), read without writing anything: what a scene about to open
    // will deal from.
    static int storedStage();
    static std::string storedMixedColor();

private:
    static void setInt(const char* key, int& field, int value);
};

}  // namespace posy

// The sound players: the stored on/off choice, one interface sound at a time, the effect pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "player/cSound.h"

using namespace posy;

namespace {

// Frame time and clip lengths are binary fractions, so simulated time adds up exactly.
constexpr float kTick = 1.f / 64.f;

// Samples are all zero, since the tests care only how long a clip lasts: 0.25 s gives a quarter of
// kRate samples, and any fraction of a sample is cut off.
AudioClip clipOf(float seconds, const std::string& name) {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<size_t>(seconds * AudioClip::kRate), 0);
    return c;
}

// Remembers which clips were started and which voices stopped.
class RecordingOutput : public AudioOutput {
public:
    std::vector<std::string> plays;
    int stops = 0;
    // The id returned is the number of plays so far, so ids begin again at 1 after a test clears
    // plays. stop() ignores the id, so its count is unaffected.
    int play(const AudioClip& clip, float, bool) override {
        plays.push_back(clip.name);
        return static_cast<int>(plays.size());
    }
    void stop(int) override { ++stops; }
};

// Order matters: entry i here, kClipNames[i] and sources[i] belong together, and several tests
// cast the enum value straight to that index.
const eSOUND kAllSounds[] = {eSOUND::CLICK_ITEM, eSOUND::END_GAME, eSOUND::EAT, eSOUND::WRONG, eSOUND::CLICK_BUTTON};
const char* const kClipNames[] = {"click_item", "end_game", "eat", "wrong", "click_button"};

struct SoundFixture : ::testing::Test {
    MemoryPrefs store;
    Engine engine;
    RecordingOutput out;
    // The audio sources point into this vector. It is filled before a scene can be built and must
    // not grow later, or those pointers would dangle.
    std::vector<AudioClip> clips;
    AudioClip blop = clipOf(0.25f, "blop");
    // This pointer and the ones below belong to the loaded scene. build() sets them again on each
    // load of "s"; once another scene replaces it they must not be followed.
    cSound* sound = nullptr;
    cSoundEffectPool* pool = nullptr;
    AudioSource* sources[5] = {};

    SoundFixture() {
        Prefs::use(&store);
        for (const char* name : kClipNames) clips.push_back(clipOf(0.5f, name));
        engine.registerScene("s", [this](Scene& s) { build(s); });
        engine.setAudioOutput(&out);
    }
    // The engine and Prefs are detached here because members are destroyed in reverse order: out
    // goes before engine, while the engine would still point to it.
    ~SoundFixture() override {
        engine.setAudioOutput(nullptr);
        Prefs::use(nullptr);
    }

    void build(Scene& s) {
        Node* root = s.createRoot("Canvas");
        sound = root->createChild("Sound")->add<cSound>();
        for (int i = 0; i < 5; ++i) sources[i] = root->createChild(kClipNames[i])->add<AudioSource>(&clips[size_t(i)]);
        sound->m_au_click_item = sources[0];
        sound->m_au_end_game = sources[1];
        sound->m_au_eat = sources[2];
        sound->m_au_wrong = sources[3];
        sound->m_au_click_button = sources[4];
        Node* poolNode = root->createChild("Pool");
        pool = poolNode->add<cSoundEffectPool>();
        for (int i = 0; i < 3; ++i) {
            Node* n = poolNode->createChild("Blop" + std::to_string(i));
            auto* item = n->add<cSoundEffectPoolItem>();
            item->_au = n->add<AudioSource>(&blop);
            // An inactive node marks a free item, so the pool starts with all three free. The push
            // order below is the order in which playSound() tries them.
            n->setActive(false);
            pool->_lstBlop3.push_back(item);
        }
    }
    void load() {
        engine.loadNow("s");
        engine.step(kTick);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kTick);
    }
    // Indices of the sources now sounding, in ascending order. Comparing with a single-element
    // list therefore checks two things at once: that source plays and the other four are silent.
    std::vector<int> playing() const {
        std::vector<int> on;
        for (int i = 0; i < 5; ++i)
            if (sources[i]->isPlaying()) on.push_back(i);
        return on;
    }
    // Reads the node's active state and not the audio, because an item stays taken for a while
    // after its clip has ended.
    std::vector<bool> busy() const {
        std::vector<bool> b;
        for (auto* item : pool->_lstBlop3) b.push_back(item->node()->activeSelf());
        return b;
    }
};

TEST_F(SoundFixture, SelfLivesWithItsScene) {
    load();
    EXPECT_EQ(cSound::Self, sound);
    engine.registerScene("empty", [](Scene& s) { s.createRoot("Canvas"); });
    engine.loadNow("empty");
    EXPECT_EQ(cSound::Self, nullptr);
}

TEST_F(SoundFixture, ReadingTheChoiceFollowsTheStore) {
    struct Case {
        const char* name;
        bool hasKey;
        int value;
        bool off;
    };
    // Just the exact value 1 means off; a missing key and any other number, such as 2 or -1, read
    // as on.
    const Case cases[] = {{"missing", false, 0, false}, {"one", true, 1, true}, {"zero", true, 0, false}, {"two", true, 2, false},
                          {"minusOne", true, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store, which dies with the iteration. The next case installs
        // another before anything reads it, and after the last one the fixture's store is put
        // back.
        MemoryPrefs fresh;
        Prefs::use(&fresh);
        if (c.hasKey) fresh.setInt("soundOff", c.value);
        load();
        EXPECT_FALSE(sound->_isSoundOff);  // a new player starts on, whatever is stored
        EXPECT_EQ(sound->IsSoundOff(), c.off);
        EXPECT_EQ(sound->_isSoundOff, c.off);
        EXPECT_EQ(fresh.hasKey("soundOff"), c.hasKey);  // reading never writes
    }
    Prefs::use(&store);
}

TEST_F(SoundFixture, WritingTheChoiceStoresOneOrZero) {
    load();
    sound->IsSoundOff(true);
    EXPECT_TRUE(sound->_isSoundOff);
    // The default of -1 is neither valid answer, so a key that was never written fails the check.
    EXPECT_EQ(store.getInt("soundOff", -1), 1);
    sound->IsSoundOff(!sound->IsSoundOff());
    EXPECT_FALSE(sound->_isSoundOff);
    EXPECT_EQ(store.getInt("soundOff", -1), 0);
    // The next scene's player reads the same choice.
    sound->IsSoundOff(true);
    // Loading again builds a new cSound whose cached flag is false, so the choice can come only
    // from the store.
    load();
    EXPECT_TRUE(sound->IsSoundOff());
}

TEST_F(SoundFixture, EachSoundPlaysItsOwnSource) {
    load();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kClipNames[i]);
        // No time passes between rounds, so from the second on the previous sound is still
        // playing; the check on playing() also shows that it was cut.
        out.plays.clear();
        sound->playSound(kAllSounds[i]);
        EXPECT_EQ(playing(), std::vector<int>{i});
        EXPECT_EQ(out.plays, std::vector<std::string>{kClipNames[i]});
        EXPECT_EQ(static_cast<int>(kAllSounds[i]), i);
    }
}

TEST_F(SoundFixture, ASecondSoundCutsTheFirstOff) {
    load();
    // The last pair repeats one sound, which must restart. Clips last 32 ticks and each sound runs
    // 4 to 8 before the next call, so none ends by itself and confuses the stop count.
    const std::pair<eSOUND, eSOUND> pairs[] = {{eSOUND::CLICK_ITEM, eSOUND::EAT},
                                               {eSOUND::WRONG, eSOUND::CLICK_BUTTON},
                                               {eSOUND::END_GAME, eSOUND::END_GAME}};
    for (const auto& [first, second] : pairs) {
        sound->playSound(first);
        steps(4);
        const int stopsBefore = out.stops;
        sound->playSound(second);
        EXPECT_EQ(playing(), std::vector<int>{static_cast<int>(second)});
        // Without a restart the repeated END_GAME would stand at 4/64 = 0.0625 s here.
        EXPECT_EQ(sources[static_cast<int>(second)]->time(), 0.f);  // from its beginning
        EXPECT_GE(out.stops, stopsBefore + 1);                      // the first voice was ended
        steps(4);
        EXPECT_EQ(playing(), std::vector<int>{static_cast<int>(second)});
    }
}

TEST_F(SoundFixture, WithSoundOffAPlayingSoundStopsAndNothingPlays) {
    load();
    sound->playSound(eSOUND::END_GAME);
    steps(2);
    ASSERT_EQ(playing(), std::vector<int>{1});
    sound->IsSoundOff(true);
    out.plays.clear();
    // Counted after the choice is switched off, so the one extra stop expected below comes from
    // playSound() itself.
    const int stopsBefore = out.stops;

    sound->playSound(eSOUND::CLICK_BUTTON);

    EXPECT_TRUE(playing().empty());
    EXPECT_TRUE(out.plays.empty());
    EXPECT_EQ(out.stops, stopsBefore + 1);
    steps(2);
    EXPECT_TRUE(playing().empty());
}

TEST_F(SoundFixture, PlayUsesTheCachedFlagNotTheStore) {
    store.setInt("soundOff", 1);
    load();
    sound->playSound(eSOUND::EAT);  // the choice has not been read yet: the player is on
    EXPECT_EQ(playing(), std::vector<int>{2});
    // This check also changes state: IsSoundOff() reads the stored 1 into the cached flag, which
    // is what silences the next playSound().
    ASSERT_TRUE(sound->IsSoundOff());
    sound->playSound(eSOUND::EAT);
    EXPECT_TRUE(playing().empty());
}

TEST_F(SoundFixture, PoolTakesFreeItemsInOrderAndDropsAnEffectWhenFull) {
    load();
    pool->playSound();
    EXPECT_EQ(busy(), (std::vector<bool>{true, false, false}));
    pool->playSound();
    pool->playSound();
    EXPECT_EQ(busy(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(out.plays.size(), 3u);

    // No step has run since the first effect, so no item could have become free in between.
    pool->playSound();  // every item busy: dropped
    EXPECT_EQ(out.plays.size(), 3u);
    for (auto* item : pool->_lstBlop3) EXPECT_TRUE(item->_au->isPlaying());
}

TEST_F(SoundFixture, PoolItemIsFreedTwoTenthsOfASecondAfterItsClipEnds) {
    load();
    sound->IsSoundOff(true);  // the pool plays whatever the choice
    pool->playSound();
    cSoundEffectPoolItem* first = pool->_lstBlop3[0];
    ASSERT_TRUE(first->_au->isPlaying());

    steps(16);  // 0.25 s: the clip is over, the item still busy
    EXPECT_FALSE(first->_au->isPlaying());
    EXPECT_TRUE(first->node()->activeSelf());
    // 28 ticks make 0.4375 s, just short of 0.45 s, which falls at 28.8 ticks; tick 29 is the
    // first one past it.
    steps(12);  // 0.4375 s
    EXPECT_TRUE(first->node()->activeSelf());
    steps(1);   // 0.453 s: past 0.25 + 0.2
    EXPECT_FALSE(first->node()->activeSelf());

    out.plays.clear();
    pool->playSound();  // the freed item is the first free one again
    EXPECT_EQ(busy(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(out.plays.size(), 1u);
}

TEST_F(SoundFixture, AFullPoolTakesEffectsAgainOnceAnItemIsFree) {
    load();
    pool->playSound();
    // The 8 ticks put the other two effects 0.125 s behind. At tick 29 the first item is past 0.45
    // s, while the others have run 21 ticks, about 0.33 s.
    steps(8);
    pool->playSound();
    pool->playSound();
    steps(21);  // the first item frees at 0.45 s, the others are still busy
    EXPECT_EQ(busy(), (std::vector<bool>{false, true, true}));
    pool->playSound();
    EXPECT_EQ(busy(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(pool->_lstBlop3[0]->_au->isPlaying());
}

}  // namespace

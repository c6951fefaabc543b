// Audio sources: the simulated playback clock, the voices handed to the output, play when shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Engine.h"

using namespace posy;

namespace {

// Clip lengths and frame times are binary fractions, so simulated time adds up exactly.
constexpr float kAudioTick = 0.125f;

// Fills the clip with silence. Only the number of samples matters here, since it sets how long a
// source counts as playing.
AudioClip clipOf(float seconds, const std::string& name = "clip") {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<size_t>(seconds * AudioClip::kRate), 0);
    return c;
}

// Records what the sources ask of it; voice ids are never reused.
class RecordingOutput : public AudioOutput {
public:
    // One call as the output received it. The values are copies, so they show the source's
    // settings at the moment of the call.
    struct Play {
        std::string clip;
        float volume;
        bool loop;
        int voice;
    };
    std::vector<Play> plays;
    std::vector<int> stops;
    // While set, play() answers 0, the id that stands for no voice. The refused call is still
    // recorded.
    bool refuse = false;

    // The counter is raised before use, so real voices begin at 1 and cannot be mistaken for a
    // refusal.
    int play(const AudioClip& clip, float volume, bool loop) override {
        const int voice = refuse ? 0 : ++lastVoice_;
        plays.push_back({clip.name, volume, loop, voice});
        return voice;
    }
    // Records every id it is given, including those of voices already over, so a stop too many
    // shows up in the list.
    void stop(int voice) override { stops.push_back(voice); }

private:
    int lastVoice_ = 0;
};

// The sources take pointers to the two clips, which therefore live in the fixture and not in the
// tests.
struct AudioFixture : ::testing::Test {
    Engine engine;
    RecordingOutput out;
    AudioClip half = clipOf(0.5f, "half");
    AudioClip blip = clipOf(0.25f, "blip");
    Node* root = nullptr;

    AudioFixture() {
        engine.registerScene("s", [](Scene& s) { s.createRoot("Canvas"); });
        engine.loadNow("s");
        root = engine.scene()->roots().front();
        engine.setAudioOutput(&out);
    }
    // The engine is declared first and so destroyed last, after the output. Taking the output away
    // here keeps the sources from calling an object that is gone when the scene is torn down.
    ~AudioFixture() override { engine.setAudioOutput(nullptr); }
    AudioSource* source(const AudioClip* clip, const std::string& name = "au") {
        return root->createChild(name)->add<AudioSource>(clip);
    }
    // A tick is an eighth of a second, so "half" lasts four ticks and "blip" two.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kAudioTick);
    }
};

TEST_F(AudioFixture, ClipLengthFollowsTheClip) {
    EXPECT_FLOAT_EQ(source(&half)->clipLength(), 0.5f);
    EXPECT_FLOAT_EQ(source(&blip, "b")->clipLength(), 0.25f);
    EXPECT_FLOAT_EQ(source(nullptr, "none")->clipLength(), 0.f);
}

TEST_F(AudioFixture, PlayingLastsTheClipLengthOrForeverWhenLooping) {
    struct Case {
        bool loop;
        int ticks;
        bool playing;
        float time;
    };
    // A finished source reports time 0, not the clip's length. A looping one wraps: four ticks
    // bring it back to 0 while it still plays, and 11 ticks leave 3 of the third round, 0.375 s.
    const Case cases[] = {
        {false, 0, true, 0.f},     {false, 3, true, 0.375f}, {false, 4, false, 0.f},
        {false, 10, false, 0.f},   {true, 4, true, 0.f},     {true, 5, true, 0.125f},
        {true, 11, true, 0.375f},
    };
    for (const Case& c : cases) {
        // The index of the case goes into the name, so each source has a node of its own.
        AudioSource* au = source(&half, "au" + std::to_string(&c - cases));
        au->loop = c.loop;
        au->play();
        steps(c.ticks);
        SCOPED_TRACE("loop " + std::to_string(c.loop) + " ticks " + std::to_string(c.ticks));
        EXPECT_EQ(au->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(au->time(), c.time);
        // Ends the looping sources, which would otherwise go on through the later cases.
        au->stop();
    }
}

TEST_F(AudioFixture, PlayHandsTheClipToTheOutputAndStopEndsItsVoice) {
    AudioSource* au = source(&half);
    au->volume = 0.5f;
    au->loop = true;
    au->play();
    ASSERT_EQ(out.plays.size(), 1u);
    EXPECT_EQ(out.plays[0].clip, "half");
    EXPECT_FLOAT_EQ(out.plays[0].volume, 0.5f);
    EXPECT_TRUE(out.plays[0].loop);
    // The stop must carry the id that play() was given in return, as the output knows its voices
    // only by that.
    au->stop();
    EXPECT_EQ(out.stops, std::vector<int>{out.plays[0].voice});
    EXPECT_FALSE(au->isPlaying());
    au->stop();  // nothing left to stop
    EXPECT_EQ(out.stops.size(), 1u);
}

TEST_F(AudioFixture, PlayAgainRestartsFromTheBeginningAndStopsTheOldVoice) {
    AudioSource* au = source(&half);
    au->play();
    // Three of four ticks leave the first voice sounding, so the second play() has something to
    // cut off.
    steps(3);
    au->play();
    ASSERT_EQ(out.plays.size(), 2u);
    EXPECT_EQ(out.stops, std::vector<int>{out.plays[0].voice});
    EXPECT_FLOAT_EQ(au->time(), 0.f);
    steps(3);
    EXPECT_TRUE(au->isPlaying());  // 0.75 s after the first play, 0.375 s into the second
    steps(1);
    EXPECT_FALSE(au->isPlaying());
}

TEST_F(AudioFixture, AFinishedVoiceIsNotStoppedLater) {
    AudioSource* au = source(&blip);
    au->play();
    // Two ticks use up the clip. The source then forgets its voice, and neither stop() nor a new
    // play() sends a stop for it.
    steps(2);
    ASSERT_FALSE(au->isPlaying());
    au->stop();
    au->play();
    EXPECT_TRUE(out.stops.empty());  // the output ended the first voice by itself
}

TEST_F(AudioFixture, OneShotsPlayAlongsideAndAreNotCountedAsPlaying) {
    AudioSource* au = source(&half);
    // A one-shot on an idle source reaches the output without making the source count as playing.
    au->playOneShot(blip);
    EXPECT_FALSE(au->isPlaying());
    EXPECT_EQ(au->oneShotCount(), 1);
    au->play();
    au->playOneShot(blip);
    EXPECT_TRUE(out.stops.empty());  // neither a one-shot nor play() cut a one-shot off
    EXPECT_EQ(au->oneShotCount(), 2);
    EXPECT_EQ(out.plays.size(), 3u);
    EXPECT_FALSE(out.plays[0].loop);
    // Both one-shots end here after their 0.25 s, while the main clip is only half way.
    steps(2);
    EXPECT_EQ(au->oneShotCount(), 0);
    EXPECT_TRUE(au->isPlaying());
    au->playOneShot(blip);
    au->stop();  // silences the one-shot too
    EXPECT_EQ(au->oneShotCount(), 0);
    // Play 1 is the main clip and play 3 the last one-shot. The earlier one-shots, 0 and 2, had
    // run out and get no stop. The main voice is stopped first.
    EXPECT_EQ(out.stops, (std::vector<int>{out.plays[1].voice, out.plays[3].voice}));
}

TEST_F(AudioFixture, WithoutAnOutputTheClockStillRuns) {
    // The source keeps its own time, so game logic that waits for a sound to end also works in
    // silence.
    engine.setAudioOutput(nullptr);
    AudioSource* au = source(&half);
    au->play();
    EXPECT_TRUE(au->isPlaying());
    steps(4);
    EXPECT_FALSE(au->isPlaying());
    EXPECT_TRUE(out.plays.empty());
}

TEST_F(AudioFixture, AVoiceTheOutputRefusesIsNeverStopped) {
    // The source keeps time as usual, but it must not pass the id 0 on to stop().
    out.refuse = true;
    AudioSource* au = source(&half);
    au->play();
    EXPECT_TRUE(au->isPlaying());
    au->stop();
    EXPECT_TRUE(out.stops.empty());
}

// A source without a clip does not even ask the output, so no empty play is recorded.
TEST_F(AudioFixture, NoClipPlaysNothing) {
    AudioSource* au = source(nullptr);
    au->play();
    EXPECT_FALSE(au->isPlaying());
    EXPECT_TRUE(out.plays.empty());
}

TEST_F(AudioFixture, PlayOnAwakePlaysWhenShownAndOnlyThen) {
    struct Case {
        bool playOnAwake;
        size_t playsAfterShow;
    };
    for (const Case c : {Case{true, 1u}, Case{false, 0u}}) {
        // The node of the first case stays in the scene. Its clip plays once and runs out during
        // the next hidden steps, so it adds nothing to the cleared list.
        out.plays.clear();
        Node* n = root->createChild("ice");
        n->setActive(false);
        AudioSource* au = n->add<AudioSource>(&half);
        au->playOnAwake = c.playOnAwake;
        steps(2);
        EXPECT_TRUE(out.plays.empty());
        n->setActive(true);
        steps(1);
        EXPECT_EQ(out.plays.size(), c.playsAfterShow);
        EXPECT_EQ(au->isPlaying(), c.playOnAwake);
        steps(1);
        EXPECT_EQ(out.plays.size(), c.playsAfterShow);  // once per showing, not every frame
    }
}

TEST_F(AudioFixture, PlayOnAwakeOnAnActiveNodePlaysOnItsFirstFrame) {
    AudioSource* au = source(&half);
    // The flag is set after the component was added and still counts, because it is read on the
    // first frame and not at creation.
    au->playOnAwake = true;
    EXPECT_FALSE(au->isPlaying());
    steps(1);
    EXPECT_TRUE(au->isPlaying());
    // The clip starts before this frame's time is counted, so a full tick has already passed.
    EXPECT_FLOAT_EQ(au->time(), kAudioTick);
    EXPECT_EQ(out.plays.size(), 1u);
}

TEST_F(AudioFixture, AnExplicitPlayOnTheFrameOfShowingIsNotRestarted) {
    Node* n = root->createChild("pool");
    n->setActive(false);
    AudioSource* au = n->add<AudioSource>(&half);
    au->playOnAwake = true;
    steps(1);
    n->setActive(true);
    // The frame that follows finds the source already playing. A restart there would show as a
    // second play and a stop of the first.
    au->play();
    steps(1);
    EXPECT_EQ(out.plays.size(), 1u);
    EXPECT_TRUE(out.stops.empty());
}

TEST_F(AudioFixture, HidingSilencesAndShowingAgainReplaysOnlyWithPlayOnAwake) {
    for (const bool playOnAwake : {true, false}) {
        out.plays.clear();
        out.stops.clear();
        AudioSource* au = source(&half, playOnAwake ? "a" : "b");
        au->loop = true;
        au->playOnAwake = playOnAwake;
        // Played by hand before the first frame, so both cases enter with exactly one play on
        // record, whatever the flag says.
        au->play();
        steps(1);
        const int firstVoice = out.plays.back().voice;
        // Hiding counts at once: isPlaying() is false before another frame has run. The clip
        // loops, so its voice would not end by itself and needs the stop checked below.
        au->node()->setActive(false);
        EXPECT_FALSE(au->isPlaying());
        steps(2);
        au->play();  // refused while hidden
        EXPECT_EQ(out.plays.size(), 1u);
        au->node()->setActive(true);
        steps(1);
        EXPECT_EQ(out.stops, std::vector<int>{firstVoice});
        EXPECT_EQ(au->isPlaying(), playOnAwake);
        // The play() made while hidden is dropped and not kept for later; only the flag brings a
        // second play.
        EXPECT_EQ(out.plays.size(), playOnAwake ? 2u : 1u);
        au->stop();
    }
}

TEST_F(AudioFixture, DisablingCountsAsHiding) {
    AudioSource* au = source(&half);
    au->play();
    steps(1);
    // No step lies between the assignment and the check, so isPlaying() has to take the flag into
    // account by itself. Enabling the source again does not bring the sound back.
    au->enabled = false;
    EXPECT_FALSE(au->isPlaying());
    steps(1);
    au->enabled = true;
    steps(1);
    EXPECT_FALSE(au->isPlaying());
    EXPECT_EQ(out.stops.size(), 1u);
}

TEST_F(AudioFixture, UnloadingTheSceneStopsItsVoices) {
    AudioSource* au = source(&half);
    au->loop = true;
    au->play();
    au->playOneShot(blip);
    // Both the looping voice and the one-shot must be stopped. The source goes with its scene, so
    // the test reads only the output from here on.
    engine.loadNow("s");
    EXPECT_EQ(out.stops.size(), 2u);
}

}  // namespace

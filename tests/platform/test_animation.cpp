// Animation clips: keyframe blending, the end of a clip, loops, stop, tracks on child nodes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"

using namespace posy;

namespace {

using P = AnimatedProperty;

// Frame times are binary fractions, so clip time adds up exactly.
constexpr float kAnimationTick = 0.25f;

// Builds a clip with one track of two keys, from 0 at the start to the target at the clip's
// length. With the defaults and a length of 1 s, each tick of 0.25 s adds 25.
AnimationClip ramp(const std::string& name, float length, bool loop, P property = P::PosX, float to = 100.f) {
    return AnimationClip{name, length, loop, {{"", property, {{0.f, 0.f}, {length, to}}}}};
}

// The node pointers belong to the loaded scene and hold only as long as it stays loaded.
struct AnimationFixture : ::testing::Test {
    Engine engine;
    Node* root = nullptr;
    Node* self = nullptr;
    Animation* anim = nullptr;

    AnimationFixture() {
        engine.registerScene("s", [](Scene& s) { s.createRoot("Canvas"); });
        engine.loadNow("s");
        root = engine.scene()->roots().front();
        self = root->createChild("animated");
        anim = self->add<Animation>();
    }
    // Four steps make one second of clip time.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kAnimationTick);
    }
};

TEST(AnimationTrack, KeysBlendLinearlyAndHoldBeyondTheEnds) {
    // Two keys share the time 2, which makes a jump: the value runs from 20 towards -20, giving
    // -10 at 1.75, and at exactly 2 the later key wins with 5. Before 0.5 the first value holds,
    // after 3 the last.
    const AnimationTrack track{"", P::PosY, {{0.5f, 10.f}, {1.f, 20.f}, {2.f, -20.f}, {2.f, 5.f}, {3.f, 5.f}}};
    struct Case {
        float t;
        float value;
    };
    const Case cases[] = {
        {-1.f, 10.f}, {0.f, 10.f},   {0.5f, 10.f}, {0.75f, 15.f}, {1.f, 20.f},  {1.5f, 0.f},
        {1.75f, -10.f}, {2.f, 5.f}, {2.5f, 5.f},  {3.f, 5.f},    {10.f, 5.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(track.valueAt(c.t), c.value) << "t " << c.t;
}

TEST(AnimationTrack, ActiveStepsAtEachKey) {
    // At 0.99 the value is still 0, where a linear blend would give 0.99. A switch changes only
    // once its key is reached.
    const AnimationTrack track{"", P::Active, {{0.f, 0.f}, {1.f, 1.f}, {2.f, 0.f}}};
    struct Case {
        float t;
        float value;
    };
    const Case cases[] = {{0.f, 0.f}, {0.99f, 0.f}, {1.f, 1.f}, {1.5f, 1.f}, {1.99f, 1.f}, {2.f, 0.f}, {5.f, 0.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(track.valueAt(c.t), c.value) << "t " << c.t;
    // A track without keys answers 0 and must not reach for a first or last key.
    EXPECT_FLOAT_EQ(AnimationTrack{}.valueAt(1.f), 0.f);
}

TEST(AnimationClipLength, ZeroMeansUpToTheLastKey) {
    AnimationClip clip{"c", 0.f, false, {{"", P::PosX, {{0.f, 0.f}, {0.5f, 1.f}}}, {"", P::PosY, {{1.5f, 0.f}}}}};
    // The last key is sought over all tracks: one ends at 0.5, the other at 1.5, so the clip lasts
    // 1.5 s.
    EXPECT_FLOAT_EQ(clip.duration(), 1.5f);
    // A length above zero wins even when keys lie beyond it, so the keys at 1.5 no longer count.
    clip.length = 0.75f;
    EXPECT_FLOAT_EQ(clip.duration(), 0.75f);
}

TEST_F(AnimationFixture, EveryPropertyReachesItsField) {
    // Image and label sit on one node because an alpha track has to reach both; the last two cases
    // read one each.
    Image* img = self->add<Image>();
    Label* label = self->add<Label>("hi");
    struct Case {
        P property;
        float value;
        std::function<float()> read;
    };
    const std::vector<Case> cases = {
        {P::PosX, 12.f, [&] { return self->anchoredPosition.x; }},
        {P::PosY, -7.f, [&] { return self->anchoredPosition.y; }},
        {P::ScaleX, 2.f, [&] { return self->localScale.x; }},
        {P::ScaleY, 0.5f, [&] { return self->localScale.y; }},
        {P::Rotation, 45.f, [&] { return self->rotation; }},
        {P::SizeX, 300.f, [&] { return self->sizeDelta.x; }},
        {P::SizeY, 40.f, [&] { return self->sizeDelta.y; }},
        {P::FillAmount, 0.25f, [&] { return img->fillAmount; }},
        {P::Alpha, 0.3f, [&] { return img->color.a; }},
        {P::Alpha, 0.3f, [&] { return label->color.a; }},
    };
    for (const Case& c : cases) {
        // sample() applies a pose directly, with no addClip(), play() or frame. The single key at
        // time 0 gives its value back unblended.
        anim->sample(AnimationClip{"c", 1.f, false, {{"", c.property, {{0.f, c.value}}}}}, 0.f);
        EXPECT_FLOAT_EQ(c.read(), c.value) << "property " << static_cast<int>(c.property);
    }
}

TEST_F(AnimationFixture, PlayAppliesTheFirstPoseAndFramesFollowTheClip) {
    // A value off the ramp shows that play() itself writes the first pose: x goes from 55 to 0
    // before any frame runs.
    self->anchoredPosition.x = 55.f;
    anim->addClip(ramp("move", 1.f, false));
    ASSERT_TRUE(anim->play("move"));
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 0.f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->isPlaying("move"));
    EXPECT_FALSE(anim->isPlaying("other"));
    // The first frame after play() already moves the clip on by a full tick, to 0.25 of 100.
    steps(1);
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 25.f);
    steps(2);
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 75.f);
    EXPECT_FLOAT_EQ(anim->time(), 0.75f);
}

TEST_F(AnimationFixture, TheEndOfAClipAppliesTheLastKeysAndStops) {
    // One track ends before the clip's length, one after it; both land on their last key.
    anim->addClip(AnimationClip{"pop",
                                1.f,
                                false,
                                {{"", P::PosX, {{0.f, 0.f}, {0.5f, 100.f}}},
                                 {"", P::ScaleX, {{0.f, 1.f}, {2.f, 3.f}}}}});
    anim->play("pop");
    // At 0.75 s the x track has been over since 0.5 and holds 100, while the scale is at 1 + 2 *
    // 0.75 / 2 = 1.75.
    steps(3);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 100.f);
    EXPECT_FLOAT_EQ(self->localScale.x, 1.75f);
    // At 1 s the scale track is only half way, where blending would give 2. The end of the clip
    // puts it on its last key instead, so it lands on 3.
    steps(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(self->localScale.x, 3.f);
    EXPECT_FLOAT_EQ(anim->time(), 1.f);
    self->localScale.x = 9.f;
    steps(2);
    EXPECT_FLOAT_EQ(self->localScale.x, 9.f);  // nothing is applied once stopped
}

TEST_F(AnimationFixture, ALoopingClipWrapsAroundItsLength) {
    anim->addClip(ramp("bob", 1.f, true));
    anim->play("bob");
    struct Case {
        int ticks;
        float x;
    };
    // The ticks add up over the cases: 3, 4, 6 and 13 in all, so the times are 0.75, 1, 1.5 and
    // 3.25 s. Exactly at its length the clip shows its first key again, not its last.
    for (const Case c : {Case{3, 75.f}, Case{1, 0.f}, Case{2, 50.f}, Case{7, 25.f}}) {
        steps(c.ticks);
        EXPECT_TRUE(anim->isPlaying());
        EXPECT_FLOAT_EQ(self->anchoredPosition.x, c.x);
    }
}

TEST_F(AnimationFixture, StopFreezesWhereTheClipIs) {
    anim->addClip(ramp("move", 1.f, false));
    anim->play("move");
    steps(2);
    // stop() neither rewinds nor jumps to the end: the pose of 50 and the time of 0.5 s both stay
    // as they are.
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->isPlaying("move"));
    steps(4);
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 50.f);
    EXPECT_FLOAT_EQ(anim->time(), 0.5f);
}

TEST_F(AnimationFixture, PlayRestartsAndChoosesTheClip) {
    anim->addClip(ramp("first", 1.f, false));
    anim->addClip(ramp("second", 1.f, false, P::PosY, 40.f));
    // An unknown name is reported by the result and starts nothing.
    EXPECT_FALSE(anim->play("missing"));
    EXPECT_FALSE(anim->isPlaying());
    // With no default clip set, the clip added first is played.
    anim->play();
    EXPECT_TRUE(anim->isPlaying("first"));
    steps(2);
    // Playing the clip that already runs rewinds it and applies the first pose at once, so x drops
    // from 50 to 0 without a frame.
    anim->play("first");
    EXPECT_FLOAT_EQ(anim->time(), 0.f);
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 0.f);
    // Once set, the default clip goes before the first one added. Two ticks of its ramp to 40 give
    // 20.
    anim->defaultClip = "second";
    anim->play();
    EXPECT_TRUE(anim->isPlaying("second"));
    steps(2);
    EXPECT_FLOAT_EQ(self->anchoredPosition.y, 20.f);
}

TEST_F(AnimationFixture, AddingAClipOfTheSameNameReplacesItAndSortsItsKeys) {
    anim->addClip(ramp("c", 1.f, false));
    // The keys are handed over in reverse. Sorted they run from 30 down to 10, so half way gives
    // 20, while the clip this one replaces would have given 50.
    anim->addClip(AnimationClip{"c", 1.f, false, {{"", P::PosX, {{1.f, 10.f}, {0.f, 30.f}}}}});
    ASSERT_EQ(anim->clips().size(), 1u);
    anim->play("c");
    steps(2);
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 20.f);
}

TEST_F(AnimationFixture, TracksReachChildNodesByPath) {
    Node* arrow = self->createChild("arrow");
    Node* tip = arrow->createChild("tip");
    Image* img = tip->add<Image>();
    Node* spark = self->createChild("spark");
    // The node begins hidden, so the track must find an inactive node and be able to show it.
    spark->setActive(false);
    anim->addClip(AnimationClip{"show",
                                1.f,
                                false,
                                {{"arrow", P::PosY, {{0.f, 0.f}, {1.f, 40.f}}},
                                 {"arrow/tip", P::Alpha, {{0.f, 1.f}, {1.f, 0.f}}},
                                 {"spark", P::Active, {{0.f, 0.f}, {0.5f, 1.f}}},
                                 {"nowhere", P::PosX, {{0.f, 5.f}}}}});
    anim->play("show");
    // A quarter of the way, the arrow is at 10 and the tip's alpha at 0.75. The animated node
    // keeps its own y at 0, as each track writes only to the node its path names.
    steps(1);
    EXPECT_FLOAT_EQ(arrow->anchoredPosition.y, 10.f);
    EXPECT_FLOAT_EQ(img->color.a, 0.75f);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_FLOAT_EQ(self->anchoredPosition.y, 0.f);
    // The second tick lands exactly on the key at 0.5 s, which is enough to switch the spark on.
    steps(1);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 0.f);  // the missing path touched nothing
}

TEST_F(AnimationFixture, PlayOnAwakePlaysTheDefaultClipWhenShown) {
    Node* n = root->createChild("sparkle");
    // Hidden before the component is added, so that it is not shown until the test says so.
    n->setActive(false);
    Animation* a = n->add<Animation>();
    a->playOnAwake = true;
    a->addClip(ramp("twinkle", 1.f, true, P::Rotation, 360.f));
    steps(2);
    EXPECT_FALSE(a->isPlaying());
    n->setActive(true);
    // The clip starts and advances within the same frame: 360 * 0.25 = 90.
    steps(1);
    EXPECT_TRUE(a->isPlaying("twinkle"));
    EXPECT_FLOAT_EQ(n->rotation, 90.f);
    steps(1);
    n->setActive(false);
    steps(3);
    EXPECT_FLOAT_EQ(n->rotation, 180.f);  // no time passes while hidden
    n->setActive(true);
    steps(1);
    EXPECT_FLOAT_EQ(n->rotation, 90.f);  // shown again: from the start
}

// The counterpart of the test before. One tick brings x to 25, two pass while hidden, and one more
// gives 50. Had time run on while hidden, x would be at 100; had the clip restarted, at 25.
TEST_F(AnimationFixture, WithoutPlayOnAwakeAHiddenClipResumes) {
    anim->addClip(ramp("move", 1.f, false));
    anim->play("move");
    steps(1);
    self->setActive(false);
    steps(2);
    self->setActive(true);
    steps(1);
    EXPECT_FLOAT_EQ(self->anchoredPosition.x, 50.f);
}

}  // namespace

#pragma once
// Keyframed animation clips of node properties and the component that plays them.
//
// A clip holds tracks; a track moves one property of one node, found by a path of child names below
// the Animation's node ("" is that node itself), through keys blended linearly in time. Before its
// first key a track holds the first value, after its last key the last value. Active tracks step:
// the node is active while the value of the latest key reached is above 0.5.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace posy {

class Node;

enum class AnimatedProperty {
    PosX,        // anchoredPosition.x
    PosY,        // anchoredPosition.y
    ScaleX,      // localScale.x
    ScaleY,      // localScale.y
    Rotation,    // rotation, degrees
    Alpha,       // colour alpha of the node's Image and of its Label, whichever it has
    Active,      // setActive(value > 0.5)
    SizeX,       // sizeDelta.x
    SizeY,       // sizeDelta.y
    FillAmount,  // fill amount of the node's Image
};

struct AnimationKey {
    float time = 0.f;
    float value = 0.f;
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PosX;
    std::vector<AnimationKey> keys;  // kept in time order by Animation::addClip

    // The track's value at time t; 0 without keys.
    float valueAt(float t) const;
    bool empty() const { return keys.empty(); }
};

struct AnimationClip {
    using Key = AnimationKey;
    using Track = AnimationTrack;
    using Property = AnimatedProperty;

    std::string name;
    float length = 0.f;  // seconds; 0 or less means "up to the last key of any track"
    bool loop = false;
    std::vector<Track> tracks;

    float duration() const;
};

// Plays one clip at a time on its node's subtree.
//
// - play(name) starts that clip from time 0 and applies its first pose at once; play() does the same
//   for the default clip (`defaultClip`, or the first clip added when that is empty).
// - Each frame the clip's time advances by dt and the pose at the new time is applied. A looping
//   clip wraps around its length. A non-looping clip that reaches its length applies the value of
//   every track's last key and stops on that frame.
// - stop() stops where the clip is: the node keeps the last pose applied.
// - Time passes only while the Animation is ticked (its node active, the component enabled); a
//   hidden Animation resumes where it was when shown again.
// - playOnAwake, "play when shown": when the Animation comes into view (its first frame ticked, or the
//   first frame ticked again after frames in which it was hidden or disabled), it plays the default
//   clip from the start, unless play was called on it since its last tick.
// - A track whose path finds no node is skipped.
class Animation : public Component {
public:
    std::string defaultClip;
    bool playOnAwake = false;

    // Adds a clip, or replaces the clip of the same name. Keys are sorted by time.
    void addClip(AnimationClip clip);
    const AnimationClip* findClip(const std::string& name) const;
    const std::vector<AnimationClip>& clips() const { return clips_; }

    // False, and nothing changes, when there is no clip of that name.
    bool play(const std::string& name);
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const;
    // The clip last played (nullptr before any) and its time in seconds.
    const AnimationClip* currentClip() const;
    float time() const { return time_; }

    // Applies the clip's pose at time t without changing what plays.
    void sample(const AnimationClip& clip, float t);

    bool wantsTick() const override { return true; }
    void tick(float dt) override;
    bool animating() const override { return playing_; }

private:
    void applyLastKeys(const AnimationClip& clip);
    void apply(const AnimationTrack& track, float value);
    Node* target(const AnimationTrack& track) const;

    std::vector<AnimationClip> clips_;
    int current_ = -1;
    bool playing_ = false;
    float time_ = 0.f;
    bool playedSinceTick_ = false;
    bool ticked_ = false;
    unsigned long long lastTickFrame_ = 0;
};

}  // namespace posy

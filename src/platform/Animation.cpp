/*
 * Plays keyframed clips by sampling their tracks at a running time and writing the values into
 * nodes. addClip() sorts the keys, which the binary search in valueAt() depends on. play() selects
 * a clip and applies its first pose; tick() then advances the time and samples again until the
 * clip wraps or ends. Target nodes are looked up by path each time a value is applied, so no node
 * pointer is kept between frames.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"

namespace posy {

float AnimationTrack::valueAt(float t) const {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key after t; the one before it is the last key reached.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const AnimationKey& k) { return time < k.time; });
    // The early returns leave t strictly between the first and last key times, so next is neither
    // begin nor end and both neighbours exist.
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    // b.time is greater than t and a.time is not, so the divisor is above 0 even where keys share
    // a time. From 0 at 1 s to 10 at 3 s, t = 1.5 gives f = 0.25 and the value 2.5.
    const float f = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

float AnimationClip::duration() const {
    if (length > 0.f) return length;
    float last = 0.f;
    for (const Track& tr : tracks)
        if (!tr.keys.empty()) last = std::max(last, tr.keys.back().time);
    return last;
}

void Animation::addClip(AnimationClip clip) {
    // The stable sort keeps keys of equal time in the order given, so two of them make a jump from
    // the first value to the second.
    for (AnimationTrack& tr : clip.tracks)
        std::stable_sort(tr.keys.begin(), tr.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    for (AnimationClip& c : clips_)
        if (c.name == clip.name) {
            // Replaced in place, so current_ still points at the clip of this name and a running
            // one goes on from the same time.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

// The pointer leads into clips_, so a later addClip() can make it invalid.
const AnimationClip* Animation::findClip(const std::string& name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip* Animation::currentClip() const {
    return current_ >= 0 ? &clips_[static_cast<size_t>(current_)] : nullptr;
}

bool Animation::play(const std::string& name) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) {
            current_ = static_cast<int>(i);
            playing_ = true;
            // Keeps the next tick() from starting the default clip over this one.
            playedSinceTick_ = true;
            time_ = 0.f;
            sample(clips_[i], 0.f);
            return true;
        }
    return false;
}

void Animation::play() {
    if (clips_.empty()) return;
    // A default name that matches no clip falls back to the first clip.
    if (defaultClip.empty() || !play(defaultClip)) play(clips_.front().name);
}

void Animation::stop() { playing_ = false; }

bool Animation::isPlaying(const std::string& name) const {
    const AnimationClip* c = currentClip();
    return playing_ && c && c->name == name;
}

void Animation::tick(float dt) {
    const unsigned long long frame = Time::frameCountOrZero();
    // A gap in the frame numbers means that at least one frame passed without a tick.
    const bool cameIntoView = !ticked_ || frame != lastTickFrame_ + 1;
    if (cameIntoView && playOnAwake && !playedSinceTick_) play();
    ticked_ = true;
    lastTickFrame_ = frame;
    playedSinceTick_ = false;
    if (!playing_ || current_ < 0) return;

    const AnimationClip& clip = clips_[static_cast<size_t>(current_)];
    const float length = clip.duration();
    time_ += dt;
    if (time_ < length) {
        sample(clip, time_);
    } else if (clip.loop && length > 0.f) {
        // The overshoot is kept: 1.1 s in a loop of 1 s goes on at 0.1 s. A clip of length 0 does
        // not come here and ends at once, even if it loops.
        time_ = std::fmod(time_, length);
        sample(clip, time_);
    } else {
        time_ = length;
        playing_ = false;
        // Takes the last keys instead of sampling at the length, so keys beyond a shorter set
        // length still have their final value applied.
        applyLastKeys(clip);
    }
}

void Animation::sample(const AnimationClip& clip, float t) {
    for (const AnimationTrack& tr : clip.tracks)
        if (!tr.empty()) apply(tr, tr.valueAt(t));
}

void Animation::applyLastKeys(const AnimationClip& clip) {
    for (const AnimationTrack& tr : clip.tracks)
        if (!tr.empty()) apply(tr, tr.keys.back().value);
}

Node* Animation::target(const AnimationTrack& track) const {
    if (!node()) return nullptr;
    if (track.path.empty()) return node();
    return node()->find(track.path);
}

void Animation::apply(const AnimationTrack& track, float value) {
    Node* n = target(track);
    if (!n) return;
    switch (track.property) {
        case AnimatedProperty::PosX: n->anchoredPosition.x = value; break;
        case AnimatedProperty::PosY: n->anchoredPosition.y = value; break;
        case AnimatedProperty::ScaleX: n->localScale.x = value; break;
        case AnimatedProperty::ScaleY: n->localScale.y = value; break;
        case AnimatedProperty::Rotation: n->rotation = value; break;
        case AnimatedProperty::SizeX: n->sizeDelta.x = value; break;
        case AnimatedProperty::SizeY: n->sizeDelta.y = value; break;
        case AnimatedProperty::Alpha:
            if (Image* img = n->get<Image>()) img->color.a = value;
            if (Label* lb = n->get<Label>()) lb->color.a = value;
            break;
        case AnimatedProperty::FillAmount:
            if (Image* img = n->get<Image>()) img->fillAmount = value;
            break;
        case AnimatedProperty::Active:
            // A node already in the wanted state gets no setActive() call, though the track is
            // applied every frame.
            if (n->activeSelf() != (value > 0.5f)) n->setActive(value > 0.5f);
            break;
    }
}

}  // namespace posy

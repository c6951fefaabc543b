#pragma once
// Value tweens of a float or a 2D vector, each owned by a node:
//
//   Tween::value(node, 0.f, 1.f, 0.3f).setOnUpdate([](float v) { ... }).setOnComplete([] { ... });
//
// A tween may carry a name (setName) so that it can be found and stopped by name.
// Every frame (after the invokes) each running tween calls its update handler with the value at
// its progress; on the frame its time is over it calls the update handler with the end value, then
// the completion handler, and is gone. The default easing of every tween is linear; setEase picks
// another. Tween::cancel(owner) stops every tween of that node without calling any handler.
// All tweens are stopped when the scene is unloaded.
#include <functional>
#include <string>

#include "platform/Math.h"

namespace posy {

class Node;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutCubic };

float applyEase(Ease e, float t);

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(int id) : id_(id) {}
    int id() const { return id_; }
    TweenHandle& setOnUpdate(std::function<void(float)> fn);
    TweenHandle& setOnUpdate(std::function<void(Vec2)> fn);
    TweenHandle& setOnComplete(std::function<void()> fn);
    TweenHandle& setDelay(float seconds);
    TweenHandle& setEase(Ease e);
    TweenHandle& setName(const std::string& name);
    bool running() const;

private:
    int id_ = 0;
};

class Tween {
public:
    static TweenHandle value(Node* owner, float from, float to, float duration);
    static TweenHandle value(Node* owner, Vec2 from, Vec2 to, float duration);
    static void cancel(Node* owner);
    static void cancel(int id);
    static void cancel(Node* owner, const std::string& name);
    static bool isTweening(const Node* owner);
    static bool isTweening(const Node* owner, const std::string& name);
    static int count();

    // Engine side.
    static void tickAll(float dt);
    static void clearAll();
    // Stops the tweens of every node in the subtree (the subtree is being destroyed).
    static void cancelSubtree(const Node* root);
};

}  // namespace posy

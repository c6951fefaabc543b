#pragma once
// Base of everything attached to a node: images, labels, buttons, behaviours ...
namespace posy {

class Node;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // "Not before something else happens": no time is due.
    static constexpr double kNever = 1e30;

    Node* node() const { return node_; }
    bool enabled = true;

    // Components that simulate something every frame (particles, animation clips, audio voices)
    // return true here; the engine then calls tick() once per frame, after the tweens.
    virtual bool wantsTick() const { return false; }
    virtual void tick(float /*dt*/) {}
    // True while the component is visibly changing (a particle alive, a clip playing): the window
    // keeps redrawing while anything animates.
    virtual bool animating() const { return false; }
    // Game seconds until the next tick changes something (0 while animating, never otherwise), and
    // whether what it changes shows: a loop that sleeps wakes for it then.
    virtual double tickDueIn() const { return animating() ? 0.0 : kNever; }
    virtual bool showsWhenTicked() const { return true; }

private:
    friend class Node;
    Node* node_ = nullptr;
};

// A component that takes pointer clicks on its node without being a button.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick() = 0;
};

}  // namespace posy

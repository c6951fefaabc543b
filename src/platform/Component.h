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

    Node* node() const { return node_; }
    bool enabled = true;

    // Components that simulate something every frame (particles, animation clips, audio voices)
    // return true here; the engine then calls tick() once per frame, after the tweens.
    virtual bool wantsTick() const { return false; }
    virtual void tick(float /*dt*/) {}
    // True while the component is visibly changing (a particle alive, a clip playing): the window
    // keeps redrawing while anything animates.
    virtual bool animating() const { return false; }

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

#pragma once
// One object of a scene with its anchored rectangle transform.
//
// Rect maths (the usual anchored-rectangle rules): a node's rectangle is placed inside its parent's
// rectangle. The anchors are fractions of the parent's rectangle; with equal anchors the node has the
// size sizeDelta, with stretched anchors its size grows with the parent by (anchorMax - anchorMin).
// anchoredPosition is the offset of the node's pivot from the anchor reference point, the point
// between anchorMin and anchorMax picked by the pivot. Rotation (degrees, counter-clockwise, about the
// screen normal) and localScale apply about the pivot. A scene root sits in the engine's canvas (the
// 1920 x 1080 reference canvas, or an upright one), origin bottom-left, y up: the root's local space is
// the world (canvas) space.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace posy {

class Scene;
class Behaviour;

class Node {
public:
    Node(std::string name, Scene* scene);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};
    float rotation = 0.f;
    Vec2 localScale{1.f, 1.f};

    // --- the screen's layout on top of the node's own placement
    // An upright screen moves, turns and scales pieces of a scene without touching what the game sets
    // on them: the view's offset adds to the position (in the parent's space), its rotation to the
    // rotation and its scale multiplies the scale. Without a view the node stands as it is.
    struct View {
        Vec2 offset{0.f, 0.f};
        float rotation = 0.f;
        float scale = 1.f;
    };
    void setView(const View& v);
    void clearView() { hasView_ = false; view_ = View{}; }
    bool hasView() const { return hasView_; }
    const View& view() const { return view_; }
    // While one lives, every view is left out: the scene stands as on the landscape canvas (where the
    // board reads the places of its cells).
    struct ViewsLeftOut {
        ViewsLeftOut();
        ~ViewsLeftOut();
        ViewsLeftOut(const ViewsLeftOut&) = delete;
        ViewsLeftOut& operator=(const ViewsLeftOut&) = delete;
    };

    // --- hierarchy
    Scene* scene() const { return scene_; }
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return childPtrs_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int i) const;
    Node* createChild(const std::string& childName);
    // A new child that fills this node's rectangle (stretched anchors, no offset).
    Node* createFilledChild(const std::string& childName);
    // Moves this node under p (nullptr: a scene root). With keepWorldPosition the node keeps its
    // position, rotation and scale on the screen; otherwise its local values are kept.
    void setParent(Node* p, bool keepWorldPosition = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Path of names below this node, "a/b/c"; nullptr when missing.
    Node* find(const std::string& relativePath) const;
    // Full path from the scene root, "Root/a/b".
    std::string path() const;
    bool isAncestorOf(const Node* other) const;
    // This node or one below it.
    bool contains(const Node* other) const { return other == this || isAncestorOf(other); }
    // Marks the node to be destroyed with its subtree at the end of the frame.
    void destroy();

    // --- activity
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;

    // --- components
    template <class T, class... A>
    T* add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getInParents() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeSelf_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Node* ch : childPtrs_) ch->getInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- rect maths
    Rect parentRect() const;        // the parent's rectangle in the parent's own space
    Vec2 size() const;              // width and height of this node's rectangle
    Rect rect() const;              // this node's rectangle in its own space (pivot at the origin)
    Vec2 localPosition() const;     // the pivot in the parent's space
    Affine localMatrix() const;     // own space -> parent space
    Affine worldMatrix() const;     // own space -> canvas space
    Vec2 worldPosition() const;     // the pivot in canvas space
    void setWorldPosition(Vec2 world);
    float worldRotation() const;
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;
    bool containsWorldPoint(Vec2 world) const;
    Rect worldBounds() const;       // axis-aligned bounds of the rectangle on the canvas
    // Places the node's pivot where `other`'s pivot is, in this node's parent space.
    Vec2 anchoredPositionFor(Vec2 worldPoint) const;
    // The same sums for a parent whose rectangle (in its own space) is already known: a walk down
    // the tree works each parent out once.
    Vec2 sizeIn(const Rect& parentRect) const;
    Rect rectIn(const Rect& parentRect) const;
    Vec2 localPositionIn(const Rect& parentRect) const;
    Affine localMatrixIn(const Rect& parentRect) const;

private:
    friend class Scene;
    friend class Engine;
    void attach(std::unique_ptr<Component> c);
    void onActivated();      // became active in hierarchy
    void onDeactivated();    // stopped being active in hierarchy
    std::unique_ptr<Node> detachFromParent();
    void rebuildChildPtrs();

    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool hasView_ = false;
    View view_;
    bool viewShown() const;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<Node*> childPtrs_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace posy

/*
 * Keeps the tree of scene objects and works out where each stands on the canvas. A node owns its
 * children and components, the scene owns the roots, and childPtrs_ mirrors children_ as raw
 * pointers for walking. Placement is not cached: the rectangle and matrix calls climb to the root
 * each time, so a changed field counts from the next call. Changes of parent or activity compare
 * activeInHierarchy() before and after, and pass a flip on to the Engine.
 */
#include "platform/Node.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace posy {

Node::Node(std::string n, Scene* s) : name(std::move(n)), scene_(s) {}

Node::~Node() {
    // Children first, then our own components, in reverse order of creation.
    children_.clear();
    childPtrs_.clear();
    while (!components_.empty()) components_.pop_back();
}

Node* Node::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return childPtrs_[static_cast<size_t>(i)];
}

Node* Node::createChild(const std::string& childName) {
    auto n = std::make_unique<Node>(childName, scene_);
    Node* raw = n.get();
    // Set before rebuildChildPtrs() tells the scene, so the new node is already linked by then.
    raw->parent_ = this;
    children_.push_back(std::move(n));
    rebuildChildPtrs();
    return raw;
}

Node* Node::createFilledChild(const std::string& childName) {
    Node* n = createChild(childName);
    // In a parent 400 wide, sizeIn() gives (1 - 0) * 400 + 0 = 400, and the child follows later
    // changes of the parent's size.
    n->anchorMin = {0.f, 0.f};
    n->anchorMax = {1.f, 1.f};
    n->sizeDelta = {0.f, 0.f};
    return n;
}

void Node::rebuildChildPtrs() {
    // The order must match children_: siblingIndex() searches this list, and setSiblingIndex()
    // uses the result on the owning one.
    childPtrs_.clear();
    for (auto& c : children_) childPtrs_.push_back(c.get());
    if (scene_) scene_->structureChanged();
}

std::unique_ptr<Node> Node::detachFromParent() {
    if (!parent_) return scene_ ? scene_->releaseRoot(this) : nullptr;
    auto& sib = parent_->children_;
    for (auto it = sib.begin(); it != sib.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out before the erase, which would otherwise destroy this node
            // while its own method runs.
            std::unique_ptr<Node> self = std::move(*it);
            sib.erase(it);
            parent_->rebuildChildPtrs();
            parent_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

bool Node::isAncestorOf(const Node* other) const {
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

void Node::setParent(Node* p, bool keepWorldPosition) {
    // Refusing this node and those below it prevents a cycle, in which every climb to the root
    // would run forever. A null p passes contains() and asks for a scene root.
    if (p == parent_ || contains(p)) return;
    const bool wasActive = activeInHierarchy();
    // Position, rotation and scale on the canvas depend on the current parent, so they are read
    // before the node is detached.
    const Vec2 worldPivot = worldPosition();
    const float worldRot = worldRotation();
    const Affine oldWorld = worldMatrix();
    const Vec2 worldScale = oldWorld.axisScale();

    std::unique_ptr<Node> self = detachFromParent();
    if (!self) return;
    if (p) {
        parent_ = p;
        p->children_.push_back(std::move(self));
        p->rebuildChildPtrs();
    } else {
        scene_->adoptRoot(std::move(self));
    }
    if (keepWorldPosition) {
        const Affine pw = parent_ ? parent_->worldMatrix() : Affine{};
        const float parentRot = pw.rotationDegrees();
        const Vec2 parentScale = pw.axisScale();
        // A world rotation of 50 under a parent at 20 leaves 30, and a world scale of 2 under 4
        // leaves 0.5. A parent scale of zero gives 0 instead of a division by zero.
        rotation = worldRot - parentRot;
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0.f,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0.f};
        // The node's own view stays on it: what it adds is taken out of its own values.
        if (viewShown()) {
            rotation -= view_.rotation;
            if (view_.scale != 0.f) localScale = localScale * (1.f / view_.scale);
        }
        // Needs the new parent_ in place, as the point is taken back through that parent's matrix.
        // A view's offset is part of localPosition() and so is allowed for as well.
        setWorldPosition(worldPivot);
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) onDeactivated();
    if (!wasActive && nowActive) onActivated();
}

int Node::siblingIndex() const {
    const auto& sib = parent_ ? parent_->childPtrs_ : scene_->rootPtrs_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i] == this) return static_cast<int>(i);
    return -1;
}

void Node::setSiblingIndex(int index) {
    auto& sib = parent_ ? parent_->children_ : scene_->roots_;
    const int cur = siblingIndex();
    if (cur < 0) return;
    // The test of cur above ensures at least one sibling, so the upper bound is not below 0, as
    // std::clamp requires.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == cur) return;
    std::unique_ptr<Node> self = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    // The index counts after the removal: in A B C D, moving A to 2 leaves B C D and then gives B
    // C A D.
    sib.insert(sib.begin() + index, std::move(self));
    if (parent_) parent_->rebuildChildPtrs();
    else scene_->rebuildRootPtrs();
}

// Far above a real child count; the clamp turns it into the last place.
void Node::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Node::setAsFirstSibling() { setSiblingIndex(0); }

Node* Node::find(const std::string& relativePath) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= relativePath.size()) {
        // For "a/b" the first pass looks for "a" and the second for "b". Among children of the
        // same name the first is taken, with no return to a later one if the rest of the path is
        // missing there.
        size_t slash = relativePath.find('/', start);
        const std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (Node* c : cur->childPtrs_)
            if (c->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

std::string Node::path() const { return parent_ ? parent_->path() + "/" + name : name; }

void Node::destroy() {
    // A second call does nothing, so the engine is told of the node once.
    if (destroyPending_) return;
    destroyPending_ = true;
    if (Engine::exists()) Engine::instance().markDestroy(this);
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Switching on a node below an inactive parent changes only its own flag: both answers are
    // false, and no activation is reported.
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    if (scene_) scene_->structureChanged();
    const bool after = activeInHierarchy();
    if (before && !after) onDeactivated();
    if (!before && after) onActivated();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::onActivated() {
    if (Engine::exists()) Engine::instance().nodeActivated(this);
}

void Node::onDeactivated() {
    if (Engine::exists()) Engine::instance().nodeDeactivated(this);
}

void Node::attach(std::unique_ptr<Component> c) {
    // Set before the scene and the engine hear of the component, so they can already reach its
    // node.
    c->node_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (scene_) scene_->registerComponent(raw);
    if (auto* b = dynamic_cast<Behaviour*>(raw); b && Engine::exists()) Engine::instance().behaviourAttached(b);
}

// ---------------------------------------------------------------- rect maths

Rect Node::parentRect() const {
    if (!parent_) {
        const Vec2 c = Engine::exists() ? Engine::instance().canvasSize() : Vec2{Engine::kCanvasWidth, Engine::kCanvasHeight};
        return {0.f, 0.f, c.x, c.y};
    }
    return parent_->rect();
}

Vec2 Node::sizeIn(const Rect& pr) const {
    // Anchors at 0.25 and 0.75 in a parent 400 wide, with a sizeDelta of 20, give 0.5 * 400 + 20 =
    // 220.
    return {(anchorMax.x - anchorMin.x) * pr.w + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.h + sizeDelta.y};
}

Rect Node::rectIn(const Rect& pr) const {
    const Vec2 s = sizeIn(pr);
    // The pivot is the origin: a width of 100 with pivot 0.5 runs from -50 to 50.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

namespace {
// A count, not a flag, so that guards can nest: views return when the last one ends. It is shared
// by all nodes.
int viewsLeftOut = 0;
}  // namespace

Node::ViewsLeftOut::ViewsLeftOut() { ++viewsLeftOut; }
Node::ViewsLeftOut::~ViewsLeftOut() { --viewsLeftOut; }

void Node::setView(const View& v) {
    view_ = v;
    hasView_ = true;
}

bool Node::viewShown() const { return hasView_ && viewsLeftOut == 0; }

Vec2 Node::localPositionIn(const Rect& pr) const {
    const Vec2 amin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    const Vec2 amax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    const Vec2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
    if (viewShown()) return ref + anchoredPosition + view_.offset;
    return ref + anchoredPosition;
}

Affine Node::localMatrixIn(const Rect& pr) const {
    if (viewShown())
        return Affine::translate(localPositionIn(pr)) * Affine::rotate(rotation + view_.rotation) *
               Affine::scale(localScale * view_.scale);
    // Read from the right: scale, turn, then move. The pivot is the origin of the node's own
    // space, so the first two leave it in place.
    return Affine::translate(localPositionIn(pr)) * Affine::rotate(rotation) * Affine::scale(localScale);
}

Vec2 Node::size() const { return sizeIn(parentRect()); }

Rect Node::rect() const { return rectIn(parentRect()); }

Vec2 Node::localPosition() const { return localPositionIn(parentRect()); }

Affine Node::localMatrix() const { return localMatrixIn(parentRect()); }

Affine Node::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec2 Node::worldPosition() const {
    // The node's own rotation and scale are not needed, as they do not move its pivot.
    return parent_ ? parent_->worldMatrix().apply(localPosition()) : localPosition();
}

Vec2 Node::anchoredPositionFor(Vec2 worldPoint) const {
    const Vec2 local = parent_ ? parent_->worldMatrix().inverse().apply(worldPoint) : worldPoint;
    // Only the difference is added, so anchors and view cancel out: with anchoredPosition 5,
    // localPosition 30 and a target of 50, the result is 25.
    return anchoredPosition + (local - localPosition());
}

void Node::setWorldPosition(Vec2 world) { anchoredPosition = anchoredPositionFor(world); }

float Node::worldRotation() const { return worldMatrix().rotationDegrees(); }

Vec2 Node::localToWorld(Vec2 local) const { return worldMatrix().apply(local); }

Vec2 Node::worldToLocal(Vec2 world) const { return worldMatrix().inverse().apply(world); }

bool Node::containsWorldPoint(Vec2 world) const {
    const Affine m = worldMatrix();
    // Without this, the all-zero inverse would map every point to the pivot, and a node scaled to
    // nothing could be hit from anywhere.
    if (m.determinant() == 0.f) return false;
    return rect().contains(m.inverse().apply(world));
}

Rect Node::worldBounds() const {
    const Affine m = worldMatrix();
    const Rect r = rect();
    // All four corners are needed, as a turn can make any of them the outermost: a 100 by 100
    // square at 45 degrees has bounds about 141 wide.
    const Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                         m.apply({r.x + r.w, r.y + r.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace posy

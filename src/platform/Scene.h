#pragma once
// A loaded scene: its root nodes (canvases) and the registry of what lives in it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace posy {

class Behaviour;
class BoxCollider;
class Canvas;
class LayoutGroup;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Node* createRoot(const std::string& rootName);
    const std::vector<Node*>& roots() const { return rootPtrs_; }
    // "Root/child/grandchild" from a root's name.
    Node* find(const std::string& path) const;
    // True while the builder runs: awake() waits until the whole tree exists.
    bool building() const { return building_; }

    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    const std::vector<Component*>& tickers() const { return tickers_; }
    const std::vector<BoxCollider*>& colliders() const { return colliders_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // The layout groups of the scene, parents before their children (tree order).
    const std::vector<LayoutGroup*>& layoutGroups();

    // A scene laid out for upright screens too: layout(canvas) places its pieces for that canvas
    // (landscape or upright) each time the canvas changes, and once after the build when it is upright.
    void setPortraitLayout(std::function<void(Vec2 canvas)> layout) { portraitLayout_ = std::move(layout); }
    bool hasPortraitLayout() const { return static_cast<bool>(portraitLayout_); }

    // Counts the changes of the tree's shape: a node made, moved, re-ordered, shown, hidden or
    // destroyed, or a component added. What is worked out from the tree is kept until it moves on.
    unsigned long long structureVersion() const { return structure_; }
    void structureChanged() {
        ++structure_;
        groupsSorted_ = false;
    }

private:
    friend class Node;
    friend class Engine;
    void registerComponent(Component* c);
    void unregisterComponents(Node* subtreeRoot);
    void adoptRoot(std::unique_ptr<Node> n, int index = -1);
    std::unique_ptr<Node> releaseRoot(Node* n);
    void rebuildRootPtrs();

    std::string name_;
    std::function<void(Vec2)> portraitLayout_;
    bool building_ = true;
    bool unloading_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Node*> rootPtrs_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Component*> tickers_;
    std::vector<BoxCollider*> colliders_;
    std::vector<Canvas*> canvases_;
    std::vector<LayoutGroup*> layoutGroups_;
    bool groupsSorted_ = true;
    unsigned long long structure_ = 0;
};

}  // namespace posy

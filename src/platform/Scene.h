#pragma once
// A loaded scene: its root nodes (canvases) and the registry of what lives in it.
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace posy {

class Behaviour;
class BoxCollider;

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

private:
    friend class Node;
    friend class Engine;
    void registerComponent(Component* c);
    void unregisterComponents(Node* subtreeRoot);
    void adoptRoot(std::unique_ptr<Node> n, int index = -1);
    std::unique_ptr<Node> releaseRoot(Node* n);
    void rebuildRootPtrs();

    std::string name_;
    bool building_ = true;
    bool unloading_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Node*> rootPtrs_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Component*> tickers_;
    std::vector<BoxCollider*> colliders_;
};

}  // namespace posy

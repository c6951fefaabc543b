/*
 * Owns the root nodes of a loaded tree and keeps flat lists of the components in it, so callers
 * need not walk the tree to find them. Root nodes are owned through roots_, with rootPtrs_ as its
 * bare-pointer mirror; the component lists own nothing. Adding or removing a root or component
 * ends in structureChanged(), which also marks the layout groups unsorted, and layoutGroups()
 * sorts them again on the next request.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/BoxCollider.h"
#include "platform/Canvas.h"
#include "platform/Layout.h"

namespace posy {

Scene::Scene(std::string n) : name_(std::move(n)) {}

// The lists hold bare pointers into the nodes, so they are emptied before the first root is
// destroyed.
Scene::~Scene() {
    unloading_ = true;
    behaviours_.clear();
    tickers_.clear();
    colliders_.clear();
    canvases_.clear();
    layoutGroups_.clear();
    // Destroy the roots from the last to the first.
    while (!roots_.empty()) roots_.pop_back();
}

Node* Scene::createRoot(const std::string& rootName) {
    auto n = std::make_unique<Node>(rootName, this);
    n->anchorMin = {0.f, 0.f};
    n->anchorMax = {1.f, 1.f};
    n->sizeDelta = {0.f, 0.f};
    // Taken before the move, which leaves n null.
    Node* raw = n.get();
    adoptRoot(std::move(n));
    return raw;
}

// "A/b/c" looks for a root "A" and asks it for "b/c". Roots may share a name: when one lacks the
// rest of the path, the next is tried.
Node* Scene::find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Node* r : rootPtrs_)
        if (r->name == head) {
            if (slash == std::string::npos) return r;
            if (Node* n = r->find(path.substr(slash + 1))) return n;
        }
    return nullptr;
}

// One component can enter several lists. wantsTick() is read here, at registration, so a later
// change of its answer does not move the component in or out of tickers_.
void Scene::registerComponent(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
    if (c->wantsTick()) tickers_.push_back(c);
    if (auto* bc = dynamic_cast<BoxCollider*>(c)) colliders_.push_back(bc);
    if (auto* cv = dynamic_cast<Canvas*>(c)) canvases_.push_back(cv);
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) layoutGroups_.push_back(g);
    structureChanged();
}

// Reads the node of each listed component, so it must run while those components are still alive.
// The remaining entries keep their order.
void Scene::unregisterComponents(Node* subtree) {
    auto inside = [subtree](const Component* c) {
        return subtree->contains(c->node());
    };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), inside), behaviours_.end());
    tickers_.erase(std::remove_if(tickers_.begin(), tickers_.end(), inside), tickers_.end());
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), inside), colliders_.end());
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), inside), canvases_.end());
    layoutGroups_.erase(std::remove_if(layoutGroups_.begin(), layoutGroups_.end(), inside), layoutGroups_.end());
    structureChanged();
}

namespace {
// The path of sibling indices from the scene's roots down to the node.
void treeKey(const Node* n, const std::vector<Node*>& roots, std::vector<int>& key) {
    key.clear();
    // Climbs from the node to its root, so the indices come out deepest first and are reversed
    // below. The third child of the second root gets the key 1, 2.
    for (; n; n = n->parent()) {
        const std::vector<Node*>& sib = n->parent() ? n->parent()->children() : roots;
        key.push_back(static_cast<int>(std::find(sib.begin(), sib.end(), n) - sib.begin()));
    }
    std::reverse(key.begin(), key.end());
}
}  // namespace

const std::vector<LayoutGroup*>& Scene::layoutGroups() {
    if (groupsSorted_) return layoutGroups_;
    groupsSorted_ = true;
    // Components of one node keep their order; a parent's path is a prefix of its children's, so
    // it sorts first.
    std::vector<std::pair<std::vector<int>, LayoutGroup*>> keyed(layoutGroups_.size());
    for (size_t i = 0; i < layoutGroups_.size(); ++i) {
        treeKey(layoutGroups_[i]->node(), rootPtrs_, keyed[i].first);
        keyed[i].second = layoutGroups_[i];
    }
    // Keys compare element by element: 0 1 comes before 0 1 0, which comes before 0 2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) layoutGroups_[i] = keyed[i].second;
    return layoutGroups_;
}

// An index from 0 to the current count inserts there; anything else, such as the default -1,
// appends. n must not be null.
void Scene::adoptRoot(std::unique_ptr<Node> n, int index) {
    n->parent_ = nullptr;
    if (index < 0 || index > static_cast<int>(roots_.size())) roots_.push_back(std::move(n));
    else roots_.insert(roots_.begin() + index, std::move(n));
    rebuildRootPtrs();
}

std::unique_ptr<Node> Scene::releaseRoot(Node* n) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == n) {
            // Moved out before the erase, which would otherwise destroy the node.
            std::unique_ptr<Node> self = std::move(*it);
            roots_.erase(it);
            rebuildRootPtrs();
            return self;
        }
    return nullptr;
}

// Must follow an insertion or removal in roots_: find() and the sibling indices of treeKey() read
// this mirror.
void Scene::rebuildRootPtrs() {
    rootPtrs_.clear();
    for (auto& r : roots_) rootPtrs_.push_back(r.get());
    structureChanged();
}

}  // namespace posy

#pragma once
// The match burst: when two tiles are matched, stars fly out of each tile and fade. The scene's one
// cEffect draws on a fixed pool of six bursts made when the scene starts; matches never create
// objects.
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Node;
class cItemExplose;

class cEffect : public Behaviour {
public:
    static cEffect* Self;
    static constexpr int kPoolSize = 6;

    // Builds one burst under the given parent (the scene sets it, e.g. with buildBurst).
    std::function<cItemExplose*(Node* parent)> _template;
    // Container of the bursts, in the coordinate space of the board's position grid.
    Node* m_tf_parent_grp_item_explose = nullptr;
    std::vector<cItemExplose*> m_lst_item_explose;

    void awake() override;
    // Makes the pool from the template.
    void start() override;
    void onDestroy() override;

    // Plays a burst at each of two anchored positions, each as large as `size` (the cell size),
    // on the first two hidden bursts of the pool. With one free burst only pos1 gets one; with none
    // nothing plays.
    void explose(Vec2 pos1, Vec2 pos2, Vec2 size);
};

}  // namespace posy

#pragma once
// One burst of the match effect: a set of stars that spread from the centre of a cell and fade.
// A burst is free exactly while its node is hidden; it hides itself when its last star has finished.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class Node;
struct Sprite;
class cItemEffect;

class cItemExplose : public Behaviour {
public:
    // Size used by the run of a burst's first showing.
    static constexpr Vec2 kFirstRunSize{100.f, 100.f};
    // Seconds a run takes.
    static constexpr float kRunTime = 1.f;

    Node* m_rect = nullptr;
    std::vector<cItemEffect*> m_lst_img_sao;  // the stars, set by the template
    int m_count = 0;                          // stars finished in the current run

    void awake() override;
    // The first time the burst is shown it runs once more at kFirstRunSize, which replaces the run
    // that was just started on it.
    void start() override;

    // Takes `size` as the burst's own size and sends every star from the centre to a random point
    // inside it. A star's earlier run, if any, is dropped.
    void init(Vec2 size);
    void finish_effect();
};

// The default burst: a node under `parent` with `stars` star images of about 30 px in warm gold and
// white, each with its cItemEffect. It is a template for cEffect::_template.
cItemExplose* buildBurst(Node* parent, const Sprite* star, int stars = 8);

}  // namespace posy

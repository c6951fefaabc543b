#include "scenes/ui/Upright.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace posy::ui {

namespace {

constexpr float kQuarterClockwise = -90.f;
constexpr float kSideMargin = 8.f;

// The node's pivot on the canvas, from the canvas's centre, as the scene places it without its own
// view (its parents' views count).
Vec2 pivotWithoutOwnView(Node* n, Vec2 canvas) {
    const bool had = n->hasView();
    const Node::View v = n->view();
    n->clearView();
    const Vec2 p = n->worldPosition() - canvas * 0.5f;
    if (had) n->setView(v);
    return p;
}

// A move on the canvas as an offset in the node's parent's space.
Vec2 inParentSpace(Node* n, Vec2 canvasMove) {
    if (!n->parent()) return canvasMove;
    return n->parent()->worldMatrix().inverse().applyVector(canvasMove);
}

// The node's pivot, as the builder placed it, to `there` (from the canvas's centre), upright on the
// screen whatever its parents' turn, scaled by scale on top of its parents' scale. What the game has
// moved it by since (`built` was its position then: a bob, a swell) stays on top.
void putAt(Node* n, Vec2 canvas, Vec2 there, float scale, Vec2 built) {
    const Vec2 moved = n->anchoredPosition - built;
    const Vec2 movedOnCanvas = n->parent() ? n->parent()->worldMatrix().applyVector(moved) : moved;
    const Vec2 here = pivotWithoutOwnView(n, canvas) - movedOnCanvas;
    Node::View v;
    v.offset = inParentSpace(n, there - here);
    v.rotation = n->parent() && n->parent()->hasView() ? -n->parent()->worldRotation() : 0.f;
    v.scale = scale;
    n->setView(v);
}

}  // namespace

Vec2 BoardTurn::apply(Vec2 p) const {
    if (!turned) return p;
    const Vec2 d = p - landscapeCentre;
    return uprightCentre + Vec2{d.y, -d.x} * scale;
}

BoardTurn BoardTurn::fit(Vec2 canvas, Vec2 boardSize, Vec2 landscapeCentre, float top, float bottom) {
    BoardTurn t;
    t.turned = true;
    t.landscapeCentre = landscapeCentre;
    // Turned, the board is as wide as it was tall.
    const float sx = (canvas.x - 2.f * kSideMargin) / boardSize.y;
    const float sy = (canvas.y - top - bottom) / boardSize.x;
    t.scale = std::max(0.1f, std::min(sx, sy));
    t.uprightCentre = {0.f, (bottom - top) * 0.5f};
    return t;
}

UprightLayout& UprightLayout::of(Scene& scene) {
    for (Node* root : scene.roots())
        if (auto* l = root->get<UprightLayout>()) return *l;
    auto* layout = scene.roots().front()->add<UprightLayout>();
    scene.setPortraitLayout([layout](Vec2 canvas) { layout->layout(canvas); });
    return *layout;
}

const UprightLayout* UprightLayout::in(const Scene& scene) {
    for (Node* root : scene.roots())
        if (const auto* l = root->get<UprightLayout>()) return l;
    return nullptr;
}

void UprightLayout::boardSpace(Node* n) {
    if (!n) return;
    entries_.push_back([n](Vec2 canvas, const BoardTurn& t, bool up) {
        if (!up) return n->clearView();
        // Its pivot goes where the turn takes it; what it holds turns and scales about it.
        const Vec2 here = pivotWithoutOwnView(n, canvas);
        Node::View v;
        v.offset = inParentSpace(n, t.apply(here) - here);
        v.rotation = kQuarterClockwise;
        v.scale = t.scale;
        n->setView(v);
    });
}

void UprightLayout::upright(Node* n, float scale) {
    if (!n) return;
    entries_.push_back([n, scale](Vec2, const BoardTurn&, bool up) {
        if (!up) return n->clearView();
        Node::View v;
        v.rotation = -kQuarterClockwise;
        v.scale = scale;
        n->setView(v);
    });
}

void UprightLayout::place(Node* n, Vec2 anchor, Vec2 offset, float scale) {
    if (!n) return;
    const float design = designHeight;
    const Vec2 built = n->anchoredPosition;
    entries_.push_back([n, anchor, offset, scale, design, built](Vec2 canvas, const BoardTurn&, bool up) {
        if (!up) return n->clearView();
        const float k = design > 0.f ? std::min(1.f, canvas.y / design) : 1.f;
        const Vec2 there = Vec2{(anchor.x - 0.5f) * canvas.x, (anchor.y - 0.5f) * canvas.y} + offset * k;
        // A piece inside a placed one shrinks with it already.
        putAt(n, canvas, there, n->parent() && n->parent()->hasView() && design > 0.f ? scale : scale * k, built);
    });
}

void UprightLayout::besideBoard(Node* n, Vec2 edge, Vec2 offset, float scale) {
    if (!n) return;
    const Vec2 size = boardSize;
    const Vec2 built = n->anchoredPosition;
    entries_.push_back([n, edge, offset, scale, size, built](Vec2 canvas, const BoardTurn& t, bool up) {
        if (!up) return n->clearView();
        // Turned, the board is as tall as it was wide.
        const Vec2 half{size.y * 0.5f * t.scale, size.x * 0.5f * t.scale};
        putAt(n, canvas, t.uprightCentre + Vec2{edge.x * half.x, edge.y * half.y} + offset, scale, built);
    });
}

void UprightLayout::fitWidth(Node* n, float width, float margin) {
    if (!n) return;
    entries_.push_back([n, width, margin](Vec2 canvas, const BoardTurn&, bool up) {
        if (!up) return n->clearView();
        const float room = canvas.x - 2.f * margin;
        if (width <= room) {
            n->clearView();
            return;
        }
        Node::View v;
        v.scale = room / width;
        n->setView(v);
    });
}

void UprightLayout::custom(std::function<void(Vec2, const BoardTurn&, bool)> fn) { entries_.push_back(std::move(fn)); }

void UprightLayout::layout(Vec2 canvas) {
    const bool up = canvas.x < canvas.y;
    // Sideways every piece stands as the builder placed it; a custom entry puts back what it moved.
    turn_ = up ? BoardTurn::fit(canvas, boardSize, boardCentre, top, bottom) : BoardTurn{boardCentre, boardCentre, 1.f, false};
    for (auto& e : entries_) e(canvas, turn_, up);
}

void turnBoard(UprightLayout& up, Node* gamePlay) {
    if (!gamePlay) return;
    Node* panel = gamePlay->find("PlayPanel");
    up.boardSpace(panel);
    if (panel) turnTable(up, panel->find("Table"));
    up.boardSpace(gamePlay->find("Lines"));
    up.boardSpace(gamePlay->find("Effects"));
}

UprightLayout& uprightBoardScene(Scene& scene, Node* gamePlay, float top, float bottom) {
    UprightLayout& up = UprightLayout::of(scene);
    up.top = top;
    up.bottom = bottom;
    turnBoard(up, gamePlay);
    menuAndSoundOnTop(up, gamePlay);
    return up;
}

void menuAndSoundOnTop(UprightLayout& up, Node* gamePlay) {
    if (!gamePlay) return;
    const float y = -up.top * 0.5f;
    up.place(gamePlay->find("HudRight/BtnMenu"), {0.5f, 1.f}, {-355.f, y});
    up.place(gamePlay->find("HudRight/BtnSound"), {0.5f, 1.f}, {-230.f, y});
}

void turnTable(UprightLayout& up, Node* table) {
    if (!table) return;
    for (Node* row : table->children())
        for (Node* tile : row->children()) {
            // A tile is a little taller than wide: standing in a turned row it keeps to its height.
            const Vec2 size = tile->sizeDelta;
            up.upright(tile, size.y > 0.f && size.x < size.y ? size.x / size.y : 1.f);
        }
}

void fitCards(UprightLayout& up, Node* root) {
    if (!root) return;
    for (Node* n : root->children()) {
        if (n->name == "Card") up.fitWidth(n, n->sizeDelta.x);
        fitCards(up, n);
    }
}

}  // namespace posy::ui

#pragma once
// The upright layout of a scene, derived from its landscape one. A builder places every piece on the
// landscape canvas, then names here where the pieces go when the screen is taller than wide: the
// board turned a quarter (its 15 columns become rows, column 1 at the top, row 1 on the left) with its
// tiles standing upright, and the side pieces moved to bars above and below it. Nothing the game sets
// on a piece is touched: each piece gets a view (Node::View) on top of its own placement, worked out
// again whenever the canvas changes and taken off when the screen turns back sideways. The lines,
// bursts and flights live in the board's space and turn with it; the board keeps its cells' places
// on the landscape canvas (the play loop's _lstPos), so its state and its log never see the turn.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"

namespace posy {

class Scene;

namespace ui {

// The one mapping of the board between the two canvases: a point of the landscape canvas (from its
// centre) to the upright canvas (from its centre), a quarter turn clockwise about the board's centre
// and a scale.
struct BoardTurn {
    Vec2 landscapeCentre;  // the board's centre, from the landscape canvas's centre
    Vec2 uprightCentre;    // the board's centre, from the upright canvas's centre
    float scale = 1.f;
    bool turned = false;  // false sideways: apply leaves a point as it is
    Vec2 apply(Vec2 landscape) const;
    // The turn for a board of that landscape size at that centre on an upright canvas, with the
    // heights kept free above and below it (and a margin at the sides).
    static BoardTurn fit(Vec2 canvas, Vec2 boardSize, Vec2 landscapeCentre, float top, float bottom);
};

// The layout lives on the scene's first root as a component, for the scene's whole life.
class UprightLayout : public Component {
public:
    // Heights kept for the bars above and below the board (upright canvas units).
    float top = 200.f;
    float bottom = 200.f;
    // The board's landscape size and centre (the play panel of the board scenes).
    Vec2 boardSize{1500.f, 832.f};
    Vec2 boardCentre{0.f, -12.f};
    // A scene laid out for an upright canvas this tall (0: for any): on a shorter one every placed
    // piece's offset and scale shrink with the height.
    float designHeight = 0.f;

    // The scene's layout, installed at the first call (Scene::setPortraitLayout), on its first root.
    static UprightLayout& of(Scene& scene);
    // The scene's layout; nullptr for a scene without one.
    static const UprightLayout* in(const Scene& scene);

    // A piece drawn in the board's space (the play panel, the lines, the bursts): it turns with the board.
    void boardSpace(Node* n);
    // A piece on the board that stays upright (a tile): turned back against the board, and scaled
    // by `scale`.
    void upright(Node* n, float scale = 1.f);
    // A piece whose pivot goes to anchor (fractions of the upright canvas) + offset, scaled by scale.
    void place(Node* n, Vec2 anchor, Vec2 offset, float scale = 1.f);
    // A piece beside the turned board, upright, scaled by scale: offset from the point `edge` of the
    // board (fractions of its half sizes from its centre: (0, -1) the middle of its bottom edge).
    void besideBoard(Node* n, Vec2 edge, Vec2 offset, float scale = 1.f);
    // A piece (a panel) at its own place, scaled down to fit the upright canvas's width with a margin.
    void fitWidth(Node* n, float width, float margin = 8.f);
    // Anything else, worked out for the canvas and the board's turn (upright false: put it back).
    void custom(std::function<void(Vec2 canvas, const BoardTurn&, bool upright)> fn);

    // The board's turn on the canvas in use (no turn at all while sideways).
    const BoardTurn& turn() const { return turn_; }
    // Places every piece for the canvas: upright, each one's view; sideways, no view at all.
    void layout(Vec2 canvas);

private:
    std::vector<std::function<void(Vec2, const BoardTurn&, bool)>> entries_;
    BoardTurn turn_;
};

// The board of a board scene turned upright: the play panel, the lines and the bursts under
// gamePlay turn with the board, and every tile under the play panel's table stands upright, as tall
// as a turned row is high.
void turnBoard(UprightLayout& up, Node* gamePlay);
// The tiles of a table (rows of tiles under it) upright in the turned board.
void turnTable(UprightLayout& up, Node* table);
// A board scene's upright layout: those heights kept above and below the board, the board turned,
// the menu and the sound on top.
UprightLayout& uprightBoardScene(Scene& scene, Node* gamePlay, float top, float bottom);
// The menu and sound buttons of a board scene's right column ("HudRight/BtnMenu", "HudRight/BtnSound")
// at the left of the bar above the board.
void menuAndSoundOnTop(UprightLayout& up, Node* gamePlay);
// Every panel card ("Card") under root scaled down to fit the upright canvas's width.
void fitCards(UprightLayout& up, Node* root);

}  // namespace ui
}  // namespace posy

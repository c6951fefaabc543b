#pragma once
// The scene's answer to a tap that cannot do what it asks: a short line in a dark pill near the bottom
// of the screen, above every panel, that takes no tap itself.
namespace posy {

class Node;
class cTapAnswer;

namespace ui {

class UprightLayout;

cTapAnswer* tapAnswer(Node* root);
// Upright, the pill (made by tapAnswer under root) is as wide as the screen allows, its line in two
// rows if it must, and sits on the board's bottom edge (under the board are the scene's own pieces),
// or near the bottom of the screen in a scene without a board.
void tapAnswerUpright(UprightLayout& up, Node* root, bool onBoard = true);

}  // namespace ui
}  // namespace posy

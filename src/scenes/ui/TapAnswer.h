#pragma once
// The scene's answer to a tap that cannot do what it asks: a short line in a dark pill near the bottom
// of the screen, above every panel, that takes no tap itself.
namespace posy {

class Node;
class cTapAnswer;

namespace ui {

cTapAnswer* tapAnswer(Node* root);

}  // namespace ui
}  // namespace posy

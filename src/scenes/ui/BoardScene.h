#pragma once
// The frame of a board scene: the canvas root with the record and the sound player first, the board
// background stretched over the canvas, and the play area that holds the board and its side buttons.
namespace posy {

class Node;
class Scene;

namespace ui {

struct BoardScene {
    Node* root = nullptr;      // "Canvas"
    Node* gamePlay = nullptr;  // "Canvas/GamePlay", filling the canvas
};

BoardScene buildBoardScene(Scene& scene);

}  // namespace ui
}  // namespace posy

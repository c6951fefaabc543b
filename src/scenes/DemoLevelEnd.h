#pragma once
// The game scene's level-end panel (the award, the next level, the doubled award), the four unlock
// panels that wait behind it, and the fireworks show after the classic mode.
namespace posy {

class Node;
class Scene;
class cGame;

void buildLevelEnd(Scene& scene, Node* root, cGame* game);

}  // namespace posy

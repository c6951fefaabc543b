#pragma once
// The panels of the game scene's countdown and economy: the three offers (hints, time, cloud
// capacity), their grants, the doubled award, the skip question and the time-out, each bound to the
// controller's handlers. All start hidden.
namespace posy {

class Node;
class cGame;

void buildDemoPanels(Node* root, cGame* game);

}  // namespace posy

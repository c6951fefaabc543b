#pragma once
// Playing the game scene from a benchmark: a match is the first joinable pair of the board, tapped at
// the tiles' screen positions so that it goes through the hit test and the tiles' click event.
#include "classic/cGame.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace posy::bench {

// Queues the taps of the first joinable pair; false when the board is busy or has no pair.
inline bool tapPair(Engine& engine) {
    cGame* game = cGame::Self;
    if (!game || game->boardBusy()) return false;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) {
            int rd = 0, cd = 0;
            if (!game->boardFirstPath(r, c, rd, cd)) continue;
            for (Node* n : {game->boardTile(r, c), game->boardTile(rd, cd)}) {
                engine.pointerDown(n->worldPosition());
                engine.pointerUp(n->worldPosition());
            }
            return true;
        }
    return false;
}

}  // namespace posy::bench

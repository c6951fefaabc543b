#pragma once
// The fireworks show and the developer scene "zFireworks" that plays it at once.
#include "platform/Scene.h"

namespace posy {

class Node;
class cFw;

inline constexpr const char* kFireworksSceneName = "zFireworks";

// Builds the show in its own root canvas, drawn above the scene's other canvases: the night sky with
// its row of emitters, the garden in silhouette and the show's sound button, plus the director (cFw)
// that swaps `gameplayCanvas` for it. A scene that wants the show calls this and keeps the director;
// the scene needs a sound player (cSound) for the sound button.
cFw* buildFireworkShow(Scene& scene, Node* gameplayCanvas);
// The show on an upright screen, in the scene's upright layout: the emitters and the garden drawn
// closer together along the bottom, the title and the sound button at the top.
void layOutShowUpright(Scene& scene);

void buildFireworksScene(Scene& scene);

}  // namespace posy

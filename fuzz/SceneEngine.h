#pragma once
// The engine of the harnesses that load the game's scenes: made once per process with every scene
// registered, and "fuzz-empty", the scene to load at the end of an input so that the scene's
// objects go before the store they write to.
#include "platform/Engine.h"
#include "scenes/Scenes.h"

namespace posy::fuzz {

inline Engine& sceneEngine() {
    static Engine* e = [] {
        auto* made = new Engine();
        registerAllScenes(*made);
        made->registerScene("fuzz-empty", [](Scene&) {});
        return made;
    }();
    return *e;
}

}  // namespace posy::fuzz

/*
 * Connects scene names to the functions that build them, so that a scene can be opened by name.
 * registerAllScenes hands the engine the builders and a callback that picks a scene's sprite
 * sheets; startScene then asks the same engine which names it knows. Register first: on an engine
 * with no scenes startScene finds nothing and returns an empty string.
 */
#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "scenes/ArtSheetScene.h"
#include "scenes/AutoMoveScene.h"
#include "scenes/BreakIceScene.h"
#include "scenes/BreakIceTutScene.h"
#include "scenes/ClassicTutScene.h"
#include "scenes/DemoScene.h"
#include "scenes/ExtraScene.h"
#include "scenes/FireworksScene.h"
#include "scenes/MenuScene.h"
#include "scenes/MixedModeScene.h"
#include "scenes/SceneSheets.h"
#include "scenes/SpawnIceManualScene.h"
#include "scenes/ui/Content.h"

namespace posy {

void registerAllScenes(Engine& engine) {
    engine.registerScene(kMenuSceneName, buildMenuScene);
    engine.registerScene(kDemoSceneName, buildDemoScene);
    engine.registerScene(kMixedModeSceneName, buildMixedModeScene);
    engine.registerScene(kExtraSceneName, buildExtraScene);
    engine.registerScene(kClassicTutSceneName, buildClassicTutScene);
    engine.registerScene(kBreakIceSceneName, buildBreakIceScene);
    engine.registerScene(kBreakIceTutSceneName, buildBreakIceTutScene);
    engine.registerScene(kAutoMoveSceneName, buildAutoMoveScene);
    engine.registerScene(kSpawnIceManualSceneName, buildSpawnIceManualScene);
    engine.registerScene(kArtSheetSceneName, buildArtSheetScene);
    engine.registerScene(kFireworksSceneName, buildFireworksScene);
    // Asked when a scene opens, by then the sprite index has been read; a board's sets are those the
    // record in the store picks at that moment.
    engine.setSheetPlan(
        [](const std::string& scene) { return sheetsOfScene(scene, Content::get().index(), storedArtRecord()); });
}

std::string startScene(const Engine& engine) {
    // The list is in order of preference and the first hit wins: with "02-Demo" and "art-sheet"
    // registered but not "01-Mode", the result is "02-Demo".
    for (const char* name : {"01-Mode", "02-Demo", "art-sheet"})
        if (engine.hasScene(name)) return name;
    return {};
}

}  // namespace posy

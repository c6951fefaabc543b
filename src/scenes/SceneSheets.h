#pragma once
// What each scene draws, so that only its sheets are decoded (and, in the page, downloaded before it
// opens). A scene names sprites: a name ending in '/' is a folder and takes every sprite in it
// ("flower/classic/"), any other name one sprite. Its sheets are then the sheets of the sprite index
// that hold those sprites, so the table holds however the baker packs the sheets.
//   needed: the scene opens once these are in (a loading veil shows meanwhile);
//   extra: pictures it shows as soon as their sheets arrive (the menu's flowers).
// A scene the table does not know draws from every sheet.
#include <string>
#include <vector>

#include "art/SpriteIndex.h"
#include "platform/Engine.h"

namespace posy {

struct SceneArt {
    std::string scene;
    std::vector<std::string> needed;
    std::vector<std::string> extra;
};

// The table, one row per scene of the game.
const std::vector<SceneArt>& sceneArtTable();
// True when the sprite of that name is among the names (folders or sprites).
bool namesSprite(const std::vector<std::string>& names, const std::string& sprite);
// The sheets of the scene by the index, each once, in index order; extra leaves out what needed has.
SceneSheets sheetsOfScene(const std::string& scene, const art::SpriteIndex& index);

}  // namespace posy

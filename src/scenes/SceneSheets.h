#pragma once
// What each scene draws, so that only its sheets are decoded (and, in the page, downloaded before it
// opens). A scene names sprites: a name ending in '/' is a folder and takes every sprite in it
// ("flower/classic/"), any other name one sprite. Its sheets are then the sheets of the sprite index
// that hold those sprites, so the table holds however the baker packs the sheets.
//   needed: the scene opens once these are in (a loading veil shows meanwhile);
//   extra: pictures it shows as soon as their sheets arrive, and goes without until then.
//   dealt: the sets a board scene deals from and shows, which the player's record picks (its
//   stage, its mixed colours) as the scene opens; they are needed too.
// A scene the table does not know draws from every sheet.
#include <functional>
#include <string>
#include <vector>

#include "art/SpriteIndex.h"
#include "platform/Engine.h"

namespace posy {

// What of the player's record picks a board's flowers.
struct ArtRecord {
    int stage = 0;           // cData::_currentModeUnlocked
    std::string mixedColor;  // cData::_mixedColor
};
// The record as the scene about to open will read it from the store.
ArtRecord storedArtRecord();

struct SceneArt {
    std::string scene;
    std::vector<std::string> needed;
    std::vector<std::string> extra;
    std::function<std::vector<std::string>(const ArtRecord&)> dealt = nullptr;
    // It reads the break-ice tables as it is built (a file, where the page streams them).
    bool readsTables = false;
};

// The table, one row per scene of the game.
const std::vector<SceneArt>& sceneArtTable();
// The row's needed names with what it deals for that record.
std::vector<std::string> neededNames(const SceneArt& row, const ArtRecord& record);
// True when the sprite of that name is among the names (folders or sprites).
bool namesSprite(const std::vector<std::string>& names, const std::string& sprite);
// The sheets of the row by the index for that record, each once, in index order; extra leaves out
// what needed has; with the files the row's scene reads as it is built.
SceneSheets sheetsOfRow(const SceneArt& row, const art::SpriteIndex& index, const ArtRecord& record);
// The same for the scene's row of the table (every sheet for a scene it does not know).
SceneSheets sheetsOfScene(const std::string& scene, const art::SpriteIndex& index, const ArtRecord& record);

}  // namespace posy

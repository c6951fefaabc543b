#include "scenes/SceneSheets.h"

#include <algorithm>

#include "art/SpriteNames.h"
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
#include "scenes/SpawnIceManualScene.h"

namespace posy {

namespace {

std::string folder(const char* prefix) { return std::string(prefix) + "/"; }

// The panels and icons every scene shows.
std::vector<std::string> ui() { return {"ui/", "icon/"}; }

std::vector<std::string> with(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Every picture set a board of the classic rules can deal (the stage picks one; the panels between
// stages show a flower of the next).
std::vector<std::string> boardSets() {
    std::vector<std::string> out;
    for (const art::FlowerSet& set : art::kFlowerSets) out.push_back(folder(set.prefix));
    return out;
}

// The flowers on the menu's cards and in its animations come from every set a board deals, and one
// ice flower stands on the ice card.
std::vector<std::string> menuFlowers() {
    return with(boardSets(), {art::flowerName(art::kIceFlowers.prefix, 3)});
}

}  // namespace

const std::vector<SceneArt>& sceneArtTable() {
    static const std::vector<SceneArt> table = [] {
        const std::vector<std::string> classic = {folder(art::kFlowerSets[0].prefix)};
        const std::vector<std::string> ice = {folder(art::kIceFlowers.prefix)};
        return std::vector<SceneArt>{
            {kMenuSceneName, ui(), menuFlowers()},
            {kDemoSceneName, with(ui(), boardSets()), {}},
            {kMixedModeSceneName, with(ui(), boardSets()), {}},
            {kExtraSceneName, with(ui(), boardSets()), {}},
            {kClassicTutSceneName, with(ui(), classic), {}},
            {kBreakIceSceneName, with(ui(), ice), {}},
            {kBreakIceTutSceneName, with(ui(), ice), {}},
            {kAutoMoveSceneName, with(ui(), ice), {}},
            {kSpawnIceManualSceneName, with(ui(), ice), {}},
            {kArtSheetSceneName, {""}, {}},  // the art sheet shows every sprite there is
            {kFireworksSceneName, with(ui(), classic), {}},
        };
    }();
    return table;
}

bool namesSprite(const std::vector<std::string>& names, const std::string& sprite) {
    for (const std::string& n : names) {
        if (n.empty() || n == sprite) return true;
        if (n.back() == '/' && sprite.compare(0, n.size(), n) == 0) return true;
    }
    return false;
}

SceneSheets sheetsOfScene(const std::string& scene, const art::SpriteIndex& index) {
    const auto& table = sceneArtTable();
    auto row = std::find_if(table.begin(), table.end(), [&](const SceneArt& a) { return a.scene == scene; });
    const std::vector<std::string> all = {""};
    const std::vector<std::string>& needed = row == table.end() ? all : row->needed;
    const std::vector<std::string> none;
    const std::vector<std::string>& extra = row == table.end() ? none : row->extra;
    SceneSheets out;
    auto add = [](std::vector<std::string>& to, const std::string& sheet) {
        if (std::find(to.begin(), to.end(), sheet) == to.end()) to.push_back(sheet);
    };
    for (const Sprite& s : index.sprites())
        if (namesSprite(needed, s.name)) add(out.needed, s.sheet);
    for (const Sprite& s : index.sprites())
        if (namesSprite(extra, s.name) && std::find(out.needed.begin(), out.needed.end(), s.sheet) == out.needed.end())
            add(out.extra, s.sheet);
    return out;
}

}  // namespace posy

#include "scenes/SceneSheets.h"

#include <algorithm>

#include "art/SpriteNames.h"
#include "breakice/tables/BuiltInTables.h"
#include "common/mSpriteMode.h"
#include "menu/cMixedMode.h"
#include "player/cData.h"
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
std::vector<std::string> uiFolders() { return {"ui/", "icon/"}; }
// ... and what a scene that plays draws besides its flowers: the board's background, the water
// timer, the lines, bursts, sparks and quest marks.
std::vector<std::string> playFolders() { return {"ui/", "icon/", art::kPlayFolder}; }

std::vector<std::string> with(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

std::string setFolder(eSPRITE_TYPE type) { return folder(art::kFlowerSets[static_cast<size_t>(type)].prefix); }

// The game scene deals the stage's set (cGame::createSpriteOrigin): the classic one until the
// challenge opens, then the challenge, then each colour garden's; past the last garden any set at
// random. At a stage's last level an unlock panel shows a row of the set that opens next
// (DemoLevelEnd).
std::vector<std::string> demoSets(const ArtRecord& record) {
    const int stage = record.stage;
    const int sets = static_cast<int>(art::kFlowerSetCount);
    std::vector<std::string> out;
    if (const int set = stageSpriteMode(stage, sets); set >= 0) {
        out.push_back(setFolder(static_cast<eSPRITE_TYPE>(set)));
    } else {
        for (const art::FlowerSet& s : art::kFlowerSets) out.push_back(folder(s.prefix));
    }
    const eSPRITE_TYPE panel = stage <= 1    ? eSPRITE_TYPE::CHALLENGE
                               : stage == 2  ? eSPRITE_TYPE::Y
                               : stage <= 9  ? eSPRITE_TYPE::P
                                             : eSPRITE_TYPE::B;
    const std::string panelSet = setFolder(panel);
    if (std::find(out.begin(), out.end(), panelSet) == out.end()) out.push_back(panelSet);
    return out;
}

// The mixed mode deals the colour sets its colour text picks (cMixedMode::createSpriteOrigin).
std::vector<std::string> mixedSets(const ArtRecord& record) {
    constexpr int kFirstColour = static_cast<int>(eSPRITE_TYPE::Y);
    const int colours = static_cast<int>(art::kFlowerSetCount) - kFirstColour;
    std::vector<std::string> out;
    for (int c : cMixedMode::colorsOf(record.mixedColor, colours)) {
        const std::string set = setFolder(static_cast<eSPRITE_TYPE>(kFirstColour + c));
        if (std::find(out.begin(), out.end(), set) == out.end()) out.push_back(set);
    }
    return out;
}

}  // namespace

const std::vector<SceneArt>& sceneArtTable() {
    static const std::vector<SceneArt> table = [] {
        const std::vector<std::string> classic = {folder(art::kFlowerSets[0].prefix)};
        const std::vector<std::string> ice = {folder(art::kIceFlowers.prefix)};
        return std::vector<SceneArt>{
            // The menu's flowers are its own copies, in the menu's sheet.
            {kMenuSceneName, with(uiFolders(), {art::kMenuFolder}), {}},
            {kDemoSceneName, playFolders(), {}, demoSets},
            {kMixedModeSceneName, playFolders(), {}, mixedSets},
            // The quests are dealt from the classic set (ExtraScene).
            {kExtraSceneName, with(playFolders(), classic), {}},
            {kClassicTutSceneName, with(playFolders(), classic), {}},
            {kBreakIceSceneName, with(playFolders(), ice), {}, nullptr, true},
            {kBreakIceTutSceneName, with(playFolders(), ice), {}, nullptr, true},
            {kAutoMoveSceneName, with(playFolders(), ice), {}},
            {kSpawnIceManualSceneName, with(playFolders(), ice), {}, nullptr, true},
            {kArtSheetSceneName, {""}, {}},  // the art sheet shows every sprite there is
            {kFireworksSceneName, with(playFolders(), classic), {}},
        };
    }();
    return table;
}

ArtRecord storedArtRecord() { return {cData::storedStage(), cData::storedMixedColor()}; }

std::vector<std::string> neededNames(const SceneArt& row, const ArtRecord& record) {
    return row.dealt ? with(row.needed, row.dealt(record)) : row.needed;
}

bool namesSprite(const std::vector<std::string>& names, const std::string& sprite) {
    for (const std::string& n : names) {
        if (n.empty() || n == sprite) return true;
        if (n.back() == '/' && sprite.compare(0, n.size(), n) == 0) return true;
    }
    return false;
}

SceneSheets sheetsOfRow(const SceneArt& row, const art::SpriteIndex& index, const ArtRecord& record) {
    const std::vector<std::string> needed = neededNames(row, record);
    SceneSheets out;
    auto add = [](std::vector<std::string>& to, const std::string& sheet) {
        if (std::find(to.begin(), to.end(), sheet) == to.end()) to.push_back(sheet);
    };
    for (const Sprite& s : index.sprites())
        if (namesSprite(needed, s.name)) add(out.needed, s.sheet);
    for (const Sprite& s : index.sprites())
        if (namesSprite(row.extra, s.name) && std::find(out.needed.begin(), out.needed.end(), s.sheet) == out.needed.end())
            add(out.extra, s.sheet);
    if (row.readsTables) out.files = builtInTableFiles();
    return out;
}

SceneSheets sheetsOfScene(const std::string& scene, const art::SpriteIndex& index, const ArtRecord& record) {
    const auto& table = sceneArtTable();
    auto row = std::find_if(table.begin(), table.end(), [&](const SceneArt& a) { return a.scene == scene; });
    return sheetsOfRow(row == table.end() ? SceneArt{scene, {""}, {}} : *row, index, record);
}

}  // namespace posy

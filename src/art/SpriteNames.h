#pragma once
// The names of every baked sprite, as the scenes ask for them in the sprite index.
//
// Flowers come in picture sets, named "<prefix>/NN" with NN counted from 00:
//   kFlowerSets[type] is the set of the picture-set type with that value (classic, challenge,
//   then the colour sets yellow, pink, orange, purple, green, red, blue, white);
//   kIceFlowers is the break-ice picture list, whose entries before kIceSecondFamily share one
//   look and the rest another.
// The menu's own copies of its flowers are "menu/<flower name>" (kMenuFlowers).
// Every other sprite has a constant below; kUiSprites lists them all. What only the boards draw (the
// water timer, the match effects, the quests, the board's background) is in "play/", baked into
// sheets of its own: the menu opens without them.
#include <cstddef>
#include <string>

namespace posy::art {

struct FlowerSet {
    const char* prefix;
    int count;
};

inline constexpr FlowerSet kFlowerSets[] = {
    {"flower/classic", 30}, {"flower/challenge", 36}, {"flower/Y", 20}, {"flower/P", 20},
    {"flower/O", 20},       {"flower/PU", 20},        {"flower/G", 20}, {"flower/R", 20},
    {"flower/B", 20},       {"flower/W", 20},
};
inline constexpr std::size_t kFlowerSetCount = sizeof(kFlowerSets) / sizeof(kFlowerSets[0]);
inline constexpr FlowerSet kIceFlowers = {"flower/ice", 77};
inline constexpr int kIceSecondFamily = 37;

// "flower/Y" and 7 give "flower/Y/07".
inline std::string flowerName(const char* prefix, int index) {
    std::string n = std::to_string(index);
    if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
    return std::string(prefix) + "/" + n;
}

// The flowers the menu shows are baked a second time, the same drawings at the same size, into a
// sheet of their own, so that the menu opens with the UI sheets and that one small sheet:
// "flower/classic" and 0 give "menu/flower/classic/00".
inline constexpr const char* kMenuFolder = "menu/";
// What only the scenes that play draw.
inline constexpr const char* kPlayFolder = "play/";
struct MenuFlower {
    const char* prefix;
    int index;
};
// The title's two, the classic, challenge, mixed and extra cards', the garden of each colour set and
// the frozen one on the ice card.
inline constexpr MenuFlower kMenuFlowers[] = {
    {kFlowerSets[0].prefix, 0}, {kFlowerSets[0].prefix, 14}, {kFlowerSets[1].prefix, 13}, {kFlowerSets[1].prefix, 4},
    {kFlowerSets[2].prefix, 0}, {kFlowerSets[3].prefix, 0},  {kFlowerSets[4].prefix, 0},  {kFlowerSets[5].prefix, 0},
    {kFlowerSets[6].prefix, 0}, {kFlowerSets[7].prefix, 0},  {kFlowerSets[8].prefix, 0},  {kFlowerSets[9].prefix, 0},
    {kIceFlowers.prefix, 3},
};
inline std::string menuFlowerName(const char* prefix, int index) { return kMenuFolder + flowerName(prefix, index); }

// Panels and buttons (nine-slice).
inline constexpr const char* kPanel = "ui/panel";                // cream card with a soft shadow
inline constexpr const char* kPanelHeader = "ui/panel_header";   // coloured title ribbon
inline constexpr const char* kPanelInset = "ui/panel_inset";     // recessed area inside a panel
inline constexpr const char* kButtonNormal = "ui/button/normal";  // green pill
inline constexpr const char* kButtonPressed = "ui/button/pressed";
inline constexpr const char* kButtonDisabled = "ui/button/disabled";
inline constexpr const char* kButtonAltNormal = "ui/button_alt/normal";  // orange pill (offers)
inline constexpr const char* kButtonAltPressed = "ui/button_alt/pressed";
inline constexpr const char* kButtonAltDisabled = "ui/button_alt/disabled";
inline constexpr const char* kRoundButtonNormal = "ui/button_round/normal";  // holds an icon
inline constexpr const char* kRoundButtonPressed = "ui/button_round/pressed";
inline constexpr const char* kRoundButtonDisabled = "ui/button_round/disabled";
inline constexpr const char* kBarTrack = "ui/bar/track";  // progress bar groove
inline constexpr const char* kBarFill = "ui/bar/fill";    // progress bar filling, fills from the left
inline constexpr const char* kBadge = "ui/badge";         // small red bubble for a count

// The tile.
inline constexpr const char* kTileCard = "ui/tile/card";    // soft card behind a flower
inline constexpr const char* kTileFrame = "ui/tile/frame";  // white selection/hint frame, tinted
inline constexpr const char* kTileCover = "ui/tile/cover";  // veil over a tile not yet available
inline constexpr const char* kTileIce = "ui/tile/ice";      // ice block lying on a frozen tile

// Icons.
inline constexpr const char* kIconMenu = "icon/menu";
inline constexpr const char* kIconSoundOn = "icon/sound_on";
inline constexpr const char* kIconSoundOff = "icon/sound_off";
inline constexpr const char* kIconHint = "icon/hint";  // light bulb
inline constexpr const char* kIconCoin = "icon/coin";
inline constexpr const char* kIconSkip = "icon/skip";
inline constexpr const char* kIconHammer = "icon/hammer";
inline constexpr const char* kIconSnowflake = "icon/snowflake";
inline constexpr const char* kIconIce = "icon/ice";  // ice cube
inline constexpr const char* kIconStar = "icon/star";
inline constexpr const char* kIconArrow = "icon/arrow";  // points down, at the tile to tap
inline constexpr const char* kIconCross = "icon/cross";
inline constexpr const char* kIconLock = "icon/lock";
inline constexpr const char* kIconPlay = "icon/play";
inline constexpr const char* kIconPlus = "icon/plus";
inline constexpr const char* kIconVideo = "icon/video";  // rewarded advert offer

// The water timer: the vase, its water (same rectangle as the vase, filled from the bottom) and
// the glass gloss drawn over the water; the cloud and its stored water (same rectangle, filled
// from the bottom); a raindrop for the rain particles.
inline constexpr const char* kVase = "play/vase";
inline constexpr const char* kVaseWater = "play/vase_water";
inline constexpr const char* kVaseGloss = "play/vase_gloss";
inline constexpr const char* kCloud = "play/cloud";
inline constexpr const char* kCloudWater = "play/cloud_water";
inline constexpr const char* kRaindrop = "play/raindrop";

// Effects.
inline constexpr const char* kLine = "play/line";             // connecting line piece (nine-slice)
inline constexpr const char* kGlow = "ui/glow";               // soft light that sweeps a line
inline constexpr const char* kSpark = "ui/spark";             // firework spark
inline constexpr const char* kParticle = "play/particle";     // soft round dot (smoke, steam)
inline constexpr const char* kBurstStar = "play/burst_star";  // soft star of the match burst
inline constexpr const char* kFrost = "play/frost";           // frost splash while a tile freezes
inline constexpr const char* kIceShard = "play/ice_shard";    // flying piece of broken ice
inline constexpr const char* kIceCrack = "play/ice_crack";    // cracks running through breaking ice
inline constexpr const char* kQuestSlot = "play/quest/slot";  // round slot showing a quest flower
inline constexpr const char* kQuestTick = "play/quest/tick";  // fulfilment mark over a slot

// Backgrounds, stretched over the 1920 x 1080 canvas.
inline constexpr const char* kBackgroundBoard = "play/bg/board";
inline constexpr const char* kBackgroundMenu = "ui/bg/menu";

inline constexpr const char* kUiSprites[] = {
    kPanel,        kPanelHeader,     kPanelInset,       kButtonNormal,      kButtonPressed,
    kButtonDisabled, kButtonAltNormal, kButtonAltPressed, kButtonAltDisabled, kRoundButtonNormal,
    kRoundButtonPressed, kRoundButtonDisabled, kBarTrack, kBarFill,        kBadge,
    kTileCard,     kTileFrame,       kTileCover,        kTileIce,           kIconMenu,
    kIconSoundOn,  kIconSoundOff,    kIconHint,         kIconCoin,          kIconSkip,
    kIconHammer,   kIconSnowflake,   kIconIce,          kIconStar,          kIconArrow,
    kIconCross,    kIconLock,        kIconPlay,         kIconPlus,          kIconVideo,
    kVase,         kVaseWater,       kVaseGloss,        kCloud,             kCloudWater,
    kRaindrop,     kLine,            kGlow,             kSpark,             kParticle,
    kBurstStar,    kFrost,           kIceShard,         kIceCrack,          kQuestSlot,         kQuestTick,
    kBackgroundBoard, kBackgroundMenu,
};
inline constexpr std::size_t kUiSpriteCount = sizeof(kUiSprites) / sizeof(kUiSprites[0]);

}  // namespace posy::art

#pragma once
// The ice spawner of the break-ice board. Every _spawnTime seconds it freezes the first cell of the
// table's freezing order: an ice object from the pool covers the tile (hidden for the half second of
// the frost, unless the controller's ice check shows it sooner), the tile can no longer be tapped, and
// the controller checks that a move is left. When a freeze is due and no free cell is left, the level
// is lost ("LOSE GAME"). The snowflake counts down to each freeze. As a quest manager it holds the
// level's banners and its clear.
#include <string>
#include <vector>

#include "breakice/tables/mTableData.h"
#include "common/cQuests.h"

namespace posy {

class Node;
class cAnimFrostGrowing;
class cBreakIce;
class cSnowFlare;

class cBreakIceQuest : public cQuests {
public:
    static constexpr const char* kSpawnIce = "spawnIce";
    static constexpr const char* kWaitAnimFrostGrowing = "waitAnimFrostGrowing";
    static constexpr float kFrostSeconds = 0.5f;
    // The interval is 12 s less one per table index, never below 6 s.
    static constexpr float kFirstInterval = 12.f;
    static constexpr float kShortestInterval = 6.f;

    cBreakIce* _cBreakIce = nullptr;
    cAnimFrostGrowing* _cAnimFrostGrowing = nullptr;
    cSnowFlare* _cSnowFlare = nullptr;
    Node* _goParentIces = nullptr;  // the pool: ice objects not in use
    float _spawnTime = kFirstInterval;
    bool _stopSpawnIce = false;
    std::vector<mTableData> _lstTblData;
    Node* _currentItemIce = nullptr;

    // The interval for table index idx.
    static float intervalFor(int idx);

    // The quest panels' set-up, then the frost hidden.
    void awake() override;
    void start() override;
    // The clear banner has slid in: the level-clear effect, as every quest manager does.
    bool finishLevel() override;

    // Spawning from now: the first freeze after delay seconds, then one every _spawnTime seconds
    // (a schedule that runs is replaced).
    void loadIce(float delay);
    void stopSpawningIce();
    void showSnowFlare();
    void spawnIce();
    // The tile that freezes next, or null when no cell is left.
    Node* getFrozenCell() const;
    // Parses the built-in tables into the controller's list.
    void convertDataToTable();

    // Developer aids (keys J and N on the board): table 37 / the next table, and the scene again.
    void onClick_btnTestSetTblIndex();
    void onClick_btnTestTblIndex();
};

}  // namespace posy

#pragma once
// The developer's ice table editor, scene "zSpawnIceManual": it shows one built-in table on the tile
// grid; the developer taps the tiles in the order they should freeze (or lets the tool tap them in a
// random order) and the tool writes the freezing-order text, "r-c;" per tile, to the log.
#include <string>
#include <vector>

#include "board/mCell.h"
#include "breakice/tables/mTable.h"
#include "breakice/tables/mTableData.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace posy {

class InputField;
class Node;
struct Sprite;
class vItem;

class czSpawnIceManual : public Behaviour {
public:
    static constexpr const char* kAutoMove = "autoMove";

    Node* _tfGrpItemIce = nullptr;       // the ice markers waiting to be placed
    InputField* _ipfTblIndex = nullptr;  // the index of the table to show
    Color _colorCellNormal{0.55f, 0.8f, 1.f, 1.f};
    std::vector<const Sprite*> _lstSprite;
    std::vector<Node*> _parentRows;      // _parentRows[r - 1] holds row r's tiles in column order
    std::vector<vItem*> _vItems;         // the tiles not tapped yet
    std::string _sMove;
    std::vector<mTableData> _lstTblData;
    std::vector<mTable> _lstTbl;
    int _row = 10;
    int _col = 17;
    std::vector<mCell> _lstCellClicked;

    void awake() override;
    void onDestroy() override;

    void onClick_btnGetTblData();
    void onClick_btnFinalMove();
    void onClick_btnAutoMove();
    void onClick_btnMenu();
    void autoMove();
    // A tapped tile, recorded once.
    void OnClickItem(vItem& item);
};

}  // namespace posy

#include "tools/board/LabBoard.h"

#include "board/BoardUpdate.h"
#include "board/vItem.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "scenes/ui/TileView.h"

namespace posy {

LabBoard::LabBoard(int rows, int cols)
    : t_row(rows), t_col(cols), items(rows, cols, -1), tiles(rows, cols, nullptr), engine_(std::make_unique<Engine>()) {
    engine_->registerScene("board-lab", [this](Scene& scene) {
        Node* board = scene.createRoot("Canvas")->createChild("Board");
        tiles = buildBoardTiles(board, t_row, t_col);
    });
    engine_->loadNow("board-lab");
    clear();
}

LabBoard::~LabBoard() = default;

void LabBoard::clear() {
    items.fill(-1);
    dicCell.clear();
    syncTiles();
    clearPaths();
}

void LabBoard::place(int r, int c, int n) {
    items(r, c) = n;
    if (vItem* v = tiles(r, c)) {
        v->init(n, r, c, nullptr);
        v->node()->setActive(true);
    }
}

void LabBoard::load(const std::vector<PairEntry>& pairs) {
    clear();
    for (const PairEntry& e : pairs) {
        place(e.r1, e.c1, e.n);
        place(e.r2, e.c2, e.n);
        std::vector<mCell>& cells = dicCell[e.n];
        cells.emplace_back(e.r1, e.c1);
        cells.emplace_back(e.r2, e.c2);
    }
}

void LabBoard::syncTiles() {
    for (int r = 0; r < t_row; ++r)
        for (int c = 0; c < t_col; ++c)
            if (vItem* v = tiles(r, c)) {
                if (items(r, c) >= 0) v->init(items(r, c), r, c, nullptr);
                v->node()->setActive(items(r, c) >= 0);
            }
}

void LabBoard::clearPaths() { clearStoredPaths(t_row, t_col, tiles); }

bool LabBoard::analyze() {
    bool has = false;
    cOnet::duyet_ma_tran(dicCell, t_row, t_col, items, tiles, [&has](bool h) { has = h; });
    return has;
}

}  // namespace posy

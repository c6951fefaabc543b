/*
 * Switches off the layout components of a table, and separately measures where its cells stand by
 * moving each tile under the canvas for a moment. Measuring returns the tiles to their rows and
 * ends by deriving the border ring.
 */
#include "board/TableLayout.h"

#include "board/BoardUpdate.h"
#include "platform/Layout.h"
#include "platform/Node.h"

namespace posy {

void freezeTableLayout(Node* table, const std::vector<Node*>& rows) {
    if (!table) return;
    if (auto* g = table->get<LayoutGroup>()) g->enabled = false;
    for (Node* row : rows)
        if (auto* g = row->get<LayoutGroup>()) g->enabled = false;
    std::vector<LayoutElement*> elements;
    table->getInChildren(elements);
    for (LayoutElement* e : elements) e->enabled = false;
}

void readTablePositions(const std::vector<Node*>& rows, Node* canvas, int t_row, int t_col, Grid<Vec2>& lstPos) {
    lstPos.resize(t_row, t_col, Vec2{});
    // The places on the landscape canvas, whichever way the screen stands.
    const Node::ViewsLeftOut landscape;
    // A rows list shorter than the inner rows ends the loop early, and those cells keep the zero
    // position.
    for (int r = 1; r <= t_row - 2 && static_cast<size_t>(r - 1) < rows.size(); ++r)
        for (int c = 1; c <= t_col - 2; ++c) {
            Node* row = rows[static_cast<size_t>(r - 1)];
            Node* tile = row->child(c - 1);
            if (!tile) continue;
            tile->setParent(canvas, true);
            tile->localScale = {1.f, 1.f};
            lstPos(r, c) = tile->anchoredPosition;
            tile->setParent(row, true);
            // Restored before the next column is read, because child(c - 1) finds tiles by their
            // place in the row.
            tile->setSiblingIndex(c - 1);
            tile->localScale = {1.f, 1.f};
        }
    // Without a first tile the size is zero, so border cells land on their inner neighbours.
    const Vec2 cell = rows.empty() || !rows[0]->child(0) ? Vec2{} : rows[0]->child(0)->size();
    fillBorderPositions(t_row, t_col, cell, lstPos);
}

}  // namespace posy

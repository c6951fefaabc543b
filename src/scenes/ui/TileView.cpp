/*
 * Assembles a tile from child nodes and gives its vItem pointers to the parts, so that a tap on
 * the button ends in the item's own handler. The board builder repeats this for the inner cells
 * and returns the items by row and column.
 */
#include "scenes/ui/TileView.h"

#include "board/cItemHint.h"
#include "board/vItem.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"

namespace posy {


vItem* buildTile(Node* parent, const std::string& name, const TileStyle& style) {
    Node* tile = parent->createChild(name);
    tile->sizeDelta = style.size;

    Image* bg = tile->createFilledChild("BG")->add<Image>(nullptr, style.background);
    Image* btnImage = tile->createFilledChild("Btn")->add<Image>(nullptr, style.normal);
    Node* mainNode = tile->createChild("Main");
    // The picture takes 80% of the tile: 88 of 110, leaving 11 free on each side.
    mainNode->sizeDelta = style.size * 0.8f;
    Image* main = mainNode->add<Image>();
    main->raycastTarget = false;
    Node* labelNode = tile->createFilledChild("Label");
    Label* label = labelNode->add<Label>("", style.labelSize, Color{0.2f, 0.2f, 0.2f, 1.f});
    // Hidden or not, the label exists and is wired below, so m_lb is set either way.
    labelNode->setActive(style.showLabel);

    Button* button = tile->add<Button>();
    button->targetGraphic = btnImage;
    cItemHint* hint = tile->add<cItemHint>();
    hint->_imgBtn = btnImage;

    vItem* item = tile->add<vItem>();
    item->_cItemHint = hint;
    item->m_rect = tile;
    item->m_btn = button;
    item->m_imgBG = bg;
    item->m_imgMain = main;
    item->m_imgBtn = btnImage;
    item->m_lb = label;
    item->m_colorNormal = style.normal;
    item->m_colorHighLight = style.highlight;
    button->addListener([item] { item->onClick_Item(); });
    return item;
}

Grid<vItem*> buildBoardTiles(Node* parent, int t_row, int t_col, const TileStyle& style) {
    Grid<vItem*> tiles(t_row, t_col, nullptr);
    for (int r = 1; r < t_row - 1; ++r)
        for (int c = 1; c < t_col - 1; ++c) {
            vItem* item = buildTile(parent, std::to_string(r) + "," + std::to_string(c), style);
            // The border cells count in the centring, which keeps the inner tiles symmetric: with
            // 17 columns of width 110, column 1 is at (1 - 8) * 110 = -770 and column 15 at 770.
            item->node()->anchoredPosition = {(static_cast<float>(c) - (t_col - 1) * 0.5f) * style.size.x,
                                              (static_cast<float>(r) - (t_row - 1) * 0.5f) * style.size.y};
            tiles(r, c) = item;
        }
    return tiles;
}

}  // namespace posy

/*
 * Puts a cell's number, position and sprite on the tile's widgets, sends taps out through one
 * static event shared by the tiles, and keeps the tile's paths by destination. The image, label
 * and hint pointers may be null, and each use checks them.
 */
#include "board/vItem.h"

#include <utility>

#include "board/cItemHint.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"

namespace posy {

Event<vItem&> vItem::OnClickItem;

void vItem::awake() { m_btn = node()->get<Button>(); }

void vItem::init(int num, int row, int col, const Sprite* sprite) {
    m_num = num;
    m_row = row;
    m_col = col;
    if (m_imgBG) m_imgBG->color = kBackgroundColor;
    if (m_imgMain) {
        m_imgMain->setSprite(sprite);
        m_imgMain->setNativeSize();
    }
    setNormalColor();
    if (m_lb) m_lb->text = "r=" + std::to_string(row) + ",c=" + std::to_string(col) + "," + std::to_string(num);
    m_rect = node();
}

void vItem::onClick_Item() {
    // The highlight is set before the event is raised, so a handler that calls setNormalColor has
    // the last word on the colour.
    if (m_imgBtn) m_imgBtn->color = m_colorHighLight;
    if (!OnClickItem.empty()) OnClickItem.raise(*this);
}

void vItem::setNormalColor() {
    if (m_imgBtn) m_imgBtn->color = m_colorNormal;
}

void vItem::setSelectColor() {
    if (m_imgBtn) m_imgBtn->color = m_colorHighLight;
}

void vItem::setHintColor(const std::vector<Color>& lst_color) {
    m_lst_color = lst_color;
    if (_cItemHint) _cItemHint->setHintColor(lst_color);
}

void vItem::stopHintColor() {
    if (_cItemHint) _cItemHint->stopHintColor();
    // The normal colour comes back even on a tile without a hint component.
    setNormalColor();
}

// Copies only the shared pointer, so the caller and this tile hold the same cell list afterwards.
void vItem::setPath(int rd, int cd, const PathList& path) { setPath(rd, cd, PathList(path)); }

void vItem::setPath(int rd, int cd, PathList&& path) { storePath(m_lst_path, rd, cd, std::move(path)); }

PathList vItem::check_path_exists(int rd, int cd) const { return storedPath(m_lst_path, rd, cd); }

}  // namespace posy

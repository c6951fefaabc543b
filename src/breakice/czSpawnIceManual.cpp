/*
 * Loads the pairs of the tables once, shows one on request and records taps as text. Real taps and
 * the automatic ones both go through OnClickItem(), which keeps three things in step: the cells
 * already taken, the text so far and the tiles still free. autoMove() draws from those free tiles
 * and stops its own repetition when none is left.
 */
#include "breakice/czSpawnIceManual.h"

#include <cerrno>
#include <cstdlib>

#include "board/vItem.h"
#include "breakice/tables/TableText.h"
#include "breakice/tables/cBreakIceQuestData.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"

namespace posy {

void czSpawnIceManual::awake() {
    // The callback captures this, so onDestroy() has to remove it before the object goes.
    vItem::OnClickItem.subscribe(this, [this](vItem& item) { OnClickItem(item); });
    // Only the pairs of the tables are read: the freezing orders are what this tool writes.
    _lstTblData = cBreakIceQuestData()._lstTblData;
    // Sized up front, so a table whose pairs are refused stays empty at its own index and the
    // numbers typed by the developer still match the list.
    _lstTbl.assign(_lstTblData.size(), mTable());
    for (size_t i = 0; i < _lstTblData.size(); ++i) {
        std::string error;
        if (!parsePairs(_lstTblData[i].m_title, _lstTblData[i].m_tbl, _lstTbl[i].m_cells, error)) Log::line(error);
    }
}

void czSpawnIceManual::onDestroy() { vItem::OnClickItem.unsubscribe(this); }

void czSpawnIceManual::onClick_btnGetTblData() {
    const std::string text = _ipfTblIndex ? _ipfTblIndex->text : std::string();
    errno = 0;
    char* end = nullptr;
    const long idx = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12x" stops at the x and is refused. The test for an empty
    // text is needed because strtol would give 0 for it.
    if (text.empty() || errno != 0 || *end != '\0' || idx < 0 || idx >= static_cast<long>(_lstTbl.size())) {
        Log::line("zSpawnIceManual: no table '" + text + "' (0 to " + std::to_string(_lstTbl.size() - 1) + ")");
        return;
    }
    for (const mItemMatch& m : _lstTbl[static_cast<size_t>(idx)].m_cells) {
        // A picture number beyond the scene's list still sets up the tile, with a null picture.
        const Sprite* picture = m.m_n >= 0 && m.m_n < static_cast<int>(_lstSprite.size()) ? _lstSprite[static_cast<size_t>(m.m_n)] : nullptr;
        for (const auto& [r, c] : {std::pair{m.m_r1, m.m_c1}, std::pair{m.m_r2, m.m_c2}}) {
            if (r < 1 || static_cast<size_t>(r - 1) >= _parentRows.size()) continue;
            // Cells count from 1 and containers from 0: cell 2,3 is child 2 of _parentRows[1].
            if (Node* n = _parentRows[static_cast<size_t>(r - 1)]->child(c - 1))
                if (vItem* v = n->get<vItem>()) v->init(m.m_n, r, c, picture);
        }
    }
}

void czSpawnIceManual::onClick_btnFinalMove() {
    Log::line("Final Move");
    Log::line(_sMove);
}

void czSpawnIceManual::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

void czSpawnIceManual::onClick_btnAutoMove() { invokeRepeating(kAutoMove, 0.f, 0.1f, [this] { autoMove(); }); }

void czSpawnIceManual::autoMove() {
    if (_vItems.empty()) {
        cancelInvoke(kAutoMove);
        Log::line("Final Move" + _sMove);
        return;
    }
    int i = Random::range(0, static_cast<int>(_vItems.size()));
    // Keeps the index valid even if the draw returns its upper bound.
    if (i > static_cast<int>(_vItems.size()) - 1) i = static_cast<int>(_vItems.size()) - 1;
    OnClickItem(*_vItems[static_cast<size_t>(i)]);
}

void czSpawnIceManual::OnClickItem(vItem& item) {
    const int r = item.m_row, c = item.m_col;
    // A cell may appear once in the order, so a second tap records nothing and uses up no ice
    // marker.
    for (const mCell& m : _lstCellClicked)
        if (m.at(r, c)) {
            Log::line("click roi");
            // The tap lit the tile; it keeps the look of a tile already taken.
            if (item.m_imgBtn) item.m_imgBtn->color = _colorCellNormal;
            return;
        }
    _lstCellClicked.emplace_back(r, c);
    _sMove += std::to_string(r) + "-" + std::to_string(c) + ";";
    if (_tfGrpItemIce)
        if (Node* ice = _tfGrpItemIce->child(0)) {
            ice->setParent(item.node(), false);
            ice->localScale = {1.f, 1.f};
            ice->anchoredPosition = {};
            ice->sizeDelta = item.node()->size();
            ice->setActive(true);
        }
    if (item.m_imgBtn) item.m_imgBtn->color = _colorCellNormal;
    // Leaving this list keeps autoMove() from drawing the tile again and is what finally ends its
    // repetition.
    for (size_t k = _vItems.size(); k-- > 0;)
        if (_vItems[k] == &item) {
            _vItems.erase(_vItems.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
}

}  // namespace posy

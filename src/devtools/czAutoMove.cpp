#include "devtools/czAutoMove.h"

#include "board/vItem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace posy {

std::string czAutoMove::entry(int r1, int c1, int r2, int c2, int num) {
    return std::to_string(r1) + "-" + std::to_string(c1) + "-" + std::to_string(r2) + "-" + std::to_string(c2) + "-" +
           std::to_string(num) + ";";
}

void czAutoMove::awake() {
    _spriteOrigins = m_lst_sprite_total;
    listenToTiles();
    hideLines();
    if (_imgSoundOn) _imgSoundOn->setActive(true);
    _totalItem = (_row - 2) * (_col - 2);
    startRoutine(newGame());
    invoke("onClick_btnTestAutoPlay", 5.f, [this] { onClick_btnTestAutoPlay(); });
}

void czAutoMove::onDestroy() { cPlayLoop::onDestroy(); }

std::vector<int> czAutoMove::create_sprite_idx() const {
    std::vector<int> list;
    const int allowed = static_cast<int>(m_lst_sprite_filter.size());
    for (int i = 0; i < 36 && allowed > 0; ++i) list.push_back(Random::range(0, allowed));
    return list;
}

void czAutoMove::taoMtRandom(std::vector<int>& lst_rc) {
    m_s_table.clear();
    std::vector<int> pictures = create_sprite_idx();
    for (int i = 0; i < 60 && lst_rc.size() >= 2 && !pictures.empty(); ++i) {
        const int a = takeFrom(lst_rc);
        const int b = takeFrom(lst_rc);
        const int k = Random::range(0, static_cast<int>(pictures.size()) - 1);
        const int filterIdx = pictures[static_cast<size_t>(k)];
        const Sprite* picture = m_lst_sprite_filter[static_cast<size_t>(filterIdx)];
        int num = -1;
        for (size_t j = 0; j < m_lst_sprite_total.size() && num < 0; ++j)
            if (m_lst_sprite_total[j] && picture && m_lst_sprite_total[j]->name == picture->name) num = static_cast<int>(j);
        if (num < 0) {
            Log::line("TAO MA TRAN FAIL, num = -1, numFilter = " + std::to_string(filterIdx) + ", name = " +
                      (picture ? picture->name : std::string()));
            return;
        }
        pictures.erase(pictures.begin() + k);
        if (pictures.empty()) pictures = create_sprite_idx();
        createItem(a, num);
        createItem(b, num);
        std::vector<mCell>& cells = _dicCell[num];
        cells.emplace_back(a / _col, a % _col);
        cells.emplace_back(b / _col, b % _col);
        m_s_table += entry(a / _col, a % _col, b / _col, b % _col, num);
        bool known = false;
        for (int n : _lst_number) known = known || n == num;
        if (!known) _lst_number.push_back(num);
    }
}

void czAutoMove::pairCompared(vItem& a, vItem& b) { m_s_move += entry(a.m_row, a.m_col, b.m_row, b.m_col, a.m_num); }

void czAutoMove::re_order() {
    // The blocked board and both texts are dropped for a new deal; the re-deal below is on the board
    // that is about to go.
    SceneManager::loadScene(kSceneName);
    reOrderUntilJoinable();
}

void czAutoMove::autoPlay() {
    for (int r = 0; r < _row; ++r)
        for (int c = 0; c < _col; ++c) {
            vItem* v = _vItems.inside(r, c) ? _vItems(r, c) : nullptr;
            if (!v || !v->node()->activeInHierarchy()) continue;
            for (const mPath& p : v->m_lst_path)
                if (p.m_lst_cell && !p.m_lst_cell->empty()) {
                    v->onClick_Item();
                    if (vItem* d = _vItems.inside(p.m_dest.r, p.m_dest.c) ? _vItems(p.m_dest.r, p.m_dest.c) : nullptr) d->onClick_Item();
                    return;
                }
        }
}

void czAutoMove::winGame() {
    Log::line("win game");
    if (_goPanelNextLevel) _goPanelNextLevel->setActive(false);
    Log::line("table = " + m_s_table);
    Log::line("move = " + m_s_move);
}

void czAutoMove::setNumber4Item(int num) {
    if (num < 0 || num >= static_cast<int>(m_lst_sprite_filter.size())) return;
    for (int c : {3, 4}) {
        if (!_items.inside(0, c)) continue;
        _items(0, c) = num;
        if (vItem* v = _vItems(0, c)) v->init(num, 0, c, m_lst_sprite_filter[static_cast<size_t>(num)]);
    }
}

void czAutoMove::onClick_btnNewGame() { SceneManager::loadScene("03-Extra"); }

void czAutoMove::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

void czAutoMove::onClick_btnTestAutoPlay() { invokeRepeating(kAutoPlay, 0.2f, 0.5f, [this] { autoPlay(); }); }

void czAutoMove::stopAutoPlay() { cancelInvoke(kAutoPlay); }

}  // namespace posy

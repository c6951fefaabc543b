/*
 * Deals a random board, plays it on a timer and records both as text. awake() starts the deal and
 * schedules the player; taoMtRandom() and placePair() fill m_s_table, while pairCompared() adds
 * the attempted pairs to m_s_move. winGame() logs the two texts, and a blocked board leads to
 * loading the scene again.
 */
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
    // Two rows and two columns are left out of the count: a 12 by 14 grid gives 10 * 12 = 120, the
    // tiles of 60 pairs.
    _totalItem = (_row - 2) * (_col - 2);
    startRoutine(newGame());
    invoke("onClick_btnTestAutoPlay", 5.f, [this] { onClick_btnTestAutoPlay(); });
}

void czAutoMove::onDestroy() { cPlayLoop::onDestroy(); }

std::vector<int> czAutoMove::createSpriteIdx() const {
    std::vector<int> list;
    const int allowed = static_cast<int>(m_lst_sprite_filter.size());
    for (int i = 0; i < 36 && allowed > 0; ++i) list.push_back(Random::range(0, allowed));
    return list;
}

int czAutoMove::pictureOf(int filterIdx) const {
    const Sprite* picture = m_lst_sprite_filter[static_cast<size_t>(filterIdx)];
    for (size_t j = 0; j < m_lst_sprite_total.size(); ++j)
        if (m_lst_sprite_total[j] && picture && m_lst_sprite_total[j]->name == picture->name) return static_cast<int>(j);
    Log::line("TAO MA TRAN FAIL, num = -1, numFilter = " + std::to_string(filterIdx) + ", name = " +
              (picture ? picture->name : std::string()));
    return -1;
}

void czAutoMove::taoMtRandom(std::vector<int>& lst_rc) {
    m_s_table.clear();
    std::vector<int> pool = createSpriteIdx();
    // Ends before 60 pairs when fewer than two cells are left, the pool is empty or
    // placeRandomPair() returns a negative number.
    for (int i = 0; i < 60 && lst_rc.size() >= 2 && !pool.empty(); ++i)
        if (placeRandomPair(lst_rc, pool) < 0) return;
}

void czAutoMove::placePair(int a, int b, int num) {
    cBoardMode::placePair(a, b, num);
    // A cell index is row * _col + column: with 14 columns, cell 31 is written as 2-3.
    m_s_table += entry(a / _col, a % _col, b / _col, b % _col, num);
}

void czAutoMove::pairCompared(vItem& a, vItem& b) { m_s_move += entry(a.m_row, a.m_col, b.m_row, b.m_col, a.m_num); }

void czAutoMove::onBoardBlocked() {
    // The re-deal below is on the board that is about to go.
    SceneManager::loadScene(kSceneName);
    reOrderUntilJoinable();
}

void czAutoMove::autoPlay() { tapFirstJoinablePair(); }

void czAutoMove::winGame() {
    Log::line("win game");
    if (_goPanelNextLevel) _goPanelNextLevel->setActive(false);
    Log::line("table = " + m_s_table);
    Log::line("move = " + m_s_move);
}

void czAutoMove::onClick_btnNewGame() { SceneManager::loadScene("03-Extra"); }

void czAutoMove::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

// With the 5 s wait in awake(), the first automatic attempt comes at about 5.2 s and the next ones
// every 0.5 s.
void czAutoMove::onClick_btnTestAutoPlay() { invokeRepeating(kAutoPlay, 0.2f, 0.5f, [this] { autoPlay(); }); }

void czAutoMove::stopAutoPlay() { cancelInvoke(kAutoPlay); }

}  // namespace posy

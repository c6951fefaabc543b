#include "classic/cGame.h"

#include <cmath>

#include "board/BoardUpdate.h"
#include "board/cMoveItem.h"
#include "board/cOnet.h"
#include "board/mCellView.h"
#include "board/vItem.h"
#include "classic/cAdsBlock.h"
#include "effects/cEffect.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

cGame* cGame::Self = nullptr;

namespace {
// Takes a random element out of a list: the index is drawn in [0, count - 1), so the last element is
// taken only when it is alone.
template <class T>
T takeFrom(std::vector<T>& list) {
    const int i = Random::range(0, static_cast<int>(list.size()) - 1);
    T v = list[static_cast<size_t>(i)];
    list.erase(list.begin() + i);
    return v;
}

// Gives up re-ordering a board that no arrangement of its pictures can open.
constexpr int kMaxReorders = 1000;
}  // namespace

void cGame::awake() {
    Self = this;
    if (_goGamePlayCanvas) _goGamePlayCanvas->setActive(true);
    if (_goFireworkCanvas) _goFireworkCanvas->setActive(false);
    for (cAdsBlock* cover : {_cAdsBlockHint, _cAdsBlockTime})
        if (cover) cover->node()->setActive(false);
    if (_goPanelUnlockNewFlower) _goPanelUnlockNewFlower->setActive(false);
    setOfferLabels();
}

void cGame::start() {
    vItem::OnClickItem.subscribe(this, [this](vItem& item) { OnClickItem(item); });
    setupTimeCounter();
    createSpriteOrigin();
    for (Node* l : _lines) l->setActive(false);
    if (_goSoundOn && cSound::Self) _goSoundOn->setActive(!cSound::Self->IsSoundOff());
    _totalItem = (_row - 2) * (_col - 2);
    refreshLevelLabel();
    refreshHintLabel();
    refreshCoinLabel();
    startRoutine(newGame());
    invokeRepeating("checkTimeCounting", 10.f, 10.f, [this] { checkTimeCounting(); });
}

void cGame::onDestroy() {
    vItem::OnClickItem.unsubscribe(this);
    if (Self == this) Self = nullptr;
}

void cGame::update(float dt) {
    if (Input::getKeyUp("A")) winGame();
    stepTimeCounter(dt);
}

void cGame::refreshLevelLabel() {
    if (!_lbLevel) return;
    const int stage = cData::Self->_currentModeUnlocked;
    int level = cData::Self->_currentLevel;
    if (stage >= 3 && stage <= 11) level = std::min(level, 2);
    _lbLevel->text = "level\n" + std::to_string(level);
}

// ------------------------------------------------------------------ board generation

void cGame::createSpriteOrigin() {
    _spriteOrigins.clear();
    const int m = cData::Self->_currentModeUnlocked;
    const int n = static_cast<int>(_spriteModes.size());
    if (m == 0) {
        if (n > 0) _spriteOrigins = _spriteModes[0]._sprites;
        Log::line("createSpriteOrigin 1");
    } else if (m == 2) {
        if (n > 1) _spriteOrigins = _spriteModes[1]._sprites;
        Log::line("createSpriteOrigin 2");
    } else if (m >= 3) {
        int idx = m - 1;
        if (idx > n - 1) idx = Random::range(0, n - 1);
        if (idx >= 0 && idx < n) _spriteOrigins = _spriteModes[static_cast<size_t>(idx)]._sprites;
        Log::line("createSpriteOrigin 3");
    }
}

Routine cGame::newGame() {
    co_await endOfFrame();
    // Freeze the layout that has just placed the rows and the tiles.
    if (_pnlGamePlay) {
        _pnlGamePlay->enabled = false;
        std::vector<LayoutElement*> elements;
        _pnlGamePlay->node()->getInChildren(elements);
        for (LayoutElement* e : elements) e->enabled = false;
    }
    if (_goTable) {
        if (auto* g = _goTable->get<LayoutGroup>()) g->enabled = false;
        for (Node* row : m_parentRows)
            if (auto* g = row->get<LayoutGroup>()) g->enabled = false;
        std::vector<LayoutElement*> elements;
        _goTable->getInChildren(elements);
        for (LayoutElement* e : elements) e->enabled = false;
    }
    std::vector<int> lst_rc;
    for (int r = 1; r <= _row - 2; ++r)
        for (int c = 1; c <= _col - 2; ++c) lst_rc.push_back(r * _col + c);
    _items.resize(_row, _col, -1);
    _vItems.resize(_row, _col, nullptr);
    _lstPos.resize(_row, _col, Vec2{});
    _dicCell.clear();
    Log::line("lst_rc.len = " + std::to_string(lst_rc.size()));
    startRoutine(taoMaTran(std::move(lst_rc)));
}

Routine cGame::taoMaTran(std::vector<int> lst_rc) {
    co_await endOfFrame();
    _items.fill(-1);
    _vItems.fill(nullptr);
    _lstPos.fill(Vec2{});
    taoMtRandom(lst_rc);
    if (Node* first = m_parentRows.empty() ? nullptr : m_parentRows[0]->child(0)) _cellSize = first->size();
    setupMtPos();
    analyse();
    _isCounting = true;
    _boardReady = true;
}

void cGame::taoMtRandom(std::vector<int>& lst_rc) {
    const int pictures = static_cast<int>(_spriteOrigins.size());
    auto createSpriteIdx = [pictures] {
        std::vector<int> pool;
        for (int i = 0; i < pictures; ++i) pool.push_back(i);
        return pool;
    };
    std::vector<int> pool = createSpriteIdx();
    const int n = (_col - 2) * (_row - 2);
    if (n < 2) return;
    if (pool.empty()) {
        // No picture set for this stage: the board stays empty.
        Log::line("taoMtRandom: no pictures for this stage");
        return;
    }
    for (int i = 0; i < n / 2 && lst_rc.size() >= 2; ++i) {
        const int a = takeFrom(lst_rc);
        const int b = takeFrom(lst_rc);
        const int k = takeFrom(pool);
        if (pool.empty()) pool = createSpriteIdx();
        createItem(a, k);
        createItem(b, k);
        std::vector<mCell>& cells = _dicCell[k];
        cells.emplace_back(a / _col, a % _col);
        cells.emplace_back(b / _col, b % _col);
    }
}

vItem* cGame::createItem(int r, int c, int num) {
    _items(r, c) = num;
    Node* row = m_parentRows[static_cast<size_t>(r - 1)];
    Node* n = row->child(c - 1);
    vItem* item = n->get<vItem>();
    item->init(num, r, c, _spriteOrigins[static_cast<size_t>(num)]);
    _vItems(r, c) = item;
    // Where the tile stands, in the canvas root's space.
    n->setParent(_tfCanvas, true);
    _lstPos(r, c) = n->anchoredPosition;
    n->setParent(row, true);
    n->setSiblingIndex(c - 1);
    return item;
}

vItem* cGame::createItem(int idx, int num) { return createItem(idx / _col, idx % _col, num); }

void cGame::setupMtPos() {
    const Vec2 step{_cellSize.x / 1.5f, _cellSize.y / 1.5f};
    const int top = _row - 1, right = _col - 1;
    for (int c = 1; c < right; ++c) {
        _lstPos(0, c) = _lstPos(1, c) - Vec2{0, step.y};
        _lstPos(top, c) = _lstPos(top - 1, c) + Vec2{0, step.y};
    }
    for (int r = 1; r < top; ++r) {
        _lstPos(r, 0) = _lstPos(r, 1) - Vec2{step.x, 0};
        _lstPos(r, right) = _lstPos(r, right - 1) + Vec2{step.x, 0};
    }
    _lstPos(0, 0) = _lstPos(1, 1) + Vec2{-step.x, -step.y};
    _lstPos(0, right) = _lstPos(1, right - 1) + Vec2{step.x, -step.y};
    _lstPos(top, 0) = _lstPos(top - 1, 1) + Vec2{-step.x, step.y};
    _lstPos(top, right) = _lstPos(top - 1, right - 1) + Vec2{step.x, step.y};
}

void cGame::analyse() {
    bool joinable = false;
    auto cb = [&joinable](bool has) { joinable = has; };
    cOnet::duyet_ma_tran(_dicCell, _row, _col, _items, _vItems, cb);
    // A dead board is re-ordered until some pair can be joined. An empty board has nothing to
    // re-order, and a board no arrangement can open is left as it is after kMaxReorders tries.
    for (int tries = 0; !joinable && !_dicCell.empty(); ++tries) {
        if (tries == kMaxReorders) {
            Log::line("reOrder: no arrangement opens the board");
            break;
        }
        reOrder();
        cOnet::duyet_ma_tran(_dicCell, _row, _col, _items, _vItems, cb);
    }
}

void cGame::reOrder() {
    std::vector<mCell> cells;
    std::vector<mCellView> views;
    for (const auto& kv : _dicCell) {
        for (const mCell& cell : kv.second) {
            bool seen = false;
            for (const mCell& o : cells) seen = seen || o.at(cell.r, cell.c);
            if (seen) continue;
            cells.emplace_back(cell.r, cell.c);
            views.emplace_back(cell.r, cell.c, kv.first, _spriteOrigins[static_cast<size_t>(kv.first)]);
        }
    }
    _dicCell.clear();
    for (const mCellView& v : views) {
        const mCell cell = takeFrom(cells);
        _vItems(cell.r, cell.c)->init(v.m_num, cell.r, cell.c, v.m_sprite);
        _items(cell.r, cell.c) = v.m_num;
        _dicCell[v.m_num].emplace_back(cell.r, cell.c);
    }
}

// ------------------------------------------------------------------ play loop

void cGame::OnClickItem(vItem& item) {
    if (cSound::Self) cSound::Self->playSound(eSOUND::CLICK_ITEM);
    for (vItem* h : m_lst_hinting) h->stopHintColor();
    m_lst_hinting.clear();
    if (!_item1) {
        _item1 = &item;
        _item1->setSelectColor();
        return;
    }
    if (&item == _item1) {
        _item1->setNormalColor();
        _item1 = nullptr;
        return;
    }
    // While a matched pair is still being resolved the tap is not recorded.
    const bool ignored = _item2 != nullptr;
    if (!ignored) {
        _item2 = &item;
        _item2->setSelectColor();
    }
    if (_item1->m_num == _item2->m_num) {
        PathList path = _item1->check_path_exists(_item2->m_row, _item2->m_col);
        if (!path->empty()) {
            if (cSound::Self) cSound::Self->playSound(eSOUND::EAT);
            _totalItem -= 2;
            const int r1 = _item1->m_row, c1 = _item1->m_col, r2 = _item2->m_row, c2 = _item2->m_col;
            clickItemHasPath();
            if (cEffect::Self) cEffect::Self->explose(_lstPos(r1, c1), _lstPos(r2, c2), _cellSize);
            startRoutine(drawPath(path, r1, c1, r2, c2, [this] {
                _item1 = nullptr;
                _item2 = nullptr;
            }));
            return;
        }
    }
    if (cSound::Self) cSound::Self->playSound(eSOUND::WRONG);
    _item1->setNormalColor();
    _item2->setNormalColor();
    // The tile took its highlight when it was tapped; not being selected, it must not keep it.
    if (ignored) item.setNormalColor();
    _item1 = nullptr;
    _item2 = nullptr;
}

void cGame::clickItemHasPath() { removeMatchedPair(*_item1, *_item2, _row, _col, _items, _vItems, _dicCell); }

Routine cGame::drawPath(PathList path, int r1, int c1, int r2, int c2, std::function<void()> cb) {
    std::vector<mCell> corners;
    const std::vector<mCell>& cells = *path;
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].dir != cells[i + 1].dir) corners.push_back(cells[i]);
    if (!cells.empty()) corners.push_back(cells.back());
    for (Node* l : _lines) l->setActive(false);
    for (size_t k = 0; k + 1 < corners.size() && k < _lines.size(); ++k) {
        const Vec2 a = _lstPos(corners[k].r, corners[k].c);
        const Vec2 b = _lstPos(corners[k + 1].r, corners[k + 1].c);
        const Vec2 v = a - b;
        Node* seg = _lines[k];
        seg->sizeDelta = {v.length(), 5.f};
        seg->pivot = {1.f, 0.5f};
        seg->anchoredPosition = a;
        seg->rotation = std::atan2(v.y, v.x) * 57.29578f;
        seg->setActive(true);
    }
    co_await seconds(kLineSeconds);
    for (Node* l : _lines) l->setActive(false);
    if (_totalItem != 0) {
        moveItem(r1, c1, r2, c2);
        analyse();
    }
    if (_totalItem == 0) winGame();
    if (cb) cb();
}

void cGame::moveItem(int r1, int c1, int r2, int c2) {
    // Level 1 and anything above 17 move nothing.
    cMoveItem::moveByLevel(cData::Self->_currentLevel, r1, c1, r2, c2, _row, _col, _items, _vItems, _dicCell);
}

void cGame::winGame() {
    Log::line("win game");
    _isCounting = false;
    cancelInvoke("checkTimeCounting");
    if (cData::Self->_cloudRemain < cData::Self->_cloudStorage)
        effectCloudRemain();
    else
        showWinGame();
}

// ------------------------------------------------------------------ buttons

void cGame::onClick_btnMenu() {
    // Until the mode menu exists the game scene is its own hub.
    SceneManager::loadScene(Engine::instance().hasScene("01-Mode") ? "01-Mode" : "02-Demo");
}

void cGame::onClick_btnSound() {
    if (!cSound::Self) return;
    cSound::Self->IsSoundOff(!cSound::Self->IsSoundOff());
    if (_goSoundOn) _goSoundOn->setActive(!cSound::Self->IsSoundOff());
}

void cGame::onClick_btnNewGame() {
    Log::line("new game, _goCurrentUnlockPanel = " + std::string(_goCurrentUnlockPanel ? _goCurrentUnlockPanel->name : ""));
    if (!_goCurrentUnlockPanel) {
        SceneManager::loadScene("02-Demo");
        return;
    }
    _goCurrentUnlockPanel->setActive(true);
}

void cGame::onClickBtnTestLevel17() {
    cData::Self->updateLevel(17);
    SceneManager::loadScene("01-Mode");
}

// ------------------------------------------------------------------ developer aids

void cGame::in_tbl() const {
    for (int r = 0; r < _items.rows(); ++r) {
        std::string line;
        for (int c = 0; c < _items.cols(); ++c) line += (c ? "\t" : "") + std::to_string(_items(r, c));
        Log::line(line);
    }
}

void cGame::in_lst_pos() const {
    for (int r = 0; r < _lstPos.rows(); ++r) {
        std::string line = "r = " + std::to_string(r);
        for (int c = 0; c < _lstPos.cols(); ++c) line += "\t" + str(_lstPos(r, c).x, ",", _lstPos(r, c).y);
        Log::line(line);
    }
}

void cGame::print_dic_cell(const std::string& msg) const {
    Log::line(msg);
    for (const auto& kv : _dicCell) {
        std::string line = std::to_string(kv.first) + "\t";
        for (const mCell& m : kv.second) line += "[" + std::to_string(m.r) + "," + std::to_string(m.c) + "]";
        Log::line(line);
    }
}

// ------------------------------------------------------------------ scripted play

int cGame::boardNumber(int r, int c) const { return _items.inside(r, c) ? _items(r, c) : -1; }

Node* cGame::boardTile(int r, int c) const {
    if (r < 1 || c < 1 || r > _row - 2 || c > _col - 2 || static_cast<size_t>(r - 1) >= m_parentRows.size()) return nullptr;
    return m_parentRows[static_cast<size_t>(r - 1)]->child(c - 1);
}

bool cGame::boardFirstPath(int r, int c, int& rd, int& cd) const {
    if (!_vItems.inside(r, c) || !_vItems(r, c)) return false;
    for (const mPath& p : _vItems(r, c)->m_lst_path)
        if (p.m_lst_cell && !p.m_lst_cell->empty()) {
            rd = p.m_dest.r;
            cd = p.m_dest.c;
            return true;
        }
    return false;
}

}  // namespace posy

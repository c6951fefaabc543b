/*
 * Runs a tile-pairing board from the deal to the last pair. newGame sizes the tables and starts
 * taoMaTran, which places random pairs and has the paths analysed. From then on taps drive it:
 * OnClickItem keeps the selection in _item1 and _item2, takes a joinable pair off the board and
 * starts drawPath. Once the line has been shown, afterLine moves the remaining tiles and analyses
 * again, or reports the board empty. Path lists are shared between board, tiles and the running
 * line, while _totalItem decides when the game is over.
 */
#include "board/cPlayLoop.h"

#include <algorithm>
#include <cmath>

#include "board/BoardUpdate.h"
#include "board/TableLayout.h"
#include "board/vItem.h"
#include "platform/Button.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"

namespace posy {

namespace {
// Gives up re-ordering a board that no arrangement of its pictures can open.
constexpr int kMaxReorders = 1000;
}  // namespace

// The view receives the addresses of two members and its callback captures this, so the object
// must stay at the address where it was built.
cPlayLoop::cPlayLoop() : _view(&_vItems, &_spriteOrigins) {
    _board.view = &_view;
    _view.onDealt = [this](int fr, int fc, int r, int c, int num) { pictureDealt(fr, fc, r, c, num); };
}

cPlayLoop::~cPlayLoop() = default;

// Removes a random entry and returns it, keeping the order of the rest. The list must not be
// empty: the upper bound would be -1.
int cPlayLoop::takeFrom(std::vector<int>& list) {
    const int i = Random::range(0, static_cast<int>(list.size()) - 1);
    const int v = list[static_cast<size_t>(i)];
    list.erase(list.begin() + i);
    return v;
}

// The tile event is shared by the tiles and the handler holds a bare this, so onDestroy has to
// unsubscribe before the object goes away.
void cPlayLoop::listenToTiles() { vItem::OnClickItem.subscribe(this, [this](vItem& item) { OnClickItem(item); }); }

void cPlayLoop::onDestroy() { vItem::OnClickItem.unsubscribe(this); }

// ------------------------------------------------------------------ building the board

Routine cPlayLoop::newGame() {
    co_await endOfFrame();
    freezeLayout();
    std::vector<int> lst_rc = innerCells();
    allocateBoard();
    onFreeCells(lst_rc);
    // The list is moved into the coroutine's own parameter, because this frame's local is gone
    // before taoMaTran resumes.
    startRoutine(taoMaTran(std::move(lst_rc)));
}

Routine cPlayLoop::taoMaTran(std::vector<int> lst_rc) {
    co_await endOfFrame();
    allocateBoard();
    taoMtRandom(lst_rc);
    boardDealt();
    onBoardReady();
}

void cPlayLoop::taoMtRandom(std::vector<int>& lst_rc) {
    std::vector<int> pool = createSpriteIdx();
    const int n = (_col - 2) * (_row - 2);
    if (n < 2) return;
    if (pool.empty()) {
        // No picture set: the board stays empty.
        Log::line("taoMtRandom: no pictures for this stage");
        return;
    }
    // Two limits apply: half the inner cells (10 x 17 has 8 * 15 = 120, so 60 pairs) and the cells
    // left in lst_rc, which may be fewer after onFreeCells.
    for (int i = 0; i < n / 2 && lst_rc.size() >= 2; ++i) placeRandomPair(lst_rc, pool);
}

void cPlayLoop::freezeLayout() {
    if (_pnlGamePlay) {
        _pnlGamePlay->enabled = false;
        std::vector<LayoutElement*> elements;
        _pnlGamePlay->node()->getInChildren(elements);
        for (LayoutElement* e : elements) e->enabled = false;
    }
    freezeTableLayout(_goTable, m_parentRows);
}

// Numbers the cells inside the outer ring as r * _col + c; the ring stays free for lines to run
// round the tiles. With 17 columns (1, 1) is 18, and createItem(idx, num) turns it back with 18 /
// 17 = 1 and 18 % 17 = 1.
std::vector<int> cPlayLoop::innerCells() const {
    std::vector<int> lst_rc;
    for (int r = 1; r <= _row - 2; ++r)
        for (int c = 1; c <= _col - 2; ++c) lst_rc.push_back(r * _col + c);
    return lst_rc;
}

void cPlayLoop::allocateBoard() {
    _board.reset(_row, _col);
    _vItems.resize(_row, _col, nullptr);
    _lstPos.resize(_row, _col, Vec2{});
    for (int r = 1; r <= _row - 2 && static_cast<size_t>(r - 1) < m_parentRows.size(); ++r)
        for (int c = 1; c <= _col - 2; ++c)
            if (Node* n = m_parentRows[static_cast<size_t>(r - 1)]->child(c - 1))
                if (vItem* v = n->get<vItem>()) _board.bindPaths(r, c, &v->m_lst_path);
    _board.clearPaths();
}

// Expects an inner cell whose row, child and vItem exist; none of them is checked. A num outside
// the sprite list gives a null sprite.
vItem* cPlayLoop::createItem(int r, int c, int num) {
    _board.place(r, c, num);
    Node* row = m_parentRows[static_cast<size_t>(r - 1)];
    Node* n = row->child(c - 1);
    vItem* item = n->get<vItem>();
    const Sprite* sprite = num >= 0 && num < static_cast<int>(_spriteOrigins.size()) ? _spriteOrigins[static_cast<size_t>(num)] : nullptr;
    item->init(num, r, c, sprite);
    _vItems(r, c) = item;
    // Where the tile stands, in the canvas root's space, as on the landscape canvas (an upright screen
    // only turns the view of the board).
    const Node::ViewsLeftOut landscape;
    n->setParent(_tfCanvas, true);
    // Read while the tile hangs under the canvas: an anchored position is relative to the parent,
    // and line segments must connect tiles of different rows.
    _lstPos(r, c) = n->anchoredPosition;
    n->setParent(row, true);
    // Restores the column order that the child(c - 1) lookups depend on.
    n->setSiblingIndex(c - 1);
    return item;
}

vItem* cPlayLoop::createItem(int idx, int num) { return createItem(idx / _col, idx % _col, num); }

std::vector<int> cPlayLoop::createSpriteIdx() const {
    std::vector<int> pool;
    for (int i = 0; i < static_cast<int>(_spriteOrigins.size()); ++i) pool.push_back(i);
    return pool;
}

void cPlayLoop::placePair(int a, int b, int num) {
    createItem(a, num);
    createItem(b, num);
    // _lst_number holds a picture once, however many pairs show it.
    if (std::find(_lst_number.begin(), _lst_number.end(), num) == _lst_number.end()) _lst_number.push_back(num);
}

int cPlayLoop::placeRandomPair(std::vector<int>& lst_rc, std::vector<int>& pool) {
    const int a = takeFrom(lst_rc);
    const int b = takeFrom(lst_rc);
    const int k = takeFrom(pool);
    const int num = pictureOf(k);
    // The two cells and the pool entry are already taken at this point, so a negative picture
    // leaves both cells empty.
    if (num < 0) return -1;
    // The pool works like a bag: an index returns only after the others were drawn. With three
    // sprites the third pair empties it and the refill serves the fourth.
    if (pool.empty()) pool = createSpriteIdx();
    placePair(a, b, num);
    return num;
}

// Runs after the tiles are placed, because createItem writes the inner entries of _lstPos. The
// ring needs positions too, since lines may pass through it.
void cPlayLoop::setupMtPos() {
    if (Node* first = m_parentRows.empty() ? nullptr : m_parentRows[0]->child(0)) _cellSize = first->size();
    fillBorderPositions(_row, _col, _cellSize, _lstPos);
}

void cPlayLoop::boardDealt() {
    setupMtPos();
    analyse();
    _boardReady = true;
}

// ------------------------------------------------------------------ the loop

bool cPlayLoop::firstJoinablePair(vItem*& tile, vItem*& dest, const std::function<bool(const vItem&)>& usable) const {
    // Scans row by row and takes the first non-empty path of an active tile. An empty usable
    // accepts any tile; tile and dest are written only on success.
    for (int r = 0; r < _vItems.rows(); ++r)
        for (int c = 0; c < _vItems.cols(); ++c) {
            vItem* t = _vItems(r, c);
            if (!t || !t->node()->activeSelf() || (usable && !usable(*t))) continue;
            for (const mPath& p : t->m_lst_path) {
                if (!p.m_lst_cell || p.m_lst_cell->empty()) continue;
                vItem* d = _vItems.inside(p.m_dest.r, p.m_dest.c) ? _vItems(p.m_dest.r, p.m_dest.c) : nullptr;
                if (!d || (usable && !usable(*d))) continue;
                tile = t;
                dest = d;
                return true;
            }
        }
    return false;
}

bool cPlayLoop::showHint(const std::function<bool(const vItem&)>& usable) {
    vItem* tile = nullptr;
    vItem* dest = nullptr;
    if (!firstJoinablePair(tile, dest, usable)) return false;
    tile->setHintColor(m_lst_color_select);
    dest->setHintColor(m_lst_color_select);
    m_lst_hinting = {tile, dest};
    return true;
}

void cPlayLoop::tapFirstJoinablePair() {
    vItem* tile = nullptr;
    vItem* dest = nullptr;
    if (!firstJoinablePair(tile, dest)) return;
    tile->onClick_Item();
    dest->onClick_Item();
}

// Hidden tiles are skipped and keep their former setting.
void cPlayLoop::allowClick(bool on) {
    for (int r = 0; r < _vItems.rows(); ++r)
        for (int c = 0; c < _vItems.cols(); ++c)
            if (vItem* t = _vItems(r, c); t && t->node()->activeSelf() && t->m_btn) t->m_btn->interactable = on;
}

void cPlayLoop::setNumber4Item(int num) {
    // Six columns is the least width at which columns 3 and 4 both lie inside the ring (1 to 4).
    if (num < 0 || num >= static_cast<int>(_spriteOrigins.size()) || _row < 3 || _col < 6) return;
    for (int c : {3, 4}) {
        vItem* tile = _vItems.inside(1, c) ? _vItems(1, c) : nullptr;
        if (!tile) return;
        if (_board.setPicture(1, c, num)) _totalItem += 1;
        tile->init(num, 1, c, _spriteOrigins[static_cast<size_t>(num)]);
        tile->node()->setActive(true);
    }
    if (std::find(_lst_number.begin(), _lst_number.end(), num) == _lst_number.end()) _lst_number.push_back(num);
    // The analysis in cOnet only stores the pairs it can join, so paths belonging to the old
    // pictures have to be dropped first.
    _board.clearPaths();
    analyse();
}

void cPlayLoop::clearHinting() {
    for (vItem* h : m_lst_hinting) h->stopHintColor();
    m_lst_hinting.clear();
}

void cPlayLoop::OnClickItem(vItem& item) {
    if (takeTap(item)) return;
    playLoopSound(eLOOP_SOUND::CLICK_ITEM);
    clearHinting();
    if (!_item1) {
        _item1 = &item;
        showSelected(*_item1);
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
        showSelected(*_item2);
    }
    if (_item1->m_num == _item2->m_num) {
        pairCompared(*_item1, *_item2);
        // The local handle keeps the line readable after the pair is removed: the analysis refills
        // only lists that nobody else holds.
        PathList path = _item1->check_path_exists(_item2->m_row, _item2->m_col);
        if (!path->empty()) {
            playLoopSound(eLOOP_SOUND::EAT);
            // Counted down before the line is drawn, so afterLine sees 0 once the last two tiles
            // are matched.
            _totalItem -= 2;
            const int r1 = _item1->m_row, c1 = _item1->m_col, r2 = _item2->m_row, c2 = _item2->m_col;
            clickItemHasPath();
            playMatchBurst(_lstPos(r1, c1), _lstPos(r2, c2), _cellSize);
            pairMatched(std::move(path), r1, c1, r2, c2);
            return;
        }
    }
    playLoopSound(eLOOP_SOUND::WRONG);
    _item1->setNormalColor();
    _item2->setNormalColor();
    // The tile took its highlight when it was tapped; not being selected, it must not keep it.
    if (ignored) item.setNormalColor();
    _item1 = nullptr;
    _item2 = nullptr;
}

void cPlayLoop::showSelected(vItem& item) { item.setSelectColor(); }

void cPlayLoop::clickItemHasPath() {
    _item1->node()->setActive(false);
    _item2->node()->setActive(false);
    _board.removePair(_item1->m_row, _item1->m_col, _item2->m_row, _item2->m_col);
}

// The selection stays set until the line has ended; meanwhile _item2 being non-null is what marks
// further taps as ignored.
void cPlayLoop::pairMatched(PathList path, int r1, int c1, int r2, int c2) {
    startRoutine(drawPath(std::move(path), r1, c1, r2, c2, [this] {
        _item1 = nullptr;
        _item2 = nullptr;
    }));
}

// A cell's dir is the step that led into it, so a change between neighbours marks a corner. The
// first cell has NONE and is therefore kept as the start. NONE, RIGHT, RIGHT, UP yields cells 0, 2
// and 3; two turns yield four points, hence three segments.
std::vector<mCell> cPlayLoop::corners(const std::vector<mCell>& cells) {
    std::vector<mCell> out;
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].dir != cells[i + 1].dir) out.push_back(cells[i]);
    if (!cells.empty()) out.push_back(cells.back());
    return out;
}

// The bar is pinned at a by its right end and reaches leftwards, so it is turned by the angle of a
// - b. For a = (0, 0) and b = (100, 0) that is 180 degrees, which swings the bar right onto b. The
// factor converts radians to degrees.
void cPlayLoop::placeSegment(Node* seg, Vec2 a, Vec2 b) {
    const Vec2 v = a - b;
    seg->sizeDelta = {v.length(), 5.f};
    seg->pivot = {1.f, 0.5f};
    seg->anchoredPosition = a;
    seg->rotation = std::atan2(v.y, v.x) * 57.29578f;
}

void cPlayLoop::showLine(const PathList& path) {
    const std::vector<mCell> c = corners(*path);
    // Clears segments of an earlier line, which may have had more corners than this one.
    hideLines();
    for (size_t k = 0; k + 1 < c.size() && k < _lines.size(); ++k) {
        placeSegment(_lines[k], _lstPos(c[k].r, c[k].c), _lstPos(c[k + 1].r, c[k + 1].c));
        _lines[k]->setActive(true);
    }
}

void cPlayLoop::hideLines() {
    for (Node* l : _lines) l->setActive(false);
}

// Takes the path by value because it is used across suspensions. _isDrawingPath stays true through
// the extra wait for a blocked board, and cb runs last, after lineEnded.
Routine cPlayLoop::drawPath(PathList path, int r1, int c1, int r2, int c2, std::function<void()> cb) {
    _isDrawingPath = true;
    showLine(path);
    lineShown(path);
    co_await seconds(_lineSeconds);
    hideLines();
    if (const float wait = afterLine(r1, c1, r2, c2); wait > 0.f) co_await seconds(wait);
    _isDrawingPath = false;
    lineEnded();
    if (cb) cb();
}

// Returns how many seconds drawPath still has to wait. Tiles move before the analysis so that the
// stored paths match their new places.
float cPlayLoop::afterLine(int r1, int c1, int r2, int c2) {
    if (_totalItem != 0) {
        moveItem(r1, c1, r2, c2);
        if (!analyse()) return _blockedSeconds;
        return 0.f;
    }
    boardEmptied();
    return 0.f;
}

bool cPlayLoop::analyse() {
    const bool joinable = _board.analyse();
    if (!joinable) onBoardBlocked();
    return joinable;
}

void cPlayLoop::reOrder(const BoardState::Keep& keep) {
    _board.reOrder([](int lo, int hi) { return Random::range(lo, hi); }, keep);
}

// Re-orders at least once unless the index is empty, even if a pair could already be joined.
void cPlayLoop::reOrderUntilJoinable() {
    // An empty board has nothing to re-order; a board no arrangement can open is left as it is.
    for (int tries = 0; !_dicCell.empty(); ++tries) {
        if (tries == kMaxReorders) {
            Log::line("reOrder: no arrangement opens the board");
            return;
        }
        reOrder();
        if (_board.analyse()) return;
    }
}

// ------------------------------------------------------------------ scripted play

int cPlayLoop::boardNumber(int r, int c) const { return _items.inside(r, c) ? _items(r, c) : -1; }

Node* cPlayLoop::boardTile(int r, int c) const {
    if (r < 1 || c < 1 || r > _row - 2 || c > _col - 2 || static_cast<size_t>(r - 1) >= m_parentRows.size()) return nullptr;
    return m_parentRows[static_cast<size_t>(r - 1)]->child(c - 1);
}

bool cPlayLoop::boardFirstPath(int r, int c, int& rd, int& cd) const { return boardPath(r, c, 0, rd, cd); }

// Finds the k-th usable path, counting from 0. The decrement sits last in the condition, so empty
// paths do not count: with k = 1 and the list empty, A, B the result is B. On false rd and cd are
// untouched.
bool cPlayLoop::boardPath(int r, int c, int k, int& rd, int& cd) const {
    if (!_items.inside(r, c)) return false;
    for (const mPath& p : _board.paths(r, c))
        if (p.m_lst_cell && !p.m_lst_cell->empty() && k-- == 0) {
            rd = p.m_dest.r;
            cd = p.m_dest.c;
            return true;
        }
    return false;
}

// Null also while two tiles are held, that is, while a matched pair is being resolved.
Node* cPlayLoop::boardSelected() const { return _item1 && !_item2 ? _item1->node() : nullptr; }

}  // namespace posy

// The break-ice controller's move check, reshuffle and hints, and what it shows to scripted play.
#include <algorithm>

#include "board/cOnet.h"
#include "board/mCellView.h"
#include "board/vItem.h"
#include "breakice/cBreakIce.h"
#include "breakice/cBreakIceQuest.h"
#include "breakice/cBreakIceShuffle.h"
#include "breakice/cHammer.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "player/cData.h"

namespace posy {

bool cBreakIce::over() const { return _cleared || (_panelLoseGame && _panelLoseGame->activeSelf()); }

int cBreakIce::countPaths() const {
    int n = 0;
    for (int r = 1; r <= _row - 2; ++r)
        for (int c = 1; c <= _col - 2; ++c) {
            const vItem* t = tileAt(r, c);
            if (!t || t->m_goIce) continue;
            for (const mPath& p : t->m_lst_path)
                if (const vItem* d = tileAt(p.m_dest.r, p.m_dest.c); d && !d->m_goIce) ++n;
        }
    return n;
}

Routine cBreakIce::checkPath() {
    _isRequestCheckPath = false;
    if (_isDrawingPath) {
        _isRequestCheckPath = true;
        co_return;
    }
    if (!boardReady()) co_return;
    if (_panelLoseGame && _panelLoseGame->activeSelf()) {
        if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
    } else if (countPaths() > 0) {
        disableItemIce();
    } else {
        Log::line("NO PATH");
        if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
        re_order();
        co_await seconds(kReshuffleWait);
        if (_cBreakIceQuest && !over()) _cBreakIceQuest->loadIce(_cBreakIceQuest->_spawnTime);
        disableItemIce();
    }
}

void cBreakIce::re_order() {
    _isReOrdering = true;
    if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
    std::vector<mCell> free;
    std::vector<mCellView> views;
    for (const auto& kv : _dicCell)
        for (const mCell& cell : kv.second) {
            const bool seen = std::any_of(free.begin(), free.end(), [&cell](const mCell& m) { return m.at(cell.r, cell.c); });
            if (seen) continue;
            free.emplace_back(cell.r, cell.c);
            const int n = kv.first;
            views.emplace_back(cell.r, cell.c, n, n >= 0 && n < static_cast<int>(_spriteOrigins.size()) ? _spriteOrigins[static_cast<size_t>(n)] : nullptr);
        }
    _dicCell.clear();
    // Iced tiles keep their place and their picture.
    for (size_t i = views.size(); i-- > 0;) {
        const mCellView& v = views[i];
        vItem* t = tileAt(v.m_row, v.m_col);
        if (!t || !t->m_goIce) continue;
        _items(v.m_row, v.m_col) = v.m_num;
        _dicCell[v.m_num].emplace_back(v.m_row, v.m_col);
        t->m_lst_path.clear();
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(i));
        views.erase(views.begin() + static_cast<std::ptrdiff_t>(i));
    }
    disableItemIce();
    for (const mCellView& v : views) {
        const int i = Random::range(0, static_cast<int>(free.size()) - 1);
        const mCell target = free[static_cast<size_t>(i)];
        vItem* from = tileAt(v.m_row, v.m_col);
        vItem* to = tileAt(target.r, target.c);
        if (_cBreakIceShuffle && from && to) _cBreakIceShuffle->init(v.m_sprite, from->m_imgMain, to->m_imgMain);
        if (from) from->m_lst_path.clear();
        if (to) {
            to->m_lst_path.clear();
            to->init(v.m_num, target.r, target.c, v.m_sprite);
        }
        _items(target.r, target.c) = v.m_num;
        free.erase(free.begin() + i);
        _dicCell[v.m_num].emplace_back(target.r, target.c);
    }
    if (_cBreakIceShuffle) {
        _cBreakIceShuffle->playShuffle();
    } else {
        re_order_finishAnim();
    }
}

void cBreakIce::re_order_finishAnim() {
    bool joinable = false;
    const bool has = _board.analyse();
    joinable = has;
    disableItemIce();
    if (has) {
        if (countPaths() > 0) {
            bool noHint = false;
            useHint(noHint);
        } else {
            Log::line("NO PATH");
            if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
            loseGame();
        }
    }
    _isReOrdering = false;
    if (joinable) {
        _reshuffleRetries = 0;
        if (_cBreakIceQuest && !over()) _cBreakIceQuest->loadIce(_cBreakIceQuest->_spawnTime);
    }
    _isReOrdering = false;
    disableItemIce();
    if (joinable || over()) return;
    // No pair joins at all: deal again, a bounded number of times, then the level is lost.
    if (_reshuffleRetries < kMaxReshuffleRetries && !_dicCell.empty()) {
        ++_reshuffleRetries;
        Log::line(str("reshuffle again, ", _reshuffleRetries, " of ", kMaxReshuffleRetries));
        re_order();
        return;
    }
    Log::line("NO PATH after reshuffling, LOSE GAME");
    loseGame();
}

void cBreakIce::useHint(bool& noHint) {
    // A hint still blinking from an earlier reshuffle stops first.
    resetHinting();
    noHint = true;
    for (int r = 0; r < _row && noHint; ++r)
        for (int c = 0; c < _col && noHint; ++c) {
            vItem* t = tileAt(r, c);
            if (!t || !t->node()->activeSelf() || t->m_goIce) continue;
            for (const mPath& p : t->m_lst_path) {
                vItem* d = tileAt(p.m_dest.r, p.m_dest.c);
                if (!d || d->m_goIce) continue;
                t->setHintColor(m_lst_color_select);
                d->setHintColor(m_lst_color_select);
                m_lst_hinting.push_back(t);
                m_lst_hinting.push_back(d);
                noHint = false;
                break;
            }
        }
}

void cBreakIce::resetHinting() {
    for (vItem* h : m_lst_hinting) h->stopHintColor();
    m_lst_hinting.clear();
}

// ------------------------------------------------------------------ scripted play

bool cBreakIce::boardBusy() const {
    return !boardReady() || lineShowing() || _isDrawingPath || _isReOrdering || (_cHammer && _cHammer->node()->activeSelf());
}

bool cBreakIce::boardTappable(int r, int c) const {
    const vItem* t = tileAt(r, c);
    return t && t->node()->activeSelf() && (!t->m_goIce || _useHammer);
}

int cBreakIce::boardMoveValue(int r, int c, int rd, int cd) const {
    const PathList path = _board.check_path_exists(r, c, rd, cd);
    std::vector<vItem*> beside = icedBeside(*path);
    std::sort(beside.begin(), beside.end());
    return static_cast<int>(std::unique(beside.begin(), beside.end()) - beside.begin());
}

bool cBreakIce::boardRescue(Node*& button, int& r, int& c) const {
    if (!_btnHammer || over() || _isReOrdering || _isDrawingPath || _useHammer || !cData::Self || cData::Self->_totalHammer <= 0)
        return false;
    if (_itemHasIces.empty()) return false;
    // The iced tile whose ice keeps a joinable pair apart, else the one that froze first.
    const vItem* target = _itemHasIces.front();
    for (const vItem* t : _itemHasIces) {
        const bool opens = std::any_of(t->m_lst_path.begin(), t->m_lst_path.end(), [this](const mPath& p) {
            const vItem* d = tileAt(p.m_dest.r, p.m_dest.c);
            return d && !d->m_goIce;
        });
        if (opens) {
            target = t;
            break;
        }
    }
    button = _btnHammer->node();
    r = target->m_row;
    c = target->m_col;
    return true;
}

bool cBreakIce::boardOver() const { return over() || (_goPanelNextLevel && _goPanelNextLevel->activeSelf()); }

}  // namespace posy

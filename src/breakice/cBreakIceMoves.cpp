// The break-ice controller's move check, reshuffle and hints, and what it shows to scripted play.
#include <algorithm>

#include "board/vItem.h"
#include "breakice/cBreakIce.h"
#include "breakice/cBreakIceQuest.h"
#include "breakice/cBreakIceShuffle.h"
#include "breakice/cHammer.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"

namespace posy {

bool cBreakIce::over() const { return _cleared || (_panelLoseGame && _panelLoseGame->activeSelf()); }

// Starts from each ice-free tile and counts its stored paths whose far end is also ice-free. The
// stored paths take no account of ice, so both ends are tested here. The outer ring of the grid is
// skipped: with _row = 10 the loop visits rows 1 to 8.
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
    // The request is cleared first and set again only while a line is showing, so a check that
    // comes too early stays on request instead of judging a board about to change.
    _isRequestCheckPath = false;
    if (lineShowing()) {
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
        // The state is asked again after the wait, because the reshuffle may have lost the level
        // in the meantime.
        if (_cBreakIceQuest && !over()) _cBreakIceQuest->loadIce(_cBreakIceQuest->_spawnTime);
        disableItemIce();
    }
}

// The deal queues the flights through pictureDealt, so playShuffle has to come after it.
// _isReOrdering stays set until re_order_finishAnim, which the last flight calls, or this method
// itself when there is no shuffle object.
void cBreakIce::re_order() {
    _isReOrdering = true;
    if (_cBreakIceQuest) _cBreakIceQuest->stopSpawningIce();
    // Iced tiles keep their place and their picture.
    reOrder([this](int r, int c) { return iced(r, c); });
    disableItemIce();
    if (_cBreakIceShuffle) {
        _cBreakIceShuffle->playShuffle();
    } else {
        re_order_finishAnim();
    }
}

void cBreakIce::pictureDealt(int fr, int fc, int r, int c, int num) {
    vItem* from = tileAt(fr, fc);
    vItem* to = tileAt(r, c);
    // A number outside the sprite list gives a null picture instead of an out-of-range read.
    const Sprite* picture = num >= 0 && num < static_cast<int>(_spriteOrigins.size()) ? _spriteOrigins[static_cast<size_t>(num)] : nullptr;
    if (_cBreakIceShuffle && from && to) _cBreakIceShuffle->init(picture, from->m_imgMain, to->m_imgMain);
}

// Has three outcomes. An ice-free pair that joins gets a hint and the ice timer starts again;
// pairs that join only through iced tiles lose the level at once; no joinable pair at all leads to
// another deal.
void cBreakIce::re_order_finishAnim() {
    const bool joinable = _board.analyse();
    disableItemIce();
    if (joinable) {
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
        // The over() test keeps the timer off when the branch above has just lost the level.
        if (_cBreakIceQuest && !over()) _cBreakIceQuest->loadIce(_cBreakIceQuest->_spawnTime);
    }
    _isReOrdering = false;
    disableItemIce();
    if (joinable || over()) return;
    // No pair joins at all: deal again, a bounded number of times, then the level is lost.
    if (_reshuffleRetries < kMaxReshuffleRetries && !_dicCell.empty()) {
        // Counted before the call, since with nothing to fly re_order comes back into this method
        // before it returns. Starting from 0, ten failures in a row each deal again and the
        // eleventh loses the level.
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
    clearHinting();
    noHint = !showHint([](const vItem& v) { return !v.m_goIce; });
}

// ------------------------------------------------------------------ scripted play

bool cBreakIce::boardBusy() const {
    return !boardReady() || lineShowing() || _isReOrdering || (_cHammer && _cHammer->node()->activeSelf());
}

bool cBreakIce::boardTappable(int r, int c) const {
    const vItem* t = tileAt(r, c);
    // An iced tile counts as tappable only while the hammer is chosen.
    return t && t->node()->activeSelf() && (!t->m_goIce || _useHammer);
}

int cBreakIce::boardMoveValue(int r, int c, int rd, int cd) const {
    const PathList path = _board.check_path_exists(r, c, rd, cd);
    // icedBeside may list a tile several times, so duplicates are removed before counting: one
    // iced tile beside three path cells and another beside one give four entries but a value of 2.
    std::vector<vItem*> beside = icedBeside(*path);
    std::sort(beside.begin(), beside.end());
    return static_cast<int>(std::unique(beside.begin(), beside.end()) - beside.begin());
}

bool cBreakIce::boardRescue(Node*& button, int& r, int& c) const {
    if (!_btnHammer || over() || _isReOrdering || lineShowing() || _useHammer || !cData::Self || cData::Self->_totalHammer <= 0)
        return false;
    if (_itemHasIces.empty()) return false;
    // The iced tile whose ice keeps a joinable pair apart, else the one that froze first.
    const vItem* target = _itemHasIces.front();
    for (const vItem* t : _itemHasIces) {
        // A stored path to an ice-free tile means that breaking this one ice frees a pair; the
        // first such tile in freezing order wins.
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

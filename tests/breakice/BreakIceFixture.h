#pragma once
// The break-ice scene built headless with an in-memory record, played through the real taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "board/vItem.h"
#include "breakice/cBreakIce.h"
#include "breakice/cBreakIceQuest.h"
#include "breakice/cBreakIceShuffle.h"
#include "breakice/cGlow.h"
#include "breakice/cHammer.h"
#include "common/cHammerChosenSignal.h"
#include "breakice/cSnowFlare.h"
#include "breakice/cSnowFlareMove.h"
#include "common/cPanelQuestOutro.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "player/cData.h"
#include "scenes/BreakIceScene.h"
#include "../Frame.h"

namespace posy::test {

struct Cell {
    int r, c;
    bool operator==(const Cell&) const = default;
};

struct BreakIceFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    std::unique_ptr<ads::SimulatedAdNetwork> network =
        std::make_unique<ads::SimulatedAdNetwork>(ads::SimulatedAdNetwork::Mode::Instant, 7);
    Engine engine;
    cBreakIce* bi = nullptr;
    cBreakIceQuest* quest = nullptr;

    BreakIceFixture() {
        Prefs::use(&prefs);
        ads::AdNetwork::use(network.get());
        Random::seed(5);
        engine.registerScene(kBreakIceSceneName, buildBreakIceScene);
    }
    ~BreakIceFixture() override {
        ads::AdNetwork::use(nullptr);
        Prefs::use(nullptr);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    void wait(float s) { steps(static_cast<int>(s / kFrame + 0.5f)); }
    bool stepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            engine.step(kFrame);
        }
        return done();
    }
    double now() const { return engine.sceneTime(); }

    // Loads the scene on table idx, waits for the deal and lets the first cell freeze.
    void load(int idx = 0) {
        prefs.setInt(cData::kBiTblIdx, idx);
        engine.loadNow(kBreakIceSceneName);
        bi = cBreakIce::Self;
        ASSERT_NE(bi, nullptr);
        quest = bi->_cBreakIceQuest;
        ASSERT_TRUE(stepUntil([this] { return bi->boardReady(); }, 1.f));
        steps(1);
    }

    vItem* tile(int r, int c) const { return bi->_vItems(r, c); }
    bool iced(int r, int c) const { return tile(r, c)->m_goIce != nullptr; }
    bool listed(int r, int c) const {
        return std::find(bi->_itemHasIces.begin(), bi->_itemHasIces.end(), tile(r, c)) != bi->_itemHasIces.end();
    }
    bool tappable(int r, int c) const { return tile(r, c)->m_btn->interactable; }
    std::vector<Cell> moves() const {
        std::vector<Cell> out;
        for (const mItemMove& m : bi->_currentTbl->m_moves) out.push_back({m.m_r, m.m_c});
        return out;
    }
    bool inMoves(int r, int c) const {
        const std::vector<Cell> m = moves();
        return std::find(m.begin(), m.end(), Cell{r, c}) != m.end();
    }

    // Freezes (r, c) next, as the spawner does, and lets a frame pass.
    void freeze(int r, int c, bool step = true) {
        std::vector<mItemMove>& m = bi->_currentTbl->m_moves;
        m.erase(std::remove_if(m.begin(), m.end(), [&](const mItemMove& x) { return x.m_r == r && x.m_c == c; }), m.end());
        m.insert(m.begin(), mItemMove{r, c});
        quest->spawnIce();
        if (step) steps(1);
    }

    // Freezes the cells one after another as if a line were running, so that no move check comes
    // between them, then shows their ice.
    void freezeTogether(const std::vector<Cell>& cells) {
        bi->_isDrawingPath = true;
        for (Cell x : cells) freeze(x.r, x.c, false);
        bi->_isDrawingPath = false;
        bi->_isRequestCheckPath = false;
        bi->disableItemIce();
    }

    void tapAt(Vec2 p) {
        engine.pointerDown(p);
        engine.pointerUp(p);
        steps(1);
    }
    void tap(int r, int c) { tapAt(tile(r, c)->node()->worldPosition()); }
    void click(const std::string& path) {
        Node* n = engine.scene()->find(path);
        ASSERT_NE(n, nullptr) << path;
        tapAt(n->worldPosition());
    }
    bool shown(const std::string& path) const {
        Node* n = engine.scene()->find(path);
        return n && n->activeInHierarchy();
    }

    // The stored path from (r, c) to (rd, cd), as the tap would use it.
    std::vector<mCell> pathOf(int r, int c, int rd, int cd) const { return *tile(r, c)->check_path_exists(rd, cd); }
    // The first pair (scanning from row 1) whose stored path satisfies ok, both tiles free.
    bool findPair(const std::function<bool(const std::vector<mCell>&)>& ok, Cell& a, Cell& b) const {
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c) {
                vItem* t = tile(r, c);
                if (!t->node()->activeSelf() || t->m_goIce) continue;
                for (const mPath& p : t->m_lst_path) {
                    if (iced(p.m_dest.r, p.m_dest.c) || !ok(*p.m_lst_cell)) continue;
                    a = {r, c};
                    b = {p.m_dest.r, p.m_dest.c};
                    return true;
                }
            }
        return false;
    }
    // The inner, shown tiles beside the cells of path (left, right, down, up), each once, the pair's
    // own two cells left out.
    std::vector<Cell> beside(const std::vector<mCell>& path) const {
        std::vector<Cell> out;
        for (const mCell& m : path)
            for (Cell n : {Cell{m.r, m.c - 1}, Cell{m.r, m.c + 1}, Cell{m.r - 1, m.c}, Cell{m.r + 1, m.c}}) {
                if (n.r < 1 || n.r > 8 || n.c < 1 || n.c > 15 || !tile(n.r, n.c)->node()->activeSelf()) continue;
                if (n == Cell{path.front().r, path.front().c} || n == Cell{path.back().r, path.back().c}) continue;
                if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
            }
        return out;
    }

    // Replaces the dealt board by these tiles (row, column, picture) alone, every other tile gone,
    // no ice and no stored path; the freezing order is the given tiles in order.
    void setBoard(const std::vector<std::tuple<int, int, int>>& tiles) {
        for (vItem* t : std::vector<vItem*>(bi->_itemHasIces)) {
            t->m_goIce->setParent(quest->_goParentIces, false);
            t->m_goIce = nullptr;
        }
        bi->_itemHasIces.clear();
        bi->_board.reset(bi->_row, bi->_col);
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 15; ++c) {
                tile(r, c)->node()->setActive(false);
                tile(r, c)->m_lst_path.clear();
                bi->_board.bindPaths(r, c, &tile(r, c)->m_lst_path);
            }
        bi->_currentTbl->m_moves.clear();
        for (const auto& [r, c, n] : tiles) {
            bi->createItem(r, c, n);
            tile(r, c)->node()->setActive(true);
            tile(r, c)->m_btn->interactable = true;
            bi->_currentTbl->m_moves.push_back({r, c});
        }
        bi->_totalItem = static_cast<int>(tiles.size());
        bi->_board.analyse();
    }
};

}  // namespace posy::test

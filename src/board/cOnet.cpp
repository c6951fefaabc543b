#include "board/cOnet.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/vItem.h"

namespace posy {

bool cOnet::m_has_path = false;

namespace {

// Indices into a cell's free runs.
enum Run { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };

// How many empty cells follow a cell in each direction, the cell itself not counted.
struct FreeRuns {
    int n[4] = {0, 0, 0, 0};
};

// The analysis' working state, kept between calls so that a board of the same size costs nothing to set up.
struct Board {
    int rows = 0;
    int cols = 0;
    std::vector<FreeRuns> runs;

    int index(int r, int c) const { return r * cols + c; }
    int run(int r, int c, Run d) const { return runs[static_cast<size_t>(index(r, c))].n[d]; }
};

Board g_board;

void measureRuns(Board& b, const Grid<int>& arr, int t_row, int t_col) {
    b.rows = t_row;
    b.cols = t_col;
    b.runs.assign(static_cast<size_t>(t_row) * static_cast<size_t>(t_col), FreeRuns());
    auto isFree = [&](int r, int c) { return arr.inside(r, c) && arr(r, c) == -1; };
    auto at = [&](int r, int c) -> FreeRuns& { return b.runs[static_cast<size_t>(b.index(r, c))]; };
    for (int r = 0; r < t_row; ++r) {
        for (int c = 1; c < t_col; ++c) at(r, c).n[kLeft] = isFree(r, c - 1) ? at(r, c - 1).n[kLeft] + 1 : 0;
        for (int c = t_col - 2; c >= 0; --c) at(r, c).n[kRight] = isFree(r, c + 1) ? at(r, c + 1).n[kRight] + 1 : 0;
    }
    for (int c = 0; c < t_col; ++c) {
        for (int r = 1; r < t_row; ++r) at(r, c).n[kDown] = isFree(r - 1, c) ? at(r - 1, c).n[kDown] + 1 : 0;
        for (int r = t_row - 2; r >= 0; --r) at(r, c).n[kUp] = isFree(r + 1, c) ? at(r + 1, c).n[kUp] + 1 : 0;
    }
}

// The best line of one first direction: `a` cells along the first direction, then across to the
// destination's row (or column), then along again to the destination.
struct Candidate {
    int length = INT_MAX;
    eDIRECTION first = eDIRECTION::NONE;
    int a = 0;
};

// The shortest line from (rs, cs) to (rd, cd) whose first step goes `first`, if it has fewer than
// `bound` cells. Among lines of one length the tie goes to the first in the order left, right, up, down
// at the first differing step. After a first run of `a` cells a line turns across (or ends); a line
// with a longer first run differs from it at step a + 1 by going on straight. Going on left or right
// comes before turning up or down, so along a row the longest first run wins; going on up or down
// comes after turning left or right, so along a column the shortest first run wins.
bool bestStartingWith(const Board& b, eDIRECTION first, int rs, int cs, int rd, int cd, int bound, Candidate& out) {
    const bool alongRow = first == eDIRECTION::LEFT || first == eDIRECTION::RIGHT;
    const int s = (first == eDIRECTION::RIGHT || first == eDIRECTION::UP) ? 1 : -1;
    // Coordinates across and along the first direction.
    const int sAcross = alongRow ? rs : cs, sAlong = alongRow ? cs : rs;
    const int dAcross = alongRow ? rd : cd, dAlong = alongRow ? cd : rd;
    const Run alongPlus = alongRow ? kRight : kUp, alongMinus = alongRow ? kLeft : kDown;
    const Run acrossPlus = alongRow ? kUp : kRight, acrossMinus = alongRow ? kDown : kLeft;
    auto run = [&](int across, int along, Run d) { return alongRow ? b.run(across, along, d) : b.run(along, across, d); };

    const int runS = run(sAcross, sAlong, s > 0 ? alongPlus : alongMinus);
    const int ahead = (dAlong - sAlong) * s;  // how far the destination lies in the first direction
    const int across = dAcross - sAcross;
    const int acrossLen = std::abs(across);
    auto lengthFor = [&](int a) { return a + acrossLen + std::abs(ahead - a) + 1; };
    auto accept = [&](int a) {
        out.length = lengthFor(a);
        out.first = first;
        out.a = a;
        return true;
    };

    if (across == 0) {  // same line: only the straight run
        if (ahead >= 1 && runS >= ahead - 1 && ahead + 1 < bound) return accept(ahead);
        return false;
    }
    // The middle segment crosses at along-coordinate x = sAlong + s * a. It must lie in the source's
    // free run (1 <= a <= runS) and in the destination's free run along its own line (x == dAlong is the
    // corner of an L), and the cells strictly between the two lines must be empty.
    const int need = acrossLen - 1;
    const Run acrossDir = across > 0 ? acrossPlus : acrossMinus;
    const int lo = dAlong - run(dAcross, dAlong, alongMinus);
    const int hi = dAlong + run(dAcross, dAlong, alongPlus);
    int aLo = s > 0 ? lo - sAlong : sAlong - hi;
    int aHi = s > 0 ? hi - sAlong : sAlong - lo;
    if (aLo < 1) aLo = 1;
    if (aHi > runS) aHi = runS;
    auto crosses = [&](int a) { return run(sAcross, sAlong + s * a, acrossDir) >= need; };

    // Lines that turn between the two ends all have the fewest possible cells.
    const int betweenHi = aHi < ahead ? aHi : ahead;
    if (aLo <= betweenHi && lengthFor(aLo) < bound) {
        if (alongRow) {
            for (int a = betweenHi; a >= aLo; --a)
                if (crosses(a)) return accept(a);
        } else {
            for (int a = aLo; a <= betweenHi; ++a)
                if (crosses(a)) return accept(a);
        }
    }
    // Beyond the destination every further cell costs two: the nearest crossing is the only candidate.
    for (int a = aLo > ahead ? aLo : ahead + 1; a <= aHi && lengthFor(a) < bound; ++a)
        if (crosses(a)) return accept(a);
    return false;
}

void walkTo(std::vector<mCell>& path, int tr, int tc) {
    const mCell from = path.back();
    const int dr = tr > from.r ? 1 : (tr < from.r ? -1 : 0);
    const int dc = tc > from.c ? 1 : (tc < from.c ? -1 : 0);
    const eDIRECTION d = dc < 0 ? eDIRECTION::LEFT : dc > 0 ? eDIRECTION::RIGHT : dr > 0 ? eDIRECTION::UP : eDIRECTION::DOWN;
    for (int r = from.r + dr, c = from.c + dc; (dr || dc) && (r != tr + dr || c != tc + dc); r += dr, c += dc)
        path.emplace_back(r, c, d);
}

PathList buildPath(const Candidate& best, int rs, int cs, int rd, int cd) {
    auto path = std::make_shared<std::vector<mCell>>();
    path->reserve(static_cast<size_t>(best.length));
    path->emplace_back(rs, cs, eDIRECTION::NONE);
    if (best.length == 1) return path;
    const bool alongRow = best.first == eDIRECTION::LEFT || best.first == eDIRECTION::RIGHT;
    const int s = (best.first == eDIRECTION::RIGHT || best.first == eDIRECTION::UP) ? 1 : -1;
    const int r1 = alongRow ? rs : rs + s * best.a;
    const int c1 = alongRow ? cs + s * best.a : cs;
    walkTo(*path, r1, c1);
    walkTo(*path, alongRow ? rd : r1, alongRow ? c1 : cd);
    walkTo(*path, rd, cd);
    return path;
}

// The kept line of one pair, or null when the two tiles cannot be joined.
PathList searchPair(const Board& b, int rs, int cs, int rd, int cd) {
    Candidate best;
    if (rs == rd && cs == cd) {
        best.length = 1;
        return buildPath(best, rs, cs, rd, cd);
    }
    const int fewest = std::abs(rd - rs) + std::abs(cd - cs) + 1;
    static constexpr eDIRECTION kOrder[4] = {eDIRECTION::LEFT, eDIRECTION::RIGHT, eDIRECTION::UP, eDIRECTION::DOWN};
    for (eDIRECTION first : kOrder) {
        Candidate c;
        if (bestStartingWith(b, first, rs, cs, rd, cd, best.length, c)) {
            best = c;
            if (best.length == fewest) break;  // a later first direction can at best tie, and ties go to the earlier
        }
    }
    if (best.length == INT_MAX) return nullptr;
    return buildPath(best, rs, cs, rd, cd);
}

}  // namespace

void cOnet::duyet_ma_tran(const CellIndex& dic_cell, int t_row, int t_col, const Grid<int>& arr,
                          Grid<vItem*>& arr_view, const Callback& cb) {
    m_has_path = false;
    measureRuns(g_board, arr, t_row, t_col);
    auto inside = [&](const mCell& m) { return m.r >= 0 && m.c >= 0 && m.r < t_row && m.c < t_col; };
    for (const auto& entry : dic_cell) {
        const std::vector<mCell>& cells = entry.second;
        for (size_t a = 0; a < cells.size(); ++a) {
            const mCell src = cells[a];
            if (!inside(src)) continue;
            for (size_t bIdx = a + 1; bIdx < cells.size(); ++bIdx) {
                const mCell dst = cells[bIdx];
                if (!inside(dst)) continue;
                PathList path = searchPair(g_board, src.r, src.c, dst.r, dst.c);
                if (!path) continue;
                m_has_path = true;
                if (vItem* v = arr_view.inside(src.r, src.c) ? arr_view(src.r, src.c) : nullptr) v->setPath(dst.r, dst.c, path);
                if (vItem* v = arr_view.inside(dst.r, dst.c) ? arr_view(dst.r, dst.c) : nullptr) v->setPath(src.r, src.c, path);
            }
        }
    }
    if (cb) cb(m_has_path);
}

}  // namespace posy

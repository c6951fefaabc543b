#include "board/cOnet.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/BoardState.h"

namespace posy {

namespace {

// How many empty cells follow bit i of a line towards higher bits, or towards lower bits.
int above(uint64_t line, int i) { return i >= 63 ? 0 : std::countr_one(line >> (i + 1)); }
int below(uint64_t line, int i) { return i <= 0 ? 0 : std::countl_one(line << (64 - i)); }
// The bits lo .. hi, both included; none when lo > hi.
uint64_t bits(int lo, int hi) {
    if (lo < 0) lo = 0;
    if (hi > 63) hi = 63;
    if (lo > hi) return 0;
    return (hi == 63 ? ~uint64_t(0) : (uint64_t(2) << hi) - 1) & ~((uint64_t(1) << lo) - 1);
}

// open[i * n + j] for lines i < j of n: the AND of the lines strictly between them.
void measureOpenBetween(const std::vector<uint64_t>& lines, uint64_t all, std::vector<uint64_t>& open) {
    const int n = static_cast<int>(lines.size());
    open.resize(static_cast<size_t>(n * n));
    for (int i = 0; i < n; ++i) {
        uint64_t acc = all;
        uint64_t* out = open.data() + i * n;
        for (int j = i + 1; j < n; ++j) {
            out[j] = acc;
            acc &= lines[static_cast<size_t>(j)];
        }
    }
}

// A kept line: its number of cells, its first direction, and how far it runs before its first turn.
struct Candidate {
    int length = INT_MAX;
    eDIRECTION first = eDIRECTION::NONE;
    int a = 0;
};

int lowestBit(uint64_t m) { return std::countr_zero(m); }
int highestBit(uint64_t m) { return 63 - std::countl_zero(m); }

// Among the crossings of one first direction, the kept one, if it is shorter than best. Coordinates are
// taken along the first direction. A line that leaves the source (at sAlong) in the direction `first`
// turns at the crossing x, runs across (acrossLen cells) and turns again to the destination (at
// dAlong), so it has |x - sAlong| + acrossLen + |dAlong - x| + 1 cells. Crossings
// between the two ends all give the fewest; beyond the destination every further cell costs two, so
// the nearest wins. Among equally short lines the tie goes to the first in the order left, right, up,
// down at the first differing step: a line with a longer first run differs at step a + 1 by going on
// straight. Going on left or right comes before turning up or down, so along a row the farthest
// crossing wins; going on up or down comes after turning left or right, so along a column the nearest.
void choose(uint64_t crossings, eDIRECTION first, int sAlong, int dAlong, int acrossLen, Candidate& best) {
    if (!crossings) return;
    const bool alongRow = first == eDIRECTION::LEFT || first == eDIRECTION::RIGHT;
    const bool up = first == eDIRECTION::RIGHT || first == eDIRECTION::UP;  // towards higher numbers
    int x;
    if (const uint64_t between = crossings & (up ? bits(sAlong + 1, dAlong) : bits(dAlong, sAlong - 1)))
        x = alongRow == up ? highestBit(between) : lowestBit(between);
    else
        x = up ? lowestBit(crossings) : highestBit(crossings);
    const int a = x > sAlong ? x - sAlong : sAlong - x;
    const int length = a + acrossLen + (x > dAlong ? x - dAlong : dAlong - x) + 1;
    if (length < best.length) best = {length, first, a};
}

// Writes the cells after (r, c) up to and including (tr, tc), on one row or column, from out onwards.
mCell* walkTo(mCell* out, int r, int c, int tr, int tc) {
    const int dr = tr > r ? 1 : (tr < r ? -1 : 0);
    const int dc = tc > c ? 1 : (tc < c ? -1 : 0);
    const eDIRECTION d = dc < 0 ? eDIRECTION::LEFT : dc > 0 ? eDIRECTION::RIGHT : dr > 0 ? eDIRECTION::UP : eDIRECTION::DOWN;
    for (int steps = (tr - r) * dr + (tc - c) * dc; steps > 0; --steps) {
        r += dr;
        c += dc;
        *out++ = mCell(r, c, d);
    }
    return out;
}

}  // namespace

// The analysis's own pieces are only called from this file; they are inline so that they are
// compiled into the analysis as the file-local helpers they are.

inline void cOnet::ListPool::beginAnalysis() {
    size_t kept = 0;
    for (PathList& l : lists)
        if (l.use_count() == 1) lists[kept++] = std::move(l);
    lists.resize(kept);
    next = 0;
}

inline PathList cOnet::ListPool::take(size_t n) {
    if (next < lists.size()) {
        PathList& l = lists[next++];
        l->resize(n);
        return l;
    }
    lists.push_back(std::make_shared<std::vector<mCell>>(n));
    next = lists.size();
    return lists.back();
}

inline cOnet::Reach cOnet::FreeCells::reachOf(int r, int c) const {
    const uint64_t row = rowFree[static_cast<size_t>(r)], col = colFree[static_cast<size_t>(c)];
    return {below(row, c), above(row, c), above(col, r), below(col, r)};
}

inline void cOnet::FreeCells::measure(const Grid<int>& arr, int t_row, int t_col) {
    rows = t_row;
    cols = t_col;
    slot.assign(static_cast<size_t>(t_row) * static_cast<size_t>(t_col), -1);
    rowFree.assign(static_cast<size_t>(t_row), 0);
    colFree.assign(static_cast<size_t>(t_col), 0);
    uint64_t* colLines = colFree.data();
    const int height = t_row < arr.rows() ? t_row : arr.rows();
    const int width = t_col < arr.cols() ? t_col : arr.cols();
    for (int r = 0; r < height && width > 0; ++r) {
        const int* line = &arr(r, 0);
        uint64_t row = 0;
        for (int c = 0; c < width; ++c) {
            const uint64_t isFree = line[c] == -1;
            row |= isFree << c;
            colLines[c] |= isFree << r;
        }
        rowFree[static_cast<size_t>(r)] = row;
    }
    measureOpenBetween(rowFree, bits(0, t_col - 1), colsOpen);
    measureOpenBetween(colFree, bits(0, t_row - 1), rowsOpen);
}

inline PathList cOnet::buildPath(int length, eDIRECTION first, int a, int rs, int cs, int rd, int cd) {
    PathList path = lists_.take(static_cast<size_t>(length));
    mCell* cells = path->data();
    const bool alongRow = first == eDIRECTION::LEFT || first == eDIRECTION::RIGHT;
    const int s = (first == eDIRECTION::RIGHT || first == eDIRECTION::UP) ? 1 : -1;
    // The two corners: the end of the first run, then the end of the segment across.
    const int r1 = alongRow ? rs : rs + s * a;
    const int c1 = alongRow ? cs + s * a : cs;
    const int r2 = alongRow ? rd : r1;
    const int c2 = alongRow ? c1 : cd;
    cells[0] = mCell(rs, cs, eDIRECTION::NONE);
    mCell* end = walkTo(cells + 1, rs, cs, r1, c1);
    end = walkTo(end, r1, c1, r2, c2);
    walkTo(end, r2, c2, rd, cd);
    return path;
}

// The kept line of a pair of tiles that are not side by side, or null when they cannot be joined.
// A line with at most two turns is a straight run, an L, or a Z/U whose middle segment crosses between
// the two ends' rows (or columns) at a crossing: a column (row) inside both ends' free runs along their
// rows (columns), at which every cell strictly between the two rows (columns) is empty. The
// destination's own column (row) is the corner of an L.
PathList cOnet::searchApart(int rs, int cs, int rd, int cd, const Reach& from, const Reach& to) {
    const FreeCells& b = free_;
    const int rowGap = rd > rs ? rd - rs : rs - rd, colGap = cd > cs ? cd - cs : cs - cd;
    const int fewest = rowGap + colGap + 1;
    Candidate best;
    if (rs == rd) {  // on one row only the straight run starts left or right, and nothing is shorter
        if (cd < cs ? from.left >= colGap - 1 : from.right >= colGap - 1) best = {fewest, cd < cs ? eDIRECTION::LEFT : eDIRECTION::RIGHT, colGap};
    } else {
        const uint64_t crossings = b.colsOpenBetween(rs, rd) & bits(cs - from.left, cs + from.right) &
                                   bits(cd - to.left, cd + to.right);
        choose(crossings & bits(0, cs - 1), eDIRECTION::LEFT, cs, cd, rowGap, best);
        if (best.length > fewest) choose(crossings & bits(cs + 1, 63), eDIRECTION::RIGHT, cs, cd, rowGap, best);
    }
    if (best.length > fewest) {
        if (cs == cd) {
            if (rd > rs ? from.up >= rowGap - 1 : from.down >= rowGap - 1) best = {fewest, rd > rs ? eDIRECTION::UP : eDIRECTION::DOWN, rowGap};
        } else {
            const uint64_t crossings = b.rowsOpenBetween(cs, cd) & bits(rs - from.down, rs + from.up) &
                                       bits(rd - to.down, rd + to.up);
            choose(crossings & bits(rs + 1, 63), eDIRECTION::UP, rs, rd, colGap, best);
            if (best.length > fewest) choose(crossings & bits(0, rs - 1), eDIRECTION::DOWN, rs, rd, colGap, best);
        }
    }
    if (best.length == INT_MAX) return nullptr;
    return buildPath(best.length, best.first, best.a, rs, cs, rd, cd);
}

// The same cell (length 1) or two cells side by side (length 2): the direct line is the only shortest.
inline PathList cOnet::direct(int rs, int cs, int rd, int cd) {
    const int dr = rd - rs, dc = cd - cs;
    const int length = 1 + (dr != 0 || dc != 0);
    const eDIRECTION first = dc < 0 ? eDIRECTION::LEFT : dc > 0 ? eDIRECTION::RIGHT : dr > 0 ? eDIRECTION::UP : eDIRECTION::DOWN;
    return buildPath(length, first, length - 1, rs, cs, rd, cd);
}

// Runs fn(a, b, sideBySide) for every pair a < b of the list, in increasing a and then b, that could be
// joined: tiles side by side, or two tiles that both have an empty neighbour. A tile without one is only
// met by its neighbours, so a key whose tiles are mostly shut in costs little more than its length.
template <class Fn>
void cOnet::FreeCells::forEachJoinablePair(const std::vector<mCell>& cells, Fn fn) {
    const int n = static_cast<int>(cells.size());
    reach.resize(cells.size());
    open.clear();
    bool plain = false;  // a cell outside the board or listed twice: look at every pair
    for (int i = 0; i < n; ++i) {
        const mCell& m = cells[static_cast<size_t>(i)];
        if (m.r < 0 || m.c < 0 || m.r >= rows || m.c >= cols) {
            plain = true;
            reach[static_cast<size_t>(i)] = Reach();
            continue;
        }
        int& at = slot[static_cast<size_t>(m.r * cols + m.c)];
        if (at >= 0) plain = true;
        at = i;
        reach[static_cast<size_t>(i)] = reachOf(m.r, m.c);
        if (!reach[static_cast<size_t>(i)].closed()) open.push_back(i);
    }
    auto nextTo = [](const mCell& p, const mCell& q) {
        return (p.r > q.r ? p.r - q.r : q.r - p.r) + (p.c > q.c ? p.c - q.c : q.c - p.c) <= 1;
    };
    size_t nextOpen = 0;  // the first entry of open after a
    for (int a = 0; a < n && !plain; ++a) {
        const mCell& src = cells[static_cast<size_t>(a)];
        // Partners next to the tile, ascending.
        int near[4];
        int nearCount = 0;
        const int around[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
        for (const auto& d : around) {
            const int r = src.r + d[0], c = src.c + d[1];
            if (r < 0 || c < 0 || r >= rows || c >= cols) continue;
            const int j = slot[static_cast<size_t>(r * cols + c)];
            if (j <= a) continue;
            int k = nearCount++;
            for (; k > 0 && near[k - 1] > j; --k) near[k] = near[k - 1];
            near[k] = j;
        }
        while (nextOpen < open.size() && open[nextOpen] <= a) ++nextOpen;
        // Merge the neighbours with the open tiles after a (when a is open itself).
        size_t o = reach[static_cast<size_t>(a)].closed() ? open.size() : nextOpen;
        for (int k = 0; k < nearCount || o < open.size();) {
            const int j = k < nearCount && (o >= open.size() || near[k] <= open[o]) ? near[k] : open[o];
            const bool side = k < nearCount && near[k] == j;
            if (side) ++k;
            if (o < open.size() && open[o] == j) ++o;
            fn(a, j, side);
        }
    }
    for (int a = 0; a < n && plain; ++a) {
        const mCell& src = cells[static_cast<size_t>(a)];
        if (src.r < 0 || src.c < 0 || src.r >= rows || src.c >= cols) continue;
        for (int j = a + 1; j < n; ++j) {
            const mCell& dst = cells[static_cast<size_t>(j)];
            if (dst.r < 0 || dst.c < 0 || dst.r >= rows || dst.c >= cols) continue;
            if (nextTo(src, dst))
                fn(a, j, true);
            else if (!reach[static_cast<size_t>(a)].closed() && !reach[static_cast<size_t>(j)].closed())
                fn(a, j, false);
        }
    }
    for (const mCell& m : cells)
        if (m.r >= 0 && m.c >= 0 && m.r < rows && m.c < cols) slot[static_cast<size_t>(m.r * cols + m.c)] = -1;
}

bool cOnet::duyet_ma_tran(BoardState& board, const Callback& cb) {
    bool has = false;
    if (board.t_row > kMaxSide || board.t_col > kMaxSide) {
        if (cb) cb(false);
        return false;
    }
    free_.measure(board.items, board.t_row, board.t_col);
    lists_.beginAnalysis();
    auto slot = [&board](int r, int c) { return board.items.inside(r, c) ? &board.paths(r, c) : nullptr; };
    auto store = [&](const mCell& src, const mCell& dst, PathList&& path) {
        has = true;
        if (std::vector<mPath>* p = slot(src.r, src.c)) storePath(*p, dst.r, dst.c, path);
        if (std::vector<mPath>* p = slot(dst.r, dst.c)) storePath(*p, src.r, src.c, std::move(path));
    };
    for (const auto& entry : board.dicCell) {
        const std::vector<mCell>& cells = entry.second;
        free_.forEachJoinablePair(cells, [&](int a, int b, bool sideBySide) {
            const mCell& src = cells[static_cast<size_t>(a)];
            const mCell& dst = cells[static_cast<size_t>(b)];
            if (sideBySide)
                store(src, dst, direct(src.r, src.c, dst.r, dst.c));
            else if (PathList path = searchApart(src.r, src.c, dst.r, dst.c, free_.reach[static_cast<size_t>(a)],
                                                 free_.reach[static_cast<size_t>(b)]))
                store(src, dst, std::move(path));
        });
    }
    if (cb) cb(has);
    return has;
}

}  // namespace posy

/*
 * Looks for an order that empties a table by depth-first search, and measures how forgiving a
 * table is by random play. A position in the search is held three ways, as the board, a bit set of
 * occupied cells and a count of tiles left, and take and putBack change all three together. Both
 * the search and the random plays analyse the board before asking joinablePairs for moves, since
 * that function reads the results of the last analysis.
 */
#include "tools/tables/TableSolver.h"

#include <cstdint>
#include <set>
#include <tuple>

#include "board/BoardState.h"
#include "platform/Random.h"

namespace posy {

namespace {

// The tiles left, one bit per grid cell (10 x 17 = 170 cells).
struct Occupancy {
    static constexpr int kMaxCells = 192;
    uint64_t w[3] = {0, 0, 0};
    // XOR makes one call serve for both taking a tile and restoring it; cell 100 is bit 36 of
    // w[1].
    void flip(int i) { w[i / 64] ^= uint64_t{1} << (i % 64); }
    bool operator<(const Occupancy& o) const {
        return std::tie(w[0], w[1], w[2]) < std::tie(o.w[0], o.w[1], o.w[2]);
    }
};

class Solver {
public:
    Solver(const std::vector<mItemMatch>& pairs, long limit, int rows, int cols)
        : pairs_(pairs), limit_(limit), rows_(rows), cols_(cols) {
        loadTable(board_, pairs_, rows_, cols_);
        for (const mItemMatch& m : pairs_) flip(m);
        left_ = static_cast<int>(pairs_.size()) * 2;
    }

    SolveResult run() {
        result_.cleared = search(0);
        if (!result_.cleared) result_.order.clear();
        return result_;
    }

private:
    bool search(int depth) {
        if (left_ == 0) return true;
        // Tested before the limit, so meeting a known dead set again costs no analysis and cannot
        // make the search give up.
        if (dead_.count(occ_) != 0) return false;
        if (result_.analyses >= limit_) {
            result_.gaveUp = true;
            return false;
        }
        ++result_.analyses;
        board_.analyse();
        std::vector<mItemMatch> moves = joinablePairs(board_);
        if (depth == 0) result_.startJoinable = static_cast<int>(moves.size());
        if (moves.empty()) {
            ++result_.deadEnds;
            dead_.insert(occ_);
            return false;
        }
        // Counted before the list may shrink to one forced pair, so joinableAlong reports the real
        // choice on the board.
        const int joinable = static_cast<int>(moves.size());
        for (size_t i = 0; i < moves.size(); ++i) {
            const std::vector<mCell>* cells = board_.dicCell.find(moves[i].m_n);
            if (cells != nullptr && cells->size() == 2) {
                // Copied first, because assign must not be handed a reference to an element of the
                // vector it overwrites.
                const mItemMatch safe = moves[i];
                moves.assign(1, safe);
                break;
            }
        }
        for (const mItemMatch& m : moves) {
            take(m);
            result_.order.push_back(m);
            if (search(depth + 1)) {
                // Added while the successful calls return, so steps that were undone never count.
                result_.joinableAlong += joinable;
                return true;
            }
            // Must come before putBack, which treats the pairs still in order as taken.
            result_.order.pop_back();
            putBack(m);
            // A search cut short proves nothing, so this set must not reach dead_.
            if (result_.gaveUp) return false;
        }
        dead_.insert(occ_);
        return false;
    }

    void flip(const mItemMatch& m) {
        occ_.flip(m.m_r1 * cols_ + m.m_c1);
        occ_.flip(m.m_r2 * cols_ + m.m_c2);
    }

    void take(const mItemMatch& m) {
        board_.removePair(m.m_r1, m.m_c1, m.m_r2, m.m_c2);
        flip(m);
        left_ -= 2;
    }

    // Loads the tiles left again in table order, which gives the index the same order as taking pairs
    // off one by one did.
    void putBack(const mItemMatch& m) {
        flip(m);
        left_ += 2;
        Grid<char> taken(rows_, cols_, 0);
        for (const mItemMatch& t : result_.order) {
            taken(t.m_r1, t.m_c1) = 1;
            taken(t.m_r2, t.m_c2) = 1;
        }
        board_.reset(rows_, cols_);
        for (const mItemMatch& p : pairs_) {
            if (!taken(p.m_r1, p.m_c1)) board_.place(p.m_r1, p.m_c1, p.m_n);
            if (!taken(p.m_r2, p.m_c2)) board_.place(p.m_r2, p.m_c2, p.m_n);
        }
    }

    // A reference, so the caller's vector must outlive the solver.
    const std::vector<mItemMatch>& pairs_;
    const long limit_;
    const int rows_, cols_;
    BoardState board_;
    Occupancy occ_;
    int left_ = 0;
    std::set<Occupancy> dead_;
    SolveResult result_;
};

}  // namespace

std::vector<mItemMatch> joinablePairs(const BoardState& board) {
    std::vector<mItemMatch> out;
    for (int r = 1; r < board.t_row - 1; ++r) {
        for (int c = 1; c < board.t_col - 1; ++c) {
            for (const mPath& p : board.paths(r, c)) {
                if (!p.m_lst_cell || p.m_lst_cell->empty()) continue;
                const int rd = p.m_dest.r, cd = p.m_dest.c;
                if (rd < r || (rd == r && cd < c)) continue;  // listed from its first cell
                out.push_back(mItemMatch{r, c, rd, cd, board.items(r, c)});
            }
        }
    }
    return out;
}

int picturesUsed(const std::vector<mItemMatch>& pairs) {
    std::set<int> seen;
    for (const mItemMatch& m : pairs) seen.insert(m.m_n);
    return static_cast<int>(seen.size());
}

void loadTable(BoardState& board, const std::vector<mItemMatch>& pairs, int rows, int cols) {
    board.reset(rows, cols);
    for (const mItemMatch& m : pairs) {
        board.place(m.m_r1, m.m_c1, m.m_n);
        board.place(m.m_r2, m.m_c2, m.m_n);
    }
}

// One generator runs through all the tries, so they can differ from each other while the same seed
// repeats the same count.
int randomPlayClears(const std::vector<mItemMatch>& pairs, int tries, uint64_t seed) {
    Pcg32 rng(seed);
    BoardState board;
    int clears = 0;
    for (int t = 0; t < tries; ++t) {
        loadTable(board, pairs);
        for (size_t left = pairs.size(); left > 0; --left) {
            board.analyse();
            const std::vector<mItemMatch> moves = joinablePairs(board);
            if (moves.empty()) break;
            const mItemMatch& m = moves[rng.bounded(static_cast<uint32_t>(moves.size()))];
            board.removePair(m.m_r1, m.m_c1, m.m_r2, m.m_c2);
        }
        clears += board.pictureCount() == 0;
    }
    return clears;
}

SolveResult solveTable(const std::vector<mItemMatch>& pairs, long analysisLimit, int rows, int cols) {
    // A larger board would index past the three words of Occupancy. It is reported as given up
    // with no analyses, so 12 x 17 = 204 cells gets no verdict.
    if (rows * cols > Occupancy::kMaxCells) {
        SolveResult none;
        none.gaveUp = true;
        return none;
    }
    return Solver(pairs, analysisLimit, rows, cols).run();
}

}  // namespace posy

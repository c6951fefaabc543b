#include "tools/tables/TableGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/BoardState.h"
#include "breakice/tables/TableText.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace posy {

namespace {

constexpr int kPairs = 60;
constexpr int kMaxPairsPerPicture = 11;
constexpr int kCandidates = 3;
constexpr int kAttempts = 40;
constexpr int kTrialPlays = 8;
// Pairs texts must be 682 to 707 characters long, which allows at most 25 pairs with a one-digit picture.
constexpr int kMaxOneDigitPairs = 25;

// What the first table must begin with.
const mItemMatch kFirstTablePairs[] = {{4, 7, 3, 9, 42}, {6, 1, 4, 15, 64}, {8, 7, 4, 6, 42}};
const mItemMove kFirstTableMoves[] = {{7, 7}, {7, 6}, {8, 4}};
// The cell that the second table's freezing order names twice.
constexpr mItemMove kTwiceFrozen{4, 15};

int draw(Pcg32& rng, int n) { return static_cast<int>(rng.bounded(static_cast<uint32_t>(n))); }

template <class T>
void shuffle(Pcg32& rng, std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(draw(rng, static_cast<int>(i)))]);
}

// Picks an index with probability weight / sum of weights.
int pickWeighted(Pcg32& rng, const std::vector<long>& weights) {
    long total = 0;
    for (long w : weights) total += w;
    long x = static_cast<long>(rng.bounded(static_cast<uint32_t>(total)));
    for (size_t i = 0; i < weights.size(); ++i) {
        if (x < weights[i]) return static_cast<int>(i);
        x -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

bool samePair(const mItemMatch& a, const mItemMatch& b) {
    return (a.m_r1 == b.m_r1 && a.m_c1 == b.m_c1 && a.m_r2 == b.m_r2 && a.m_c2 == b.m_c2) ||
           (a.m_r1 == b.m_r2 && a.m_c1 == b.m_c2 && a.m_r2 == b.m_r1 && a.m_c2 == b.m_c1);
}

// One pair in clearing order, before it has a picture, with the line that joins it at its turn.
struct Step {
    mItemMatch pair;
    std::vector<mCell> line;
    int fixed = -1;  // index into kFirstTablePairs, or -1
};

// Takes the tiles of a full board off pair by pair, each pair joinable at its turn. Every tile shows the
// same picture, so the analysis looks at every pair of tiles. The fixed pairs are taken as such once
// they can be joined, and their cells are paired with nothing else.
// fullBoard receives the pairs of cells that can be joined while every tile stands: whatever the
// pictures, these are the pairs of equal pictures joinable at the start.
bool clearingOrder(Pcg32& rng, const TablePlan& plan, std::vector<Step>& steps, std::vector<mItemMatch>& fullBoard) {
    std::vector<mItemMatch> fixed;
    if (plan.index == 0) fixed.assign(std::begin(kFirstTablePairs), std::end(kFirstTablePairs));
    Grid<int> fixedAt(kTableRows, kTableCols, -1);
    for (size_t i = 0; i < fixed.size(); ++i) {
        fixedAt(fixed[i].m_r1, fixed[i].m_c1) = static_cast<int>(i);
        fixedAt(fixed[i].m_r2, fixed[i].m_c2) = static_cast<int>(i);
    }
    BoardState board(kTableRows, kTableCols);
    for (int r = 1; r < kTableRows - 1; ++r)
        for (int c = 1; c < kTableCols - 1; ++c) board.place(r, c, 0);
    // The step at which each pair of cells could first be joined.
    constexpr int kCells = kTableRows * kTableCols;
    std::vector<int> openSince(static_cast<size_t>(kCells * kCells), -1);
    steps.clear();
    while (static_cast<int>(steps.size()) < kPairs) {
        const int step = static_cast<int>(steps.size());
        board.analyse();
        const std::vector<mItemMatch> joinable = joinablePairs(board);
        if (step == 0) fullBoard = joinable;
        std::vector<mItemMatch> open;
        std::vector<long> weights, ages;
        int fixedOpen = -1;
        for (const mItemMatch& m : joinable) {
            const int f1 = fixedAt(m.m_r1, m.m_c1), f2 = fixedAt(m.m_r2, m.m_c2);
            int& since = openSince[static_cast<size_t>((m.m_r1 * kTableCols + m.m_c1) * kCells + m.m_r2 * kTableCols + m.m_c2)];
            if (since < 0) since = step;
            if (f1 >= 0 && f1 == f2 && fixedOpen < 0) fixedOpen = static_cast<int>(open.size());
            if ((f1 >= 0 || f2 >= 0) && !(f1 >= 0 && f1 == f2)) continue;
            // Harder tables prefer pairs far apart, whose lines run across the board, and pairs that
            // the last pairs taken have just opened: a chain of joins, each one waiting for the one
            // before, rather than many joins open from the start.
            const long len = static_cast<long>(board.check_path_exists(m.m_r1, m.m_c1, m.m_r2, m.m_c2)->size());
            const long age = step - since;
            open.push_back(m);
            ages.push_back(age);
            weights.push_back((1000 + plan.hardness * (len - 2)) * 1000 / (1000 + age * plan.hardness / 4));
        }
        if (open.empty()) return false;
        // Often, and the more the harder the table, only the pairs opened last are considered.
        if (fixedOpen < 0 && draw(rng, 1000) < plan.hardness * 9 / 10) {
            const long newest = *std::min_element(ages.begin(), ages.end());
            for (size_t i = 0; i < open.size(); ++i)
                if (ages[i] != newest) weights[i] = 0;
        }
        const int pick = fixedOpen >= 0 ? fixedOpen : pickWeighted(rng, weights);
        const mItemMatch m = open[static_cast<size_t>(pick)];
        Step s;
        s.pair = m;
        s.line = *board.check_path_exists(m.m_r1, m.m_c1, m.m_r2, m.m_c2);
        s.fixed = fixedAt(m.m_r1, m.m_c1);
        steps.push_back(s);
        board.removePair(m.m_r1, m.m_c1, m.m_r2, m.m_c2);
    }
    return true;
}

// How many pairs each picture of the table covers: plan.pictures pictures from the pool, 1 to 11 pairs
// each, 60 in all, at most 25 of them with a one-digit picture.
std::vector<std::pair<int, int>> pictureCounts(Pcg32& rng, const TablePlan& plan) {
    std::vector<int> pool = plan.pool;
    shuffle(rng, pool);
    std::vector<int> chosen(pool.begin(), pool.begin() + std::min<std::ptrdiff_t>(plan.pictures, static_cast<std::ptrdiff_t>(pool.size())));
    if (plan.index == 0) {
        for (int must : {42, 64}) {
            if (std::find(chosen.begin(), chosen.end(), must) == chosen.end()) {
                for (int& n : chosen) {
                    if (n != 42 && n != 64) {
                        n = must;
                        break;
                    }
                }
            }
        }
    }
    std::sort(chosen.begin(), chosen.end());
    std::vector<int> count(chosen.size(), 1);
    if (plan.index == 0) count[static_cast<size_t>(std::find(chosen.begin(), chosen.end(), 42) - chosen.begin())] = 2;
    int total = 0;
    for (int k : count) total += k;
    // A picture that has more pairs draws the next pair more often, so the first tables get a few
    // pictures that cover many pairs.
    while (total < kPairs) {
        std::vector<long> weights;
        for (int k : count) weights.push_back(k < kMaxPairsPerPicture ? 2 + k : 0);
        ++count[static_cast<size_t>(pickWeighted(rng, weights))];
        ++total;
    }
    auto oneDigit = [&] {
        int n = 0;
        for (size_t i = 0; i < chosen.size(); ++i) n += chosen[i] < 10 ? count[i] : 0;
        return n;
    };
    while (oneDigit() > kMaxOneDigitPairs) {
        size_t from = 0, to = 0;
        int fromCount = 0, toCount = kMaxPairsPerPicture + 1;
        for (size_t i = 0; i < chosen.size(); ++i) {
            if (chosen[i] < 10 && count[i] > fromCount) from = i, fromCount = count[i];
            if (chosen[i] >= 10 && count[i] < toCount) to = i, toCount = count[i];
        }
        if (fromCount <= 1 || toCount >= kMaxPairsPerPicture) break;
        --count[from];
        ++count[to];
    }
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < chosen.size(); ++i) out.emplace_back(chosen[i], count[i]);
    return out;
}

// Pairs of equal pictures joinable on the full board: the pairs of fullBoard whose cells show the same
// picture.
int joinableOnFullBoard(const std::vector<mItemMatch>& pairs, const std::vector<mItemMatch>& fullBoard) {
    Grid<int> picture(kTableRows, kTableCols, -1);
    for (const mItemMatch& m : pairs) picture(m.m_r1, m.m_c1) = picture(m.m_r2, m.m_c2) = m.m_n;
    int n = 0;
    for (const mItemMatch& g : fullBoard) n += picture(g.m_r1, g.m_c1) == picture(g.m_r2, g.m_c2);
    return n;
}

// Deals the pictures to the pairs, then exchanges the pictures of two pairs while that brings the
// number of pairs joinable on the full board nearer to the plan. On the first table, whose first ice
// is fixed, an exchange that lets a first join break that ice counts as far off the plan.
std::vector<mItemMatch> dealPictures(Pcg32& rng, const TablePlan& plan, const std::vector<Step>& steps,
                                     const std::vector<mItemMatch>& fullBoard) {
    std::vector<int> deck;
    for (const auto& [n, k] : pictureCounts(rng, plan)) deck.insert(deck.end(), static_cast<size_t>(k), n);
    for (const Step& s : steps) {
        if (s.fixed >= 0) deck.erase(std::find(deck.begin(), deck.end(), kFirstTablePairs[s.fixed].m_n));
    }
    shuffle(rng, deck);
    std::vector<mItemMatch> pairs;
    std::vector<int> free;  // pairs whose picture may change
    for (const Step& s : steps) {
        mItemMatch m = s.pair;
        if (s.fixed >= 0) {
            m.m_n = kFirstTablePairs[s.fixed].m_n;
        } else {
            m.m_n = deck.back();
            deck.pop_back();
            free.push_back(static_cast<int>(pairs.size()));
        }
        pairs.push_back(m);
    }
    const auto offPlan = [&] {
        int off = std::abs(joinableOnFullBoard(pairs, fullBoard) - plan.joinableTarget);
        if (plan.index == 0 && brokenByAFirstJoin(pairs)(kFirstTableMoves[0].m_r, kFirstTableMoves[0].m_c)) off += 1000;
        return off;
    };
    int off = offPlan();
    for (int tries = 0; tries < 2000 && off > 0; ++tries) {
        mItemMatch& a = pairs[static_cast<size_t>(free[static_cast<size_t>(draw(rng, static_cast<int>(free.size())))])];
        mItemMatch& b = pairs[static_cast<size_t>(free[static_cast<size_t>(draw(rng, static_cast<int>(free.size())))])];
        if (a.m_n == b.m_n) continue;
        std::swap(a.m_n, b.m_n);
        const int now = offPlan();
        if (now <= off) {
            off = now;
        } else {
            std::swap(a.m_n, b.m_n);
        }
    }
    return pairs;
}

// The step at which a join first passes by each cell (or takes its tile): the tiles a player reaches
// early have small numbers, the ones deep inside large ones.
Grid<int> reachedAt(const std::vector<Step>& steps) {
    Grid<int> at(kTableRows, kTableCols, kPairs);
    for (size_t s = 0; s < steps.size(); ++s) {
        const int step = static_cast<int>(s);
        for (const mCell& cell : steps[s].line) {
            const int around[5][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
            for (const auto& d : around) {
                const int r = cell.r + d[0], c = cell.c + d[1];
                if (at.inside(r, c) && at(r, c) > step) at(r, c) = step;
            }
        }
    }
    return at;
}

std::vector<mItemMove> drawFreezingOrder(Pcg32& rng, const TablePlan& plan, const std::vector<Step>& steps,
                                         const Grid<int>& firstJoinBreaks, int strength);

// A weighted random order of every inner cell: each next cell is drawn with a weight that grows with
// how early (kind tables) or how late (hard tables) the joins reach it. An order that sweeps the
// board by rows or by columns is drawn again. The first cell to freeze is never one whose ice the
// first join could break (firstJoinBreaks), so no level is won by one join.
std::vector<mItemMove> freezingOrder(Pcg32& rng, const TablePlan& plan, const std::vector<Step>& steps,
                                     const Grid<int>& firstJoinBreaks) {
    std::vector<mItemMove> order;
    for (int tries = 0; tries < 60; ++tries) {
        // Every ten orders drawn in vain, the weights lean less on the order of the joins.
        order = drawFreezingOrder(rng, plan, steps, firstJoinBreaks, std::max(0, std::abs(plan.iceBias) - tries / 10));
        if (std::abs(freezingCorrelation(order, true)) < 0.4 && std::abs(freezingCorrelation(order, false)) < 0.4)
            break;
    }
    if (plan.index == 1) {
        const size_t first = static_cast<size_t>(std::find(order.begin(), order.end(), kTwiceFrozen) - order.begin());
        const size_t again = first + 1 + static_cast<size_t>(draw(rng, static_cast<int>(order.size() - first)));
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(again), kTwiceFrozen);
    }
    return order;
}

std::vector<mItemMove> drawFreezingOrder(Pcg32& rng, const TablePlan& plan, const std::vector<Step>& steps,
                                         const Grid<int>& firstJoinBreaks, int strength) {
    const Grid<int> reached = reachedAt(steps);
    std::vector<mItemMove> cells;
    std::vector<long> weights;
    for (int r = 1; r < kTableRows - 1; ++r) {
        for (int c = 1; c < kTableCols - 1; ++c) {
            if (plan.index == 0 && std::find(std::begin(kFirstTableMoves), std::end(kFirstTableMoves),
                                             mItemMove{r, c}) != std::end(kFirstTableMoves))
                continue;
            const long e = reached(r, c) < kPairs - 1 ? reached(r, c) : kPairs - 1;
            const long s = plan.iceBias >= 0 ? kPairs - 1 - e : e;
            cells.push_back(mItemMove{r, c});
            weights.push_back(1 + (3 - strength) * 60 + strength * s * s / 20);
        }
    }
    std::vector<mItemMove> order;
    if (plan.index == 0) order.assign(std::begin(kFirstTableMoves), std::end(kFirstTableMoves));
    while (!cells.empty()) {
        std::vector<long> w = weights;
        if (order.empty()) {
            long left = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                if (firstJoinBreaks(cells[i].m_r, cells[i].m_c)) w[i] = 0;
                left += w[i];
            }
            if (left == 0) w = weights;  // every cell is beside a first join: a board no table has
        }
        const size_t i = static_cast<size_t>(pickWeighted(rng, w));
        order.push_back(cells[i]);
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
        weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return order;
}

// The pairs in the order the text lists them: shuffled, each pair's two cells in either order; the
// first table begins with its fixed pairs.
std::vector<mItemMatch> textOrder(Pcg32& rng, const TablePlan& plan, std::vector<mItemMatch> pairs) {
    std::vector<mItemMatch> head;
    if (plan.index == 0) {
        for (const mItemMatch& f : kFirstTablePairs) {
            head.push_back(f);
            pairs.erase(std::find_if(pairs.begin(), pairs.end(), [&](const mItemMatch& m) { return samePair(m, f); }));
        }
    }
    shuffle(rng, pairs);
    for (mItemMatch& m : pairs) {
        if (draw(rng, 2) == 1) {
            std::swap(m.m_r1, m.m_r2);
            std::swap(m.m_c1, m.m_c2);
        }
    }
    head.insert(head.end(), pairs.begin(), pairs.end());
    return head;
}

}  // namespace

Grid<int> brokenByAFirstJoin(const std::vector<mItemMatch>& pairs) {
    BoardState board;
    loadTable(board, pairs);
    board.analyse();
    Grid<int> broken(kTableRows, kTableCols, 0);
    const std::vector<mItemMatch> joinable = joinablePairs(board);
    // Either tile may be tapped first, and the line runs from the first one's stored path.
    for (const mItemMatch& m : joinable) {
        for (const PathList& line : {board.check_path_exists(m.m_r1, m.m_c1, m.m_r2, m.m_c2),
                                     board.check_path_exists(m.m_r2, m.m_c2, m.m_r1, m.m_c1)}) {
            for (const mCell& cell : *line) {
                const int around[5][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
                for (const auto& d : around) {
                    const int r = cell.r + d[0], c = cell.c + d[1];
                    if (broken.inside(r, c)) broken(r, c) = 1;
                }
            }
        }
    }
    return broken;
}

GeneratedTable generateTable(const TablePlan& plan, uint64_t seed) {
    Pcg32 rng(seed, static_cast<uint64_t>(plan.index) * 2 + 1);
    GeneratedTable best;
    long bestScore = -1;
    int made = 0;
    // A table whose first ice a first join breaks is kept only when every attempt makes one.
    constexpr long kFirstJoinPenalty = 1000000L;
    for (int attempt = 0; attempt < kAttempts && (made < kCandidates || bestScore < 0 || bestScore >= kFirstJoinPenalty);
         ++attempt) {
        std::vector<Step> steps;
        std::vector<mItemMatch> fullBoard;
        if (!clearingOrder(rng, plan, steps, fullBoard)) continue;  // a board that shut itself in: start again
        GeneratedTable t;
        t.index = plan.index;
        t.joinableTarget = plan.joinableTarget;
        const std::vector<mItemMatch> pairs = textOrder(rng, plan, dealPictures(rng, plan, steps, fullBoard));
        t.data.m_title = plan.name + "-" + std::to_string(plan.index);
        t.data.m_tbl = pairsText(pairs);
        const Grid<int> firstJoinBreaks = brokenByAFirstJoin(pairs);
        t.data.m_move = movesText(freezingOrder(rng, plan, steps, firstJoinBreaks));
        std::string error;
        if (!parseTable(t.data, t.table, error)) {
            Log::line(error);
            continue;
        }
        t.pictures = picturesUsed(t.table.m_cells);
        t.proof = solveTable(t.table.m_cells);
        if (!t.proof.cleared) continue;  // never shipped
        ++made;
        // Nearest to the planned number of joinable pairs; among the harder tables, the one in which a
        // careless order gets stuck most often.
        long score = 1000L * std::abs(t.proof.startJoinable - plan.joinableTarget);
        // The first table's first ice is fixed: keep a deal in which no first join breaks it.
        const mItemMove& first = t.table.m_moves.front();
        if (firstJoinBreaks(first.m_r, first.m_c)) score += kFirstJoinPenalty;
        if (plan.hardness >= 400) score += 300L * randomPlayClears(t.table.m_cells, kTrialPlays, seed + static_cast<uint64_t>(attempt));
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = std::move(t);
        }
    }
    return best;  // empty (no proof) only if every attempt failed
}

double freezingCorrelation(const std::vector<mItemMove>& order, bool byRow) {
    // Doubled ranks are whole numbers even for ties, so the sums are exact.
    const long n = static_cast<long>(order.size());
    if (n < 2) return 0;
    std::vector<long> below(kTableRows + kTableCols, 0), same(kTableRows + kTableCols, 0);
    for (const mItemMove& m : order) ++same[static_cast<size_t>(byRow ? m.m_r : m.m_c)];
    for (size_t v = 1; v < below.size(); ++v) below[v] = below[v - 1] + same[v - 1];
    long sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (long i = 0; i < n; ++i) {
        const size_t v = static_cast<size_t>(byRow ? order[static_cast<size_t>(i)].m_r : order[static_cast<size_t>(i)].m_c);
        const long x = 2 * i, y = 2 * below[v] + same[v] - 1;
        sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
    }
    const double cov = static_cast<double>(n * sxy - sx * sy);
    const double vx = static_cast<double>(n * sxx - sx * sx), vy = static_cast<double>(n * syy - sy * sy);
    return vy == 0 ? 0 : cov / std::sqrt(vx * vy);
}

std::vector<GeneratedTable> generateTables(uint64_t seed) {
    std::vector<GeneratedTable> out;
    for (const TablePlan& plan : tablePlans()) out.push_back(generateTable(plan, seed));
    return out;
}

namespace {

// A text as C++ string literals of at most about 100 characters, broken after a ";".
std::string literal(const std::string& text, const std::string& indent) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.size();
        if (end - start > 100) {
            end = text.rfind(';', start + 100);
            end = end == std::string::npos || end <= start ? start + 100 : end + 1;
        }
        if (!out.empty()) out += "\n" + indent;
        out += "\"" + text.substr(start, end - start) + "\"";
        start = end;
    }
    return out;
}

}  // namespace

std::string builtInTablesSource(const std::vector<GeneratedTable>& tables, uint64_t seed) {
    std::string s;
    s += "// The built-in break-ice tables. Written by posy-tables (tools/tables) from seed " + std::to_string(seed) +
         ";\n// do not edit: change the generator and run `posy-tables write src/breakice/tables/BuiltInTables.cpp`.\n";
    s += "#include \"breakice/tables/BuiltInTables.h\"\n\nnamespace posy {\n\n";
    s += "const BuiltInTable kBuiltInTables[kBuiltInTableCount] = {\n";
    for (const GeneratedTable& t : tables) {
        s += "    {\"" + t.data.m_title + "\",\n";
        s += "     " + literal(t.data.m_tbl, "     ") + ",\n";
        s += "     " + literal(t.data.m_move, "     ") + "},\n";
    }
    s += "};\n\n";
    s += "std::span<const BuiltInTable> builtInTables() { return kBuiltInTables; }\n\n";
    s += "std::vector<std::string> builtInTableFiles() { return {}; }\n\n";
    s += "}  // namespace posy\n";
    return s;
}

}  // namespace posy

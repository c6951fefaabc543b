#include "PathSnapshot.h"

#include <utility>

#include "board/vItem.h"

namespace posy {

namespace {

std::string cellsText(const std::vector<mCell>& cells) {
    std::string s;
    for (const mCell& m : cells) s += " " + std::to_string(m.r) + "," + std::to_string(m.c) + "," + std::to_string(static_cast<int>(m.dir));
    return s;
}

std::string entryText(const StoredEntry& e) {
    std::string s = std::to_string(e.tileR) + "," + std::to_string(e.tileC) + " -> " + std::to_string(e.dest.r) + "," +
                    std::to_string(e.dest.c) + ":" + cellsText(e.cells) + "  held by";
    for (const auto& h : e.holders) s += " " + std::to_string(h[0]) + "," + std::to_string(h[1]) + "#" + std::to_string(h[2]);
    return s;
}

}  // namespace

PathSnapshot takeSnapshot(const Grid<vItem*>& tiles, int calls, bool value) {
    PathSnapshot snap;
    snap.calls = calls;
    snap.value = value;
    for (int r = 0; r < tiles.rows(); ++r)
        for (int c = 0; c < tiles.cols(); ++c) {
            const vItem* v = tiles(r, c);
            if (!v) continue;
            for (size_t i = 0; i < v->m_lst_path.size(); ++i) {
                const mPath& p = v->m_lst_path[i];
                StoredEntry e;
                e.tileR = r;
                e.tileC = c;
                e.dest = p.m_dest;
                if (p.m_lst_cell) e.cells = *p.m_lst_cell;
                const vItem* d = tiles.inside(p.m_dest.r, p.m_dest.c) ? tiles(p.m_dest.r, p.m_dest.c) : nullptr;
                if (d)
                    for (size_t j = 0; j < d->m_lst_path.size(); ++j)
                        if (d->m_lst_path[j].m_lst_cell == p.m_lst_cell && !(d == v && j == i))
                            e.holders.push_back({p.m_dest.r, p.m_dest.c, static_cast<int>(j)});
                if (d != v)
                    for (size_t j = 0; j < v->m_lst_path.size(); ++j)
                        if (j != i && v->m_lst_path[j].m_lst_cell == p.m_lst_cell) e.holders.push_back({r, c, static_cast<int>(j)});
                snap.entries.push_back(std::move(e));
            }
        }
    return snap;
}

std::string describe(const PathSnapshot& s) {
    std::string out = "callback ran " + std::to_string(s.calls) + " time(s) with " + (s.value ? "true" : "false") + "\n";
    for (const StoredEntry& e : s.entries) out += "  " + entryText(e) + "\n";
    return out;
}

std::string firstDifference(const PathSnapshot& a, const PathSnapshot& b) {
    if (a.calls != b.calls || a.value != b.value) return "callback: " + describe(a).substr(0, 40) + " vs " + describe(b).substr(0, 40);
    for (size_t i = 0; i < a.entries.size() || i < b.entries.size(); ++i) {
        const std::string ea = i < a.entries.size() ? entryText(a.entries[i]) : "(none)";
        const std::string eb = i < b.entries.size() ? entryText(b.entries[i]) : "(none)";
        if (ea != eb) return "entry " + std::to_string(i) + ":\n    " + ea + "\n vs " + eb;
    }
    return "";
}

}  // namespace posy

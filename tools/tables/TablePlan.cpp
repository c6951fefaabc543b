#include "tools/tables/TablePlan.h"

namespace posy {

namespace {

struct Group {
    const char* name;  // a name, or the stem of numbered names
    int count;         // 0: one table with that name; otherwise stem_1 .. stem_count
};

const Group kGroups[] = {
    {"la_cay_trang", 0}, {"xanh_duong", 0}, {"do", 0}, {"vang", 0}, {"tim_den", 0}, {"cam", 0}, {"hong", 0},
    {"mau_lanh", 0}, {"mau_nong", 0}, {"la_vang_cam_1", 0}, {"duong_vang_trang_cuc_do", 0}, {"la_vang_cam_2", 0},
    {"do_duong_den_1", 0}, {"la_vang_tim_5", 0}, {"do_duong_den_3", 0}, {"la_vang_tim_1", 0},
    {"do_hong_cam_3", 0}, {"la_vang_tim_2", 0}, {"do_duong_den_5", 0}, {"la_vang_tim_3", 0}, {"do_hong_2", 0},
    {"la_vang_tim_4", 0}, {"do_duong_den_2", 0}, {"do_hong_1", 0}, {"duong_tim_trang_2", 0},
    {"do_hong_cam_1", 0}, {"duong_tim_trang_3", 0}, {"do_hong_cam_4", 0}, {"tim_vang_trang_2", 0},
    {"do_duong_den_4", 0}, {"duong_tim_trang_1", 0}, {"do_hong_cam_2", 0}, {"duong_vang_trang_1", 0},
    {"la_vang_cam_3", 0}, {"duong_vang_trang_2", 0}, {"la_vang_cam_4", 0}, {"duong_vang_trang_3", 0},
    {"duong_tim_trang_4", 0}, {"duong_vang_trang_ly_do", 0}, {"tim_vang_trang_1", 0},
    {"duong_vang_trang_tulip_do", 0}, {"do_hong_3", 0}, {"duong_vang_trang_hong_do", 0},
    {"tim_vang_trang_cam_chuong_do", 0}, {"f2_0_14", 14}, {"f2_15_29", 14}, {"f2_30_39_f1_0_4", 6},
    {"f1_5_19", 8}, {"f1_20_36", 8}, {"loa_ken", 0}, {"hoa_tron", 6}, {"hoa_co_canh_1", 0},
    {"hoa_co_canh_2", 0},
};

std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

bool startsWith(const std::string& s, const char* stem) { return s.rfind(stem, 0) == 0; }

// A small fixed wobble in -3 .. 3 per table, so that neighbouring tables are not all alike. Only
// integer arithmetic is used here and in the generator, so every machine makes the same tables.
int wobble(int index) { return (index * 37 + 11) % 7 - 3; }

int pictureCount(int index, int inGroup, int groupSize) {
    static const int kFirst[] = {7, 7, 8, 9, 9, 10, 11};
    if (index < 7) return kFirst[index];
    if (index < 44) return 12 + (12 * (index - 7) + 18) / 36 + wobble(index) / 2;  // 11 .. 25
    if (index < 94) return 13 + inGroup * 5 / groupSize;  // 13 .. 17, at most the whole range
    return 21 + (index - 94);                                                       // 21 .. 29
}

}  // namespace

std::vector<int> picturePoolOf(const std::string& name) {
    if (startsWith(name, "f2_0_14_")) return range(37, 51);
    if (startsWith(name, "f2_15_29_")) return range(52, 66);
    if (startsWith(name, "f2_30_39_f1_0_4_")) {
        std::vector<int> v = range(67, 76);
        for (int n = 0; n <= 4; ++n) v.push_back(n);
        return v;
    }
    if (startsWith(name, "f1_5_19_")) return range(5, 19);
    if (startsWith(name, "f1_20_36_")) return range(20, 36);
    return range(0, 76);
}

const std::vector<TablePlan>& tablePlans() {
    static const std::vector<TablePlan> plans = [] {
        std::vector<TablePlan> v;
        for (const Group& g : kGroups) {
            const int n = g.count == 0 ? 1 : g.count;
            for (int k = 0; k < n; ++k) {
                TablePlan p;
                p.index = static_cast<int>(v.size());
                p.name = g.count == 0 ? std::string(g.name) : std::string(g.name) + "_" + std::to_string(k + 1);
                p.pool = picturePoolOf(p.name);
                p.pictures = pictureCount(p.index, k, n);
                if (p.pictures > static_cast<int>(p.pool.size())) p.pictures = static_cast<int>(p.pool.size());
                // Hardness from 0 to 1000 along the list, with a wobble so that a hard table is
                // sometimes followed by an easier one.
                int h = p.index * 1000 / 102 + 25 * wobble(p.index + 3);
                h = h < 0 ? 0 : (h > 1000 ? 1000 : h);
                p.hardness = h;
                p.joinableTarget = 24 - 21 * h * (2000 - h) / 1000000;  // 24 down to 3, falling fast at first
                p.iceBias = 2 - h * 5 / 1000;                             // 2 (kind) down to -3 (hard)
                v.push_back(p);
            }
        }
        return v;
    }();
    return plans;
}

}  // namespace posy

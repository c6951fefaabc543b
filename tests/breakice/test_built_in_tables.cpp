// The built-in tables as a whole: their titles and order, the fixed beginnings of the first two, and
// every rule and figure the tables keep (cells, pictures, text lengths, freezing orders without a
// regular pattern).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "breakice/tables/BuiltInTables.h"
#include "breakice/tables/TableText.h"
#include "breakice/tables/cBreakIceQuestData.h"
#include "tools/tables/TableGenerator.h"

using namespace posy;

namespace {

std::vector<std::string> expectedTitles() {
    const std::vector<std::string> first = {
        "la_cay_trang", "xanh_duong", "do", "vang", "tim_den", "cam", "hong", "mau_lanh", "mau_nong",
        "la_vang_cam_1", "duong_vang_trang_cuc_do", "la_vang_cam_2", "do_duong_den_1", "la_vang_tim_5",
        "do_duong_den_3", "la_vang_tim_1", "do_hong_cam_3", "la_vang_tim_2", "do_duong_den_5", "la_vang_tim_3",
        "do_hong_2", "la_vang_tim_4", "do_duong_den_2", "do_hong_1", "duong_tim_trang_2", "do_hong_cam_1",
        "duong_tim_trang_3", "do_hong_cam_4", "tim_vang_trang_2", "do_duong_den_4", "duong_tim_trang_1",
        "do_hong_cam_2", "duong_vang_trang_1", "la_vang_cam_3", "duong_vang_trang_2", "la_vang_cam_4",
        "duong_vang_trang_3", "duong_tim_trang_4", "duong_vang_trang_ly_do", "tim_vang_trang_1",
        "duong_vang_trang_tulip_do", "do_hong_3", "duong_vang_trang_hong_do", "tim_vang_trang_cam_chuong_do"};
    std::vector<std::string> names = first;
    auto numbered = [&](const std::string& stem, int count) {
        for (int k = 1; k <= count; ++k) names.push_back(stem + "_" + std::to_string(k));
    };
    numbered("f2_0_14", 14);
    numbered("f2_15_29", 14);
    numbered("f2_30_39_f1_0_4", 6);
    numbered("f1_5_19", 8);
    numbered("f1_20_36", 8);
    names.push_back("loa_ken");
    numbered("hoa_tron", 6);
    names.push_back("hoa_co_canh_1");
    names.push_back("hoa_co_canh_2");
    std::vector<std::string> titles;
    for (size_t i = 0; i < names.size(); ++i) titles.push_back(names[i] + "-" + std::to_string(i));
    return titles;
}

// The pictures a table may use, by its position.
std::set<int> pictureRange(size_t index) {
    auto range = [](int a, int b) {
        std::set<int> s;
        for (int n = a; n <= b; ++n) s.insert(n);
        return s;
    };
    if (index >= 44 && index < 58) return range(37, 51);
    if (index >= 58 && index < 72) return range(52, 66);
    if (index >= 72 && index < 78) {
        std::set<int> s = range(67, 76);
        for (int n = 0; n <= 4; ++n) s.insert(n);
        return s;
    }
    if (index >= 78 && index < 86) return range(5, 19);
    if (index >= 86 && index < 94) return range(20, 36);
    return range(0, 76);
}

struct BuiltInTables : ::testing::Test {
    cBreakIceQuestData data;
    std::vector<mTable> tables;

    void SetUp() override {
        for (const mTableData& d : data._lstTblData) {
            mTable t;
            std::string error;
            ASSERT_TRUE(parseTable(d, t, error)) << error;
            tables.push_back(t);
        }
    }
};

TEST_F(BuiltInTables, TitlesAndTheFixedBeginnings) {
    std::vector<std::string> titles;
    for (const mTableData& d : data._lstTblData) titles.push_back(d.m_title);
    EXPECT_EQ(titles, expectedTitles());
    ASSERT_EQ(titles.size(), 103u);
    EXPECT_EQ(titles[44], "f2_0_14_1-44");
    EXPECT_EQ(titles[102], "hoa_co_canh_2-102");

    EXPECT_EQ(data._lstTblData[0].m_tbl.rfind("4-7-3-9-42;6-1-4-15-64;8-7-4-6-42;", 0), 0u);
    EXPECT_EQ(data._lstTblData[0].m_move.rfind("7-7;7-6;8-4;", 0), 0u);

    const std::vector<std::string> second = splitText(data._lstTblData[1].m_move, ';');
    EXPECT_EQ(second.size(), 121u);
    EXPECT_EQ(std::count(second.begin(), second.end(), "4-15"), 2);
    EXPECT_EQ(tables[1].m_moves.size(), 120u);
}

TEST_F(BuiltInTables, EveryTableKeepsTheRulesOfTheData) {
    for (size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(data._lstTblData[i].m_title);
        const mTableData& d = data._lstTblData[i];
        const mTable& t = tables[i];

        // Written as the game's texts are: no empty entry, no separator after the last one.
        for (const std::string& e : splitText(d.m_tbl, ';')) EXPECT_FALSE(e.empty());
        const std::vector<std::string> moveEntries = splitText(d.m_move, ';');
        for (const std::string& e : moveEntries) EXPECT_FALSE(e.empty());
        EXPECT_EQ(moveEntries.size(), i == 1 ? 121u : 120u);
        EXPECT_GE(d.m_tbl.size(), 682u);
        EXPECT_LE(d.m_tbl.size(), 707u);
        EXPECT_GE(d.m_move.size(), 527u);
        EXPECT_LE(d.m_move.size(), 532u);

        // 60 pairs and 120 frozen cells, each inner cell once in each.
        ASSERT_EQ(t.m_cells.size(), 60u);
        std::set<std::pair<int, int>> paired, frozen;
        for (const mItemMatch& m : t.m_cells) {
            paired.insert({m.m_r1, m.m_c1});
            paired.insert({m.m_r2, m.m_c2});
        }
        for (const mItemMove& m : t.m_moves) frozen.insert({m.m_r, m.m_c});
        EXPECT_EQ(paired.size(), 120u);
        EXPECT_EQ(frozen.size(), 120u);
        EXPECT_EQ(t.m_moves.size(), 120u);
        EXPECT_EQ(paired, frozen);

        // Pictures: 7 to 29 per table (7 to 11 in the first seven), 1 to 11 pairs each, from the range
        // the table's name gives (13 to 17 of it for the tables named after a range).
        std::map<int, int> pairsOf;
        for (const mItemMatch& m : t.m_cells) ++pairsOf[m.m_n];
        const int pictures = static_cast<int>(pairsOf.size());
        EXPECT_GE(pictures, 7);
        EXPECT_LE(pictures, i < 7 ? 11 : 29);
        const std::set<int> range = pictureRange(i);
        for (const auto& [n, count] : pairsOf) {
            EXPECT_TRUE(range.count(n) == 1) << "picture " << n;
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 11) << "picture " << n;
        }
        if (i >= 44 && i < 94) {
            EXPECT_GE(pictures, 13);
            EXPECT_LE(pictures, 17);
        }
    }
}

TEST_F(BuiltInTables, FreezingOrdersFollowNoRegularPattern) {
    std::set<std::string> seen;
    std::set<std::pair<int, int>> firstCells;
    for (size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(data._lstTblData[i].m_title);
        const std::vector<mItemMove>& order = tables[i].m_moves;
        EXPECT_TRUE(seen.insert(movesText(order)).second) << "the same order as an earlier table";
        firstCells.insert({order[0].m_r, order[0].m_c});
        // A scan of the board goes from one cell to its neighbour nearly every time and repeats the same
        // step along a row or a column; a random order rarely does either.
        int neighbours = 0, run = 1, longestRun = 1;
        for (size_t k = 1; k < order.size(); ++k) {
            const int dr = order[k].m_r - order[k - 1].m_r, dc = order[k].m_c - order[k - 1].m_c;
            neighbours += std::abs(dr) + std::abs(dc) == 1;
            if (k >= 2 && dr == order[k - 1].m_r - order[k - 2].m_r && dc == order[k - 1].m_c - order[k - 2].m_c) {
                longestRun = std::max(longestRun, ++run);
            } else {
                run = 1;
            }
        }
        EXPECT_LE(neighbours, 24) << "of 119 steps go to a neighbour";
        EXPECT_LE(longestRun, 3) << "steps alike in a row";
        // Neither rows nor columns freeze in turn.
        EXPECT_LT(std::abs(freezingCorrelation(order, true)), 0.5);
        EXPECT_LT(std::abs(freezingCorrelation(order, false)), 0.5);
    }
    EXPECT_GE(firstCells.size(), 60u) << "different first cells over the 103 tables";
}

}  // namespace

// The page's file of the tables reads back to the very texts compiled in; a text that is not one is
// refused with the line that is wrong.
TEST(TablesFile, ReadsBackTheCompiledInTables) {
    std::vector<std::array<std::string, 3>> read;
    std::string error;
    ASSERT_TRUE(readTablesFile(tablesFileText(builtInTables()), read, error)) << error;
    ASSERT_EQ(read.size(), builtInTables().size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i][0], builtInTables()[i].title);
        EXPECT_EQ(read[i][1], builtInTables()[i].pairs);
        EXPECT_EQ(read[i][2], builtInTables()[i].moves);
    }
}

TEST(TablesFile, RefusesATextThatIsNotOne) {
    const std::string whole = tablesFileText(builtInTables());
    const size_t firstEnd = whole.find('\n') + 1;
    const std::string noTitle = "\t" + whole.substr(whole.find('\t') + 1);
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"the last line cut short", whole.substr(0, whole.size() - 1), "line 103 does not end"},
        {"a table left out", whole.substr(firstEnd), "102 tables, not 103"},
        {"a field too many", "a\tb\tc\td\n" + whole, "line 1 is not a title, pairs and moves apart by tabs"},
        {"no title", noTitle, "line 1 is not a title, pairs and moves apart by tabs"},
        {"empty", "", "0 tables, not 103"},
    };
    for (const auto& c : cases) {
        std::vector<std::array<std::string, 3>> read;
        std::string error;
        EXPECT_FALSE(readTablesFile(c.text, read, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

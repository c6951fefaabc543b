// The table text parser: the built-in tables' edge cases, the developer tools' trailing ";", and one
// clear refusal for every kind of malformed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breakice/tables/TableText.h"
#include "breakice/tables/cBreakIceQuestData.h"
#include "platform/Log.h"

using namespace posy;

namespace {

// The name comes first because the refusals below open with it, as in "table t-7: the pairs text
// is empty"; the pairs text and the freezing order follow.
mTableData table(const std::string& pairs, const std::string& moves) { return mTableData{"t-7", pairs, moves}; }

}  // namespace

// Both vectors start empty; the call fills data with the texts and tables with their parsed form
// under the same index. The sizes are asserted because the lines below index into the vectors.
TEST(TableText, TableZeroKeepsTheOrderOfItsEntries) {
    std::vector<mTableData> data;
    std::vector<mTable> tables;
    convertDataToTable(data, tables);
    ASSERT_EQ(tables.size(), 103u);
    ASSERT_EQ(data.size(), 103u);
    const mTable& t0 = tables[0];
    ASSERT_GE(t0.m_cells.size(), 3u);
    // The fields are row, column, row, column, picture: cell 4,7 pairs with cell 3,9 and the pair
    // carries picture 42.
    EXPECT_EQ(t0.m_cells[0], (mItemMatch{4, 7, 3, 9, 42}));
    EXPECT_EQ(t0.m_cells[1], (mItemMatch{6, 1, 4, 15, 64}));
    EXPECT_EQ(t0.m_cells[2], (mItemMatch{8, 7, 4, 6, 42}));
    ASSERT_GE(t0.m_moves.size(), 3u);
    EXPECT_EQ(t0.m_moves[0], (mItemMove{7, 7}));
    EXPECT_EQ(t0.m_moves[1], (mItemMove{7, 6}));
    EXPECT_EQ(t0.m_moves[2], (mItemMove{8, 4}));
}

TEST(TableText, ACellFrozenTwiceKeepsItsFirstPlace) {
    std::vector<mTableData> data;
    std::vector<mTable> tables;
    convertDataToTable(data, tables);
    // Table 1 names 4,15 twice in its freezing order; without its second entry the text is the order.
    std::string text = data[1].m_move;
    // The added ";" at both ends lets an entry match at the start or end of the text and keeps
    // "4-15" from matching inside a longer entry. The one character put in front also makes the
    // found position equal the entry's own index in text.
    const auto first = (";" + text + ";").find(";4-15;");
    ASSERT_NE(first, std::string::npos);
    const auto second = (";" + text + ";").find(";4-15;", first + 1);
    ASSERT_NE(second, std::string::npos);
    // The entry is 4 characters long and one separator goes with it, hence 5. A last entry,
    // starting at size - 4, has no ";" after it, so the one before it is removed instead.
    text.erase(second == text.size() - 4 ? second - 1 : second, 5);
    EXPECT_EQ(movesText(tables[1].m_moves), text);
    // 8 rows of 15 columns make 120 cells, so with repeats dropped the order names the whole
    // board.
    EXPECT_EQ(tables[1].m_moves.size(), 120u);

    mTable t;
    std::string error;
    // The later 3-4, 1-1 and 3-4 are dropped and the rest keeps its order. Cells 3,4 and 2,2 stand
    // in no pair here, which the parser accepts; the one valid pair is there because an empty
    // pairs text is refused.
    ASSERT_TRUE(parseTable(table("1-1-1-2-0", "3-4;1-1;3-4;2-2;1-1;3-4"), t, error)) << error;
    EXPECT_EQ(t.m_moves, (std::vector<mItemMove>{{3, 4}, {1, 1}, {2, 2}}));
}

TEST(TableText, EveryParseStartsFromTheConstantText) {
    std::vector<mTableData> data;
    std::vector<mTable> tables;
    convertDataToTable(data, tables);
    const std::vector<mTable> fresh = tables;
    // A level changes its freezing order and even the text it was read from; the next scene does not see it.
    tables[5].m_moves.erase(tables[5].m_moves.begin(), tables[5].m_moves.begin() + 40);
    tables[5].m_moves.push_back(mItemMove{1, 1});
    data[5].m_move = "1-1";
    // The vectors are passed in already filled. Appending would give 206 tables, and reading the
    // edited text would leave table 5 with a single move, so either would break the comparison.
    convertDataToTable(data, tables);
    EXPECT_EQ(tables, fresh);
    EXPECT_EQ(tables[5].m_moves.size(), 120u);
}

TEST(TableText, FurtherFieldsAreIgnoredAndAFinalSeparatorIsAccepted) {
    mTable t;
    std::string error;
    // A freezing entry in the pairs form contributes its first cell; the tools end every entry with ";".
    ASSERT_TRUE(parseTable(table("1-1-1-2-0-99;8-15-2-3-76;", "1-1-1-2-0;8-15;"), t, error)) << error;
    EXPECT_EQ(t.m_cells, (std::vector<mItemMatch>{{1, 1, 1, 2, 0}, {8, 15, 2, 3, 76}}));
    EXPECT_EQ(t.m_moves, (std::vector<mItemMove>{{1, 1}, {8, 15}}));
    EXPECT_EQ(pairsText(t.m_cells), "1-1-1-2-0;8-15-2-3-76");
    EXPECT_EQ(movesText(t.m_moves), "1-1;8-15");
}

// One refusal. The name becomes part of the test's name, so it needs to be unique and free of
// spaces or punctuation; error is the whole message, compared exactly.
struct BadText {
    const char* name;
    const char* pairs;
    const char* moves;
    const char* error;
};

class TableTextRefuses : public ::testing::TestWithParam<BadText> {};

TEST_P(TableTextRefuses, WithOneLineNamingTheTableAndTheEntry) {
    const BadText& bad = GetParam();
    mTable t;
    t.m_cells.push_back(mItemMatch{5, 5, 5, 6, 1});  // a table parsed before stays as it was
    const mTable before = t;
    std::string error;
    EXPECT_FALSE(parseTable(table(bad.pairs, bad.moves), t, error));
    EXPECT_EQ(error, bad.error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(t, before);
}

// Each text breaks one rule and is otherwise valid, which leaves no doubt about the rule that
// answers. Entries and fields count from 1. One final ";" is accepted, so in "1-1-1-2-0;;" it is
// the second that leaves entry 2 empty.
INSTANTIATE_TEST_SUITE_P(
    BadTexts, TableTextRefuses,
    ::testing::Values(
        BadText{"EmptyPairs", "", "1-1", "table t-7: the pairs text is empty"},
        BadText{"EmptyMoves", "1-1-1-2-0", "", "table t-7: the freezing order is empty"},
        BadText{"EmptyEntry", "1-1-1-2-0;;2-1-2-2-0", "1-1",
                "table t-7, pairs entry 2 \"\": empty entry"},
        BadText{"OnlySeparator", ";", "1-1", "table t-7, pairs entry 1 \"\": empty entry"},
        BadText{"TwoFinalSeparators", "1-1-1-2-0;;", "1-1", "table t-7, pairs entry 2 \"\": empty entry"},
        BadText{"EmptyField", "1-1-1--0", "1-1", "table t-7, pairs entry 1 \"1-1-1--0\": field 4 is empty"},
        BadText{"MissingField", "1-1-1-2-0;3-3-3-4", "1-1",
                "table t-7, pairs entry 2 \"3-3-3-4\": 4 fields, expected 5"},
        BadText{"Letter", "1-1-1-2-0;3-x-3-4-1", "1-1",
                "table t-7, pairs entry 2 \"3-x-3-4-1\": field 2 \"x\" is not a decimal number"},
        BadText{"Space", "1-1-1-2- 3", "1-1",
                "table t-7, pairs entry 1 \"1-1-1-2- 3\": field 5 \" 3\" is not a decimal number"},
        BadText{"Huge", "1-1-1-2-99999999999", "1-1",
                "table t-7, pairs entry 1 \"1-1-1-2-99999999999\": field 5 \"99999999999\" is too long"},
        BadText{"RowZero", "0-1-1-2-0", "1-1",
                "table t-7, pairs entry 1 \"0-1-1-2-0\": cell 0,1 is outside rows 1-8, columns 1-15"},
        BadText{"RowNine", "1-1-9-2-0", "1-1",
                "table t-7, pairs entry 1 \"1-1-9-2-0\": cell 9,2 is outside rows 1-8, columns 1-15"},
        BadText{"ColumnSixteen", "1-16-1-2-0", "1-1",
                "table t-7, pairs entry 1 \"1-16-1-2-0\": cell 1,16 is outside rows 1-8, columns 1-15"},
        BadText{"PictureOffTheList", "1-1-1-2-77", "1-1",
                "table t-7, pairs entry 1 \"1-1-1-2-77\": picture 77 is outside 0-76"},
        BadText{"PairNamesOneCellTwice", "1-1-1-1-3", "1-1",
                "table t-7, pairs entry 1 \"1-1-1-1-3\": names cell 1,1 twice"},
        BadText{"CellInTwoPairs", "1-1-1-2-0;2-2-1-2-5", "1-1",
                "table t-7, pairs entry 2 \"2-2-1-2-5\": cell 1,2 is already in entry 1"},
        BadText{"FreezingLetter", "1-1-1-2-0", "1-1;2-b",
                "table t-7, freezing entry 2 \"2-b\": field 2 \"b\" is not a decimal number"},
        BadText{"FreezingOneField", "1-1-1-2-0", "1-1;7",
                "table t-7, freezing entry 2 \"7\": 1 field, expected 2"},
        BadText{"FreezingOffTheTiles", "1-1-1-2-0", "1-1;8-0",
                "table t-7, freezing entry 2 \"8-0\": cell 8,0 is outside rows 1-8, columns 1-15"},
        BadText{"FreezingEmptyEntry", "1-1-1-2-0", "1-1;;1-2",
                "table t-7, freezing entry 2 \"\": empty entry"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST(TableText, ARefusedTableIsReportedAndLeftEmptyInItsPlace) {
    // A bad text in the list must not shift or cut the list, nor leave part of its table behind.
    std::vector<mTableData> data;
    std::vector<mTable> tables;
    {
        const std::vector<std::string> errors = convertDataToTable(data, tables);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // Table 3 has 60 pairs, so this entry is number 61. Those pairs already fill the 120 cells,
    // 4,4 included, yet the expected message names field 4: numbers are checked before repeated
    // cells.
    data[3].m_tbl += ";4-4-4-x-1";
    std::vector<mTable> parsed;
    // parseTables reads the texts it is given; convertDataToTable would first put the constant
    // text back and lose the edit.
    const std::vector<std::string> errors = parseTables(data, parsed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "table vang-3, pairs entry 61 \"4-4-4-x-1\": field 4 \"x\" is not a decimal number");
    ASSERT_EQ(parsed.size(), tables.size());
    EXPECT_TRUE(parsed[3].m_cells.empty());
    EXPECT_TRUE(parsed[3].m_moves.empty());
    for (size_t i = 0; i < parsed.size(); ++i) {
        if (i != 3) {
            EXPECT_EQ(parsed[i], tables[i]) << "table " << i;
        }
    }
}

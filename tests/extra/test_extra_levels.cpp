// The levels of the extra mode: the introductory boards and their quests, the quest count of random
// levels, the record's progression from win to win, and the hint button.
#include <algorithm>
#include <set>
#include <vector>

#include "ExtraFixture.h"
#include "board/cItemHint.h"
#include "common/cPanelQuestIntro.h"
#include "platform/Label.h"
#include "player/cData.h"

namespace posy::test {
namespace {

struct IntroCase {
    int tut;
    bool freshRecord;  // no "isTut" and no "tut" yet
    std::vector<std::pair<int, int>> pairs;  // columns of row 1, pictures 0, 1, 2 in order
};

class IntroLevel : public ExtraFixture, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroLevel, FixedPairsInTheBottomRowAreItsQuests) {
    const IntroCase& c = GetParam();
    if (c.freshRecord)
        load();
    else
        introLevel(c.tut);
    EXPECT_EQ(prefs.getInt("isTut", -1), 0);
    EXPECT_EQ(prefs.getInt("tut", -1), c.tut);
    EXPECT_FALSE(prefs.hasKey("ques"));

    const int n = static_cast<int>(c.pairs.size());
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(extra->_items(1, c.pairs[k].first), k) << "pair " << k;
        EXPECT_EQ(extra->_items(1, c.pairs[k].second), k) << "pair " << k;
        const auto quest = quests->_currentQuests.find(k);
        ASSERT_NE(quest, quests->_currentQuests.end()) << "picture " << k;
        EXPECT_EQ(quest->second, quests->_imgQuests[static_cast<size_t>(k)]);
        EXPECT_EQ(quest->second->sprite, extra->_spriteOrigins[static_cast<size_t>(k)]);
        // The slot is there but shows nothing until the intro's picture lands on it.
        EXPECT_FALSE(quest->second->enabled);
    }
    EXPECT_EQ(static_cast<int>(quests->_currentQuests.size()), n);
    EXPECT_EQ(activeSlots(), n);
    ASSERT_GE(extra->_lst_number.size(), static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) EXPECT_EQ(extra->_lst_number[static_cast<size_t>(k)], k);

    // A full board of pairs.
    int tiles = 0;
    for (const auto& entry : extra->_dicCell) {
        EXPECT_EQ(entry.second.size() % 2, 0u) << "picture " << entry.first;
        tiles += static_cast<int>(entry.second.size());
    }
    EXPECT_EQ(tiles, 120);

    // The intro slides down, waits, and its pictures land in the slots; then it is hidden.
    cPanelQuestIntro* intro = quests->_cPanelQuestIntro;
    EXPECT_TRUE(intro->node()->activeSelf());
    ASSERT_TRUE(stepUntil([&] { return !intro->node()->activeSelf(); }, 5.f));
    EXPECT_NEAR(now(), 1.5 + 3.0, 0.1);
    ASSERT_TRUE(stepUntil([&] { return quests->_imgQuests[static_cast<size_t>(n - 1)]->enabled; }, 1.2f));
    for (int k = 0; k < n; ++k) EXPECT_TRUE(quests->_imgQuests[static_cast<size_t>(k)]->enabled) << k;
}

INSTANTIATE_TEST_SUITE_P(Levels, IntroLevel,
                         ::testing::Values(IntroCase{0, true, {{4, 5}}}, IntroCase{1, false, {{4, 5}, {6, 7}}},
                                           IntroCase{2, false, {{2, 3}, {4, 5}, {6, 7}}}));

TEST_F(ExtraFixture, TheQuestCountOfRandomLevelsFollowsQues) {
    // No key on a first device: one quest, and the key is made.
    randomLevel();
    EXPECT_TRUE(log.contains("No ques key"));
    EXPECT_EQ(prefs.getInt("ques", -1), 1);
    EXPECT_EQ(quests->_currentQuests.size(), 1u);

    prefs.setInt("ques", 2);
    randomLevel();
    EXPECT_EQ(quests->_currentQuests.size(), 2u);
    EXPECT_EQ(log.count("No ques key"), 1u);

    // From three on: anything from one to the number of slots, each on a picture of the board.
    prefs.setInt("ques", 3);
    std::set<size_t> counts;
    for (int seed = 1; seed <= 30; ++seed) {
        Random::seed(static_cast<uint64_t>(seed));
        randomLevel();
        const size_t k = quests->_currentQuests.size();
        ASSERT_GE(k, 1u);
        ASSERT_LE(k, static_cast<size_t>(quests->slotCount()));
        EXPECT_EQ(activeSlots(), static_cast<int>(k));
        for (const auto& q : quests->_currentQuests) ASSERT_NE(extra->_dicCell.find(q.first), nullptr);
        counts.insert(k);
    }
    EXPECT_GE(counts.size(), 3u) << "the count is drawn";
    EXPECT_EQ(prefs.getInt("ques", -1), 3);
}

TEST_F(ExtraFixture, ABoardWithFewerPicturesThanQuestsGetsAQuestForEachPicture) {
    prefs.setInt("ques", 2);
    randomLevel([this] { extra->_spriteOrigins.resize(1); });
    EXPECT_EQ(extra->_lst_number, std::vector<int>{0});
    ASSERT_EQ(quests->_currentQuests.size(), 1u);
    EXPECT_EQ(quests->_currentQuests.begin()->first, 0);
    EXPECT_EQ(activeSlots(), 1);
}

TEST_F(ExtraFixture, EveryWinMovesTheRecordOnAndALevelIsWonOnce) {
    struct After {
        int isTut, tut, ques;  // ques -1: no key
    };
    // Three introductory wins, then random levels: "ques" is made by the first random level.
    const After expected[] = {{0, 1, -1}, {0, 2, -1}, {1, 3, -1}, {1, 3, 2}, {1, 3, 3}, {1, 3, 3}};
    for (size_t win = 0; win < std::size(expected); ++win) {
        load();
        EXPECT_FALSE(extra->_goPanelNextLevel->activeSelf());
        extra->winGame();
        // The last pair of a board that was also its last quest ends the level a second time.
        extra->winGame();
        const After& e = expected[win];
        EXPECT_EQ(prefs.getInt("isTut", -1), e.isTut) << "win " << win + 1;
        EXPECT_EQ(prefs.getInt("tut", -1), e.tut) << "win " << win + 1;
        EXPECT_EQ(prefs.hasKey("ques") ? prefs.getInt("ques", -1) : -1, e.ques) << "win " << win + 1;
        EXPECT_TRUE(extra->_goPanelNextLevel->activeSelf());
        EXPECT_EQ(log.count("win game"), win + 1);
    }
}

TEST_F(ExtraFixture, AHintLightsOnePairAndCostsOneHint) {
    prefs.setInt("total_hint", 0);
    introLevel(0);
    Label* count = extra->_lbTotalHint;
    extra->onClick_btnHint();
    EXPECT_EQ(cData::Self->_totalHint, 0);
    EXPECT_TRUE(extra->m_lst_hinting.empty());

    cData::Self->updateHint(2);
    extra->onClick_btnHint();
    EXPECT_EQ(prefs.getInt("total_hint", -1), 1);
    EXPECT_EQ(count->text, "1");
    ASSERT_EQ(extra->m_lst_hinting.size(), 2u);
    vItem* a = extra->m_lst_hinting[0];
    vItem* b = extra->m_lst_hinting[1];
    EXPECT_EQ(a->m_num, b->m_num);
    EXPECT_FALSE(a->check_path_exists(b->m_row, b->m_col)->empty());
    EXPECT_TRUE(a->_cItemHint->_isPlay && b->_cItemHint->_isPlay);
    // Nothing changed, so the second hint finds the same pair.
    extra->onClick_btnHint();
    EXPECT_EQ(prefs.getInt("total_hint", -1), 0);
    EXPECT_EQ(extra->m_lst_hinting, (std::vector<vItem*>{a, b}));

    // Any tap puts the light out.
    tap(8, 15);
    EXPECT_TRUE(extra->m_lst_hinting.empty());
    EXPECT_FALSE(a->_cItemHint->_isPlay || b->_cItemHint->_isPlay);
}

}  // namespace
}  // namespace posy::test

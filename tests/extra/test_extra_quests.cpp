// Fulfilling quests: the flight of the eaten pair to its slot, the mark, the outro and the level clear
// that follows, and pairs of a picture whose quest is already done.
#include <vector>

#include "ExtraFixture.h"
#include "common/cPanelQuestIntro.h"
#include "common/cPanelQuestOutro.h"
#include "extra/cQuestAnimEat.h"
#include "platform/Button.h"

namespace posy::test {
namespace {

bool anyTileTakesTaps(cExtra* extra) {
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c)
            if (vItem* v = extra->_vItems(r, c); v && v->node()->activeSelf() && v->m_btn->interactable) return true;
    return false;
}

TEST_F(ExtraFixture, TheLastQuestEndsTheLevelWithTheOutroThenTheClear) {
    introLevel(0);
    Image* slot = quests->_imgQuests[0];
    Node* mark = slot->node()->child(0);
    // The intro does not hold the board.
    ASSERT_TRUE(quests->_cPanelQuestIntro->node()->activeSelf());
    eat(1, 4, 1, 5);
    const double removed = now();
    EXPECT_TRUE(quests->_currentQuests.empty());
    EXPECT_FALSE(anyTileTakesTaps(extra));
    EXPECT_TRUE(extra->boardBusy());
    cQuestAnimEat* fly = quests->_imgAnimEat1;
    EXPECT_EQ(fly->_imgMain->sprite, extra->_spriteOrigins[0]);
    EXPECT_EQ(fly->node()->parent(), slot->node());

    // The pictures grow to 1.2 in half a second and hold that size.
    steps(15);
    EXPECT_NEAR(fly->node()->localScale.x, 1.1f, 0.02f);
    steps(20);
    EXPECT_NEAR(fly->node()->localScale.x, 1.2f, 0.001f);
    EXPECT_FALSE(mark->activeSelf());

    ASSERT_TRUE(stepUntil([&] { return mark->activeSelf(); }, 1.f));
    const double landed = now();
    EXPECT_NEAR(landed - removed, 0.75, 0.05);
    EXPECT_TRUE(log.contains("FINISH LEVEL"));
    EXPECT_TRUE(extra->_au_earn_quest->isPlaying());
    EXPECT_TRUE(anyTileTakesTaps(extra));
    cPanelQuestOutro* outro = quests->_cPanelQuestOutro;
    EXPECT_TRUE(outro->node()->activeSelf());
    EXPECT_FALSE(log.contains("win game"));

    ASSERT_TRUE(stepUntil([&] { return clear->_isPlay; }, 3.f));
    EXPECT_NEAR(now() - landed, 1.75, 0.05);
    EXPECT_NEAR(now() - removed, 2.5, 0.07);
    EXPECT_FALSE(outro->node()->activeSelf());
    EXPECT_TRUE(extra->boardBusy()) << "the level is ending";
    EXPECT_EQ(static_cast<int>(clear->_lstEffs.size()), 118);

    // The first introductory level clears all at once: every picture bursts, and 1.5 s later it is won.
    const double shrink = now();
    ASSERT_TRUE(stepUntil([&] { return log.contains("win game"); }, 3.f));
    EXPECT_NEAR(now() - shrink, 0.5 + 1.5, 0.05);
    EXPECT_TRUE(extra->_goPanelNextLevel->activeSelf());
    EXPECT_FALSE(extra->boardBusy());
}

TEST_F(ExtraFixture, AFlightInTheAirRunsOnWhenItIsSentAgainAndRestartsOnlyAfterLanding) {
    introLevel(0);
    eat(1, 4, 1, 5);
    const double removed = now();
    cQuestAnimEat* fly = quests->_imgAnimEat1;
    steps(24);
    ASSERT_TRUE(fly->_isMove);
    fly->move(fly->_target);  // sent again while still under way, as when another quest pair goes
    ASSERT_TRUE(stepUntil([&] { return !fly->_isMove; }, 1.f));
    EXPECT_NEAR(now() - removed, 0.75, 0.05) << "the flight kept its time";
    EXPECT_FLOAT_EQ(fly->_t, 0.f);
    // Sent once it has landed, it flies a whole flight again.
    fly->move(quests->_imgQuests[0]->node());
    const double again = now();
    ASSERT_TRUE(stepUntil([&] { return !fly->_isMove; }, 1.f));
    EXPECT_NEAR(now() - again, 0.75, 0.05);
}

TEST_F(ExtraFixture, OnlyTheFirstPairOfAQuestsPictureFulfilsIt) {
    introLevel(1);  // quests on pictures 0 and 1
    // Picture 0 stands on the board in another pair besides the fixed one.
    std::vector<vItem*> others;
    for (const mCell& m : *extra->_dicCell.find(0))
        if (!(m.r == 1 && (m.c == 4 || m.c == 5))) others.push_back(extra->_vItems(m.r, m.c));
    ASSERT_GE(others.size(), 2u);

    eat(1, 4, 1, 5);
    ASSERT_TRUE(stepUntil([&] { return quests->_imgQuests[0]->node()->child(0)->activeSelf(); }, 1.f));
    EXPECT_EQ(quests->_currentQuests.count(0), 0u);
    EXPECT_EQ(quests->_currentQuests.count(1), 1u);
    steps(90);  // the pictures' second pulse is over
    ASSERT_FALSE(flyersShown());
    const int landings = quests->_countMoveQuest;

    // A later pair of picture 0 is no quest any more.
    quests->checkEating(others[0], others[1]);
    steps(60);
    EXPECT_FALSE(flyersShown());
    EXPECT_EQ(quests->_countMoveQuest, landings);
    EXPECT_TRUE(anyTileTakesTaps(extra));
    EXPECT_FALSE(quests->_imgQuests[1]->node()->child(0)->activeSelf());
    EXPECT_FALSE(log.contains("FINISH LEVEL"));

    // The second quest still ends the level.
    eat(1, 6, 1, 7);
    ASSERT_TRUE(stepUntil([&] { return log.contains("FINISH LEVEL"); }, 1.f));
    EXPECT_TRUE(quests->_imgQuests[1]->node()->child(0)->activeSelf());
}

}  // namespace
}  // namespace posy::test

namespace posy::test {
namespace {

TEST_F(ExtraFixture, ALastPairThatIsAlsoTheLastQuestWinsTheLevelOnce) {
    introLevel(0);
    // Only the quest's pair is left on the board.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c)
            if (!(r == 1 && (c == 4 || c == 5))) {
                extra->_items(r, c) = -1;
                extra->_vItems(r, c)->node()->setActive(false);
            }
    extra->_dicCell.clear();
    extra->_dicCell[0] = {mCell(1, 4), mCell(1, 5)};
    extra->_totalItem = 2;
    extra->_board.clearPaths();
    ASSERT_TRUE(extra->analyse());

    eat(1, 4, 1, 5);
    ASSERT_TRUE(stepUntil([&] { return log.contains("FINISH LEVEL"); }, 1.f));
    EXPECT_EQ(log.count("win game"), 1u) << "the emptied board won first";
    EXPECT_FALSE(quests->_cPanelQuestOutro->node()->activeSelf());
    steps(5 * 60);
    EXPECT_FALSE(clear->_isPlay);
    EXPECT_EQ(log.count("win game"), 1u);
    EXPECT_EQ(prefs.getInt("tut", -1), 1);
    EXPECT_TRUE(extra->_goPanelNextLevel->activeSelf());
}

}  // namespace
}  // namespace posy::test

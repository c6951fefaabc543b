// The hammer: chosen, aimed, swung for 1 s, with or without ice under it; its refusals; and the three
// hammers a rewarded video gives.
#include "common/cTapAnswer.h"
#include "BreakIceFixture.h"

#include "common/cAdsBlock.h"

namespace posy::test {
namespace {

using Hammer = BreakIceFixture;

// Follows one hammer from the press to the next ice. The hammer is paid for when it is chosen, not
// when it lands, so the count, the stored value and the label all drop before any tile is tapped.
TEST_F(Hammer, OnAnIceFreeTileItSwingsASecondBreaksNothingAndTheIceComesBackAFullIntervalLater) {
    load(0);
    const int hammers = cData::Self->_totalHammer;
    const vItem* first = bi->_itemHasIces.front();
    click("Canvas/GamePlay/HudLeft/BtnHammer");
    EXPECT_TRUE(bi->_useHammer);
    EXPECT_EQ(cData::Self->_totalHammer, hammers - 1);
    EXPECT_EQ(prefs.getInt(cData::kTotalHammer, -1), hammers - 1);
    EXPECT_EQ(bi->_lbTotalHammer->text, std::to_string(hammers - 1));
    EXPECT_TRUE(bi->_cHammerChosenSignal->node()->activeSelf());
    EXPECT_FALSE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    // This tile is the level's first ice, so its button is normally off; choosing the hammer turns
    // it on, and the aimed tap below turns it off again.
    EXPECT_TRUE(first->m_btn->interactable) << "every shown tile can be aimed at";
    // A second press while chosen is refused.
    click("Canvas/GamePlay/HudLeft/BtnHammer");
    EXPECT_EQ(cData::Self->_totalHammer, hammers - 1);

    Cell a{}, b{};
    // The predicate accepts any path, so whichever joinable pair is found will do; only its first
    // cell is aimed at.
    ASSERT_TRUE(findPair([](const std::vector<mCell>&) { return true; }, a, b));
    const size_t iceBefore = bi->_itemHasIces.size();
    tap(a.r, a.c);
    EXPECT_FALSE(bi->_useHammer);
    EXPECT_EQ(bi->_item1, nullptr) << "the aimed tap selects nothing";
    EXPECT_FALSE(first->m_btn->interactable);
    EXPECT_TRUE(bi->_cHammer->node()->activeSelf());
    EXPECT_TRUE(bi->boardBusy());
    // Together with the 0.2 s limit below, this puts the end of the swing between about 0.95 s and
    // 1.15 s after the tap.
    wait(0.95f);
    EXPECT_TRUE(bi->_cHammer->node()->activeSelf()) << "still swinging";
    ASSERT_TRUE(stepUntil([this] { return !bi->_cHammer->node()->activeSelf(); }, 0.2f));
    // The interval is measured from the moment the hammer disappears, not from the press or the
    // tap. The 13 s limit below leaves a second to spare over the expected 12.
    const double landed = now();
    EXPECT_EQ(bi->_itemHasIces.size(), iceBefore);
    EXPECT_TRUE(tile(a.r, a.c)->node()->activeSelf());
    EXPECT_FALSE(bi->_cHammerChosenSignal->node()->activeSelf());
    EXPECT_TRUE(quest->_cSnowFlare->node()->activeSelf());
    ASSERT_TRUE(stepUntil([&] { return bi->_itemHasIces.size() == iceBefore + 1; }, 13.f));
    EXPECT_NEAR(now() - landed, 12.0, 2 * kFrame);
}

TEST_F(Hammer, OnIceItBreaksItAndTheCellGoesToTheEndOfTheFreezingOrder) {
    load(0);
    // With spawning stopped, the only ice is the one the level starts with and the one frozen
    // here, which the final count relies on.
    quest->stopSpawningIce();
    Cell a{}, b{};
    ASSERT_TRUE(findPair([](const std::vector<mCell>&) { return true; }, a, b));
    freeze(a.r, a.c);
    click("Canvas/GamePlay/HudLeft/BtnHammer");
    tap(a.r, a.c);
    wait(1.05f);
    EXPECT_FALSE(iced(a.r, a.c));
    EXPECT_FALSE(listed(a.r, a.c));
    EXPECT_TRUE(tappable(a.r, a.c));
    // A cell leaves the freezing order while it is iced, so finding it at the back shows that the
    // break put it there again.
    EXPECT_EQ(moves().back(), a);
    EXPECT_TRUE(log.contains(str("hitIce explose, ice = Ice1, item.r = ", a.r, ", item.c = ", a.c)));
    // The break plays on the tile.
    bool cracking = false;
    for (Node* child : tile(a.r, a.c)->node()->children()) cracking = cracking || child->name.rfind("Break", 0) == 0;
    EXPECT_TRUE(cracking);
    // The level's first ice must remain: breaking the last one would win the level.
    EXPECT_EQ(bi->_itemHasIces.size(), 1u);
}

TEST_F(Hammer, IsRefusedDuringALineAndCostsNothingWithNoHammerLeft) {
    load(0);
    quest->stopSpawningIce();
    Cell a{}, b{};
    ASSERT_TRUE(findPair([](const std::vector<mCell>&) { return true; }, a, b));
    tap(a.r, a.c);
    tap(b.r, b.c);
    ASSERT_TRUE(bi->_isDrawingPath);
    const int hammers = cData::Self->_totalHammer;
    // Called directly instead of through a click, so the refusal comes from the method itself and
    // not from the button's state.
    bi->onClick_btnHammer();
    EXPECT_FALSE(bi->_useHammer);
    EXPECT_EQ(cData::Self->_totalHammer, hammers);
    // Outlasts the 0.7 s line, so the next refusal is due to the empty count and not to a running
    // line.
    wait(0.8f);
    // The argument is added to the count, so the negated total brings it to exactly 0.
    cData::Self->updateHammer(-hammers);
    click("Canvas/GamePlay/HudLeft/BtnHammer");
    EXPECT_FALSE(bi->_useHammer);
    EXPECT_EQ(cData::Self->_totalHammer, 0);
}

TEST_F(Hammer, AVideoGivesThreeHammersOnTheirPanelAndTheIceResumes) {
    load(0);
    wait(6.f);  // the first video is asked for 5 s after the start; the instant network fills it
    const int hammers = cData::Self->_totalHammer;
    click("Canvas/GamePlay/HudLeft/BtnAddHammer");
    EXPECT_TRUE(shown("Canvas/PanelAddHammer"));
    EXPECT_FALSE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    // No thanks: the ice grows again, a full interval from now.
    click("Canvas/PanelAddHammer/Card/BtnCancel");
    EXPECT_FALSE(shown("Canvas/PanelAddHammer"));
    EXPECT_TRUE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    // The cross in its corner closes it as No thanks does.
    click("Canvas/GamePlay/HudLeft/BtnAddHammer");
    // Checks that opening the panel paused the ice again; otherwise the check after closing could
    // pass without anything having resumed.
    ASSERT_FALSE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    click("Canvas/PanelAddHammer/Card/BtnClose");
    EXPECT_FALSE(shown("Canvas/PanelAddHammer"));
    EXPECT_TRUE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    click("Canvas/GamePlay/HudLeft/BtnAddHammer");
    click("Canvas/PanelAddHammer/Card/BtnOK");
    ASSERT_TRUE(stepUntil([this] { return shown("Canvas/PanelGet3Hammers"); }, 2.f));
    // The reward comes in two steps: the finished video shows the panel, and only the button on it
    // adds the three.
    EXPECT_EQ(cData::Self->_totalHammer, hammers) << "the payout only opens the panel";
    click("Canvas/PanelGet3Hammers/Card/BtnGet3Hammers");
    EXPECT_EQ(cData::Self->_totalHammer, hammers + 3);
    EXPECT_EQ(prefs.getInt(cData::kTotalHammer, -1), hammers + 3);
    EXPECT_EQ(bi->_lbTotalHammer->text, std::to_string(hammers + 3));
    EXPECT_FALSE(shown("Canvas/PanelGet3Hammers"));
    EXPECT_TRUE(bi->_cAdsBlockHammer->node()->activeSelf()) << "the add button cools down";
    EXPECT_TRUE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
}

TEST_F(Hammer, WatchWithNoVideoLoadedLetsTheIceGrowAgainAsAfterNoThanks) {
    // The network that never fills has to be in place before the level loads, because the first
    // video is requested 5 s into play.
    network = std::make_unique<ads::SimulatedAdNetwork>(ads::SimulatedAdNetwork::Mode::Never, 7);
    ads::AdNetwork::use(network.get());
    load(0);
    wait(6.f);
    click("Canvas/GamePlay/HudLeft/BtnAddHammer");
    ASSERT_FALSE(quest->isInvoking(cBreakIceQuest::kSpawnIce));
    click("Canvas/PanelAddHammer/Card/BtnOK");
    EXPECT_TRUE(log.contains("Rewarded ad is not ready yet"));
    EXPECT_FALSE(shown("Canvas/PanelGet3Hammers"));
    EXPECT_EQ(bi->_cTapAnswer->line(), cTapAnswer::kNoVideo);
    EXPECT_TRUE(quest->isInvoking(cBreakIceQuest::kSpawnIce)) << "the level can still be lost";
    const size_t frozen = bi->_itemHasIces.size();
    // Waits one whole interval and half a second more, so that new ice really appears, not just a
    // timer that is set.
    wait(quest->_spawnTime + 0.5f);
    EXPECT_GT(bi->_itemHasIces.size(), frozen);
}

}  // namespace
}  // namespace posy::test

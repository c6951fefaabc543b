// Scripted play on the break-ice board: autoplay taps only what a player could tap, takes the pair
// that breaks ice first, swings the hammer when ice blocks every move, keeps its pace and stops at the
// end of the level.
#include "BreakIceFixture.h"

#include "app/Script.h"

namespace posy::test {
namespace {

class Host : public app::ScriptHost {
public:
    explicit Host(Engine& e) : engine(e) {}
    Engine& engine;
    bool step(float dt) override {
        engine.step(dt);
        return true;
    }
    bool screenshot(const std::string&, std::string&) override { return false; }
    void print(const std::string&) override {}
};

struct Autoplay : BreakIceFixture {
    Host host{engine};
    std::string error;
    int play(const std::string& text) {
        app::Script s;
        std::string err;
        EXPECT_TRUE(app::parseScript(text, "t.txt", s, err)) << err;
        app::ScriptRunner runner(engine, host);
        const int code = runner.run(s);
        error = runner.error();
        return code;
    }
};

TEST_F(Autoplay, TakesThePairThatBreaksIceAndStopsWhenTheLevelIsCleared) {
    load(0);
    ASSERT_EQ(bi->_itemHasIces.size(), 1u);
    EXPECT_EQ(play("autoplay 60\n"), 0) << error;
    EXPECT_TRUE(bi->_itemHasIces.empty());
    EXPECT_EQ(log.count("reWinGame"), 1u);
    // No first join reaches the first ice; once one can, it is taken and the level ends there.
    EXPECT_LT(bi->_totalItem, 118);
    EXPECT_GT(bi->_totalItem, 0) << "autoplay went on after the level was cleared";
}

TEST_F(Autoplay, SwingsTheHammerWhenIceBlocksEveryMoveAndKeepsItsPace) {
    load(0);
    quest->stopSpawningIce();
    // Three free pairs far from the one frozen tile, whose partner is free.
    setBoard({{2, 2, 1}, {2, 3, 1}, {4, 5, 2}, {4, 6, 2}, {6, 8, 3}, {6, 9, 3}, {8, 15, 4}, {1, 15, 4}});
    freezeTogether({{8, 15}});
    const int hammers = cData::Self->_totalHammer;
    const double start = now();
    EXPECT_EQ(play("autoplay 3 2\n"), 0) << error;
    EXPECT_EQ(bi->_totalItem, 2);
    // Moves start 2 s apart; the last one takes its 0.7 s line and two taps.
    EXPECT_NEAR(now() - start, 4.0 + 0.7 + 2 * kFrame, 3 * kFrame);
    EXPECT_TRUE(iced(8, 15)) << "never tapped";
    // Only the frozen tile's pair is left: the hammer breaks its ice, the last one, which clears
    // the level; autoplay stops there.
    EXPECT_EQ(play("autoplay 5\n"), 0) << error;
    EXPECT_EQ(cData::Self->_totalHammer, hammers - 1);
    EXPECT_TRUE(log.contains("hitIce explose, ice = Ice1, item.r = 8, item.c = 15"));
    EXPECT_EQ(log.count("reWinGame"), 1u);
    EXPECT_EQ(bi->_totalItem, 2);
    EXPECT_TRUE(bi->boardOver());
}

TEST_F(Autoplay, WithNoHammerLeftItWaitsForTheBoardToChange) {
    load(0);
    quest->stopSpawningIce();
    setBoard({{2, 2, 1}, {2, 9, 1}, {5, 5, 2}, {5, 12, 2}});
    freezeTogether({{2, 2}, {5, 5}});
    cData::Self->updateHammer(-cData::Self->_totalHammer);
    // The next freeze finds no free pair: the move check reshuffles, and after it only frozen
    // tiles can be joined, so the level is lost; autoplay has waited and stops there.
    quest->loadIce(1.f);
    EXPECT_EQ(play("autoplay 3\n"), 0) << error;
    EXPECT_TRUE(bi->_panelLoseGame->activeSelf());
    EXPECT_EQ(bi->_totalItem, 4);
}

TEST(AutoplayScript, TakesAPaceInSecondsAfterTheCount) {
    app::Script s;
    std::string err;
    ASSERT_TRUE(app::parseScript("autoplay 3 2\nautoplay 4\n", "t.txt", s, err)) << err;
    EXPECT_EQ(s.commands[0].count, 3);
    EXPECT_EQ(s.commands[0].every, 120);
    EXPECT_EQ(s.commands[1].every, 0);
    for (const char* bad : {"autoplay 3 0", "autoplay 3 soon", "autoplay 3 2 1"}) {
        EXPECT_FALSE(app::parseScript(bad, "t.txt", s, err)) << bad;
        EXPECT_NE(err.find("t.txt:1: "), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace posy::test

// The level clear: its three patterns on full and nearly empty boards, the colours, the repetition
// limit, the controller's choice of pattern, and a board with no tile left.
#include <map>
#include <set>
#include <vector>

#include "ExtraFixture.h"
#include "effects/cEffectExplose.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"

namespace posy::test {
namespace {

// Counts the node itself and then recurses into its children, so a node with two leaf children
// gives 3.
int countNodes(const Node* n) {
    int k = 1;
    for (const Node* c : n->children()) k += countNodes(c);
    return k;
}

// Adds to the extra-mode fixture what the clear tests share: a node count, a way to thin the
// board, and a recording of the bursts.
struct ClearFixture : ExtraFixture {
    // Sums the trees under all the scene's roots, so moving a node to another parent leaves the
    // total alone, while creating or destroying one changes it.
    int sceneNodes() const {
        int k = 0;
        for (const Node* r : engine.scene()->roots()) k += countNodes(r);
        return k;
    }
    // Leaves `keep` tiles on the board (the first ones of the clear's order).
    void keepTiles(int keep) {
        // Only the nodes are switched off; the controller's cells and counts still describe a full
        // board. With keep 0 the whole board goes dark.
        for (size_t i = static_cast<size_t>(keep); i < clear->_items.size(); ++i) clear->_items[i]->node()->setActive(false);
    }
    // Steps until the level is won, noting the time and size of every burst.
    struct Burst {
        double at;
        int size;
    };
    // Call it once a pattern has started, because the length of _lstEffs at entry is the baseline.
    // It also returns when the time runs out, so callers check isWin() afterwards.
    std::vector<Burst> playOut(float seconds) {
        std::vector<Burst> bursts;
        size_t left = clear->_lstEffs.size();
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !extra->isWin(); ++i) {
            engine.step(kFrame);
            // An explosion leaves _lstEffs when it is set off, so a shorter list means a burst:
            // from 5 entries to 2 is noted as size 3. Explosions set off within one frame count as
            // one burst.
            if (clear->_lstEffs.size() < left) bursts.push_back({now(), static_cast<int>(left - clear->_lstEffs.size())});
            left = clear->_lstEffs.size();
        }
        return bursts;
    }
};

TEST_F(ClearFixture, OneByOneOnAFullBoard) {
    introLevel(0);
    const int nodes = sceneNodes();
    clear->onClick_btnTestExplose2();
    ASSERT_EQ(clear->_lstEffs.size(), 120u);
    // A set of the pointers drops repeats, so 120 entries prove that no two tiles share an
    // explosion.
    std::set<const cEffectExplose*> distinct(clear->_lstEffs.begin(), clear->_lstEffs.end());
    EXPECT_EQ(distinct.size(), 120u);
    // Copied before playing, because the clear's own list runs empty as the bursts go off.
    const std::vector<cEffectExplose*> effects = clear->_lstEffs;
    const double started = now();
    const std::vector<Burst> bursts = playOut(12.f);
    ASSERT_TRUE(extra->isWin());
    const double won = now();

    ASSERT_EQ(bursts.size(), 120u);
    for (const Burst& b : bursts) EXPECT_EQ(b.size, 1);
    EXPECT_NEAR(bursts.front().at - started, 0.5, 0.03) << "the tiles shrink first";
    // 120 bursts have 119 gaps of 0.05 s, or 5.95 s. With the 0.5 s shrink and the 1.5 s ending
    // the level takes about 7.95 s, well inside the 12 s limit.
    EXPECT_NEAR(bursts.back().at - bursts.front().at, 119 * 0.05, 0.1);
    EXPECT_NEAR(won - bursts.back().at, 1.5, 0.03);
    for (cEffectExplose* e : effects) {
        EXPECT_TRUE(e->node()->activeSelf());
        // The explosion stays switched on itself but hangs under its picture, so switching the
        // picture off hides it too.
        EXPECT_FALSE(e->node()->activeInHierarchy()) << "its picture is put away at the end";
    }
    for (vItem* v : clear->_items) {
        EXPECT_FLOAT_EQ(v->node()->localScale.x, 0.f);
        EXPECT_FALSE(v->m_imgMain->node()->activeSelf());
        // The picture ends up under the table panel and not under its tile, whose scale has gone
        // to 0.
        EXPECT_EQ(v->m_imgMain->node()->parent(), clear->_tfPnlTbl);
    }
    EXPECT_EQ(sceneNodes(), nodes) << "the clear creates no object";
}

TEST_F(ClearFixture, AnExplosionBurstsWhereItsPictureStands) {
    introLevel(0);
    clear->onClick_btnTestExplose2();
    ASSERT_TRUE(stepUntil([&] { return clear->_lstEffs.size() < 120; }, 1.f));
    // The one set off: shown on its picture, which no longer shows, its particles flying.
    cEffectExplose* fired = nullptr;
    // The explosion set off has already left the clear's list, so the search goes through the
    // controller's, where being active marks the one that fired.
    for (cEffectExplose* e : extra->_lstEffs)
        if (e->node()->activeSelf()) fired = e;
    ASSERT_NE(fired, nullptr);
    Node* picture = fired->node()->parent();
    ASSERT_NE(picture, nullptr);
    // Only the Image component is disabled. The picture's node has to stay active, or the
    // explosion parented to it would vanish with it.
    EXPECT_FALSE(picture->get<Image>()->enabled);
    EXPECT_NEAR(picture->localScale.x, 1.2f, 0.001f);
    EXPECT_NEAR((fired->node()->worldPosition() - picture->worldPosition()).length(), 0.f, 0.01f);
    steps(1);
    EXPECT_GT(fired->_hit->particleCount(), 0);
    EXPECT_GT(fired->_spark->particleCount(), 0);
    EXPECT_EQ(fired->_shockwave->particleCount(), 1);
}

TEST_F(ClearFixture, BurstsOfThreeOrFourUntilNoneIsLeft) {
    std::set<int> firstBursts;
    for (int seed = 1; seed <= 12; ++seed) {
        // Seeded before the load, so the deal and the burst sizes both follow from the seed.
        Random::seed(static_cast<uint64_t>(seed));
        introLevel(0);
        keepTiles(5);
        clear->onClick_btnTestExplose3();
        ASSERT_EQ(clear->_lstEffs.size(), 5u);
        const std::vector<Burst> bursts = playOut(4.f);
        ASSERT_TRUE(extra->isWin());
        // Five tiles split into 3 and 2 or into 4 and 1, so there are two bursts whichever size is
        // drawn first.
        ASSERT_EQ(bursts.size(), 2u) << "seed " << seed;
        EXPECT_TRUE(bursts[0].size == 3 || bursts[0].size == 4) << bursts[0].size;
        EXPECT_EQ(bursts[0].size + bursts[1].size, 5);
        const double gap = bursts[1].at - bursts[0].at;
        // The slack of 0.02 s covers one frame, as bursts can only be noted on frame boundaries.
        EXPECT_GE(gap, 0.1 - 0.02);
        EXPECT_LE(gap, 0.3 + 0.02);
        EXPECT_NEAR(now() - bursts[1].at, 1.5, 0.03);
        firstBursts.insert(bursts[0].size);
    }
    // Both sizes have to turn up over the twelve seeds; a fixed size would pass every check inside
    // the loop.
    EXPECT_EQ(firstBursts, (std::set<int>{3, 4}));
}

// The parameter selects the pattern: 0, 1 and 2 stand for the test buttons 1, 2 and 3.
class EmptyBoard : public ClearFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyBoard, EveryPatternFinishesTheLevel) {
    introLevel(0);
    keepTiles(0);
    const double started = now();
    const int pattern = GetParam();
    if (pattern == 0) clear->onClick_btnTestExplose1();
    if (pattern == 1) clear->onClick_btnTestExplose2();
    if (pattern == 2) clear->onClick_btnTestExplose3();
    EXPECT_TRUE(clear->_lstEffs.empty());
    ASSERT_TRUE(stepUntil([&] { return extra->isWin(); }, 4.f));
    // The shrink runs its half second over nothing, then 1.5 s to the end as after a last burst.
    EXPECT_NEAR(now() - started, 0.5 + 1.5, 0.05);
    EXPECT_EQ(log.count("win game"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Patterns, EmptyBoard, ::testing::Values(0, 1, 2));

TEST_F(ClearFixture, TheTilesTakeTheClearsThreeColoursByRank) {
    struct Case {
        std::vector<Color> colors;
    };
    const Case cases[] = {{{Color::hex(0x123456)}},
                          {{Color::hex(0xFF0000), Color::hex(0x00FF00), Color::hex(0x0000FF), Color::hex(0xFFFF00)}}};
    for (const Case& c : cases) {
        introLevel(0);
        clear->_effColors = c.colors;
        // The list is read before any step, while all 120 explosions are still in it.
        clear->play();
        ASSERT_EQ(clear->_lstEffs.size(), 120u);
        for (size_t i = 0; i < clear->_lstEffs.size(); ++i) {
            const Color got = clear->_lstEffs[i]->_hit->startColor;
            EXPECT_NE(std::find(c.colors.begin(), c.colors.end(), got), c.colors.end());
            EXPECT_EQ(clear->_lstEffs[i]->_spark->startColor, got);
            EXPECT_EQ(clear->_lstEffs[i]->_shockwave->startColor, got);
            // Colours repeat every three ranks, so 0, 3 and 6 match. The first three have no
            // predecessor to compare with, and even with four colours on offer at most three are
            // in use.
            if (i >= 3) {
                EXPECT_EQ(got, clear->_lstEffs[i - 3]->_hit->startColor) << i;
            }
        }
    }
}

TEST_F(ClearFixture, TheFourthAskForOnePatternRunsOneOfTheOthers) {
    introLevel(0);
    keepTiles(0);
    for (int asked = 0; asked < 3; ++asked) {
        std::map<int, int> chosen;
        for (int trial = 0; trial < 200; ++trial) {
            clear->_explose1 = clear->_explose2 = clear->_explose3 = 0;
            int* counters[] = {&clear->_explose1, &clear->_explose2, &clear->_explose3};
            for (int k = 1; k <= 3; ++k) {
                // Each of the first three asks raises the pattern's own counter. The fourth sets
                // it back to 0 and raises the counter of one other pattern to 1.
                clear->explose(asked);
                ASSERT_EQ(*counters[asked], k);
            }
            clear->explose(asked);
            // No frame is stepped here, so the calls these patterns have scheduled are dropped
            // before the next trial.
            clear->cancelInvoke();
            ASSERT_EQ(*counters[asked], 0);
            int runs = 0;
            for (int other = 0; other < 3; ++other)
                if (other != asked && *counters[other] == 1) {
                    ++chosen[other];
                    ++runs;
                }
            ASSERT_EQ(runs, 1);
        }
        ASSERT_EQ(chosen.size(), 2u) << "asked " << asked;
        for (const auto& [other, n] : chosen) {
            // An even choice gives each of the two others about 100 of the 200 trials; 70 to 130
            // leaves roughly four standard deviations either way.
            EXPECT_GT(n, 70) << "asked " << asked << ", ran " << other;
            EXPECT_LT(n, 130) << "asked " << asked << ", ran " << other;
        }
    }
}

TEST_F(ClearFixture, TheIntroductoryLevelsPickThePatternInTurn) {
    struct Case {
        int isTut, tut;
        std::set<int> firstBurst;  // explosions set off at once when the tiles have shrunk
    };
    // Level 0 sets off all 120 at once, level 1 a single one, level 2 three or four. A random
    // level may use any of the patterns, so every one of those sizes is accepted.
    const Case cases[] = {{0, 0, {120}}, {0, 1, {1}}, {0, 2, {3, 4}}, {1, 3, {1, 3, 4, 120}}};
    for (const Case& c : cases) {
        prefs.setInt("isTut", c.isTut);
        prefs.setInt("tut", c.tut);
        load();
        clear->play();
        // _isPlay drops when the shrink ends, and the explosions active at that moment are the
        // first burst.
        ASSERT_TRUE(stepUntil([&] { return !clear->_isPlay; }, 1.f));
        int fired = 0;
        for (cEffectExplose* e : extra->_lstEffs) fired += e->node()->activeSelf() ? 1 : 0;
        EXPECT_EQ(c.firstBurst.count(fired), 1u) << c.isTut << "/" << c.tut << ": " << fired;
    }
}

}  // namespace
}  // namespace posy::test

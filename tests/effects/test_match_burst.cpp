// The match burst: the pool of six bursts, where their stars go, and how a burst returns to the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/cEffect.h"
#include "effects/cItemEffect.h"
#include "effects/cItemExplose.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "../Frame.h"

using namespace posy;

namespace {

// Stars in each burst of the pool, and so also the value m_count reaches when a burst has
// finished.
constexpr int kStars = 8;

// Builds a board scene whose container is smaller than the canvas and shifted by (40, -20), so a
// burst placed relative to the wrong parent would show up in the position checks. The container
// and the template are set in the scene builder because the pool is made from them during the
// first step.
struct BurstFixture : ::testing::Test {
    Engine engine;
    cEffect* effect = nullptr;
    Node* container = nullptr;

    BurstFixture() {
        Random::seed(7);
        engine.registerScene("board", [this](Scene& s) {
            Node* root = s.createRoot("Canvas");
            root->sizeDelta = {1920.f, 1080.f};
            container = root->createChild("Effects");
            container->sizeDelta = {1600.f, 900.f};
            container->anchoredPosition = {40.f, -20.f};
            effect = root->createChild("Effect")->add<cEffect>();
            effect->m_tf_parent_grp_item_explose = container;
            effect->_template = [](Node* parent) { return buildBurst(parent, nullptr, kStars); };
        });
        engine.loadNow("board");
        engine.step(kFrame);  // the scene starts: the pool is made
    }

    std::vector<cItemExplose*>& pool() { return effect->m_lst_item_explose; }
    int shown() {
        int n = 0;
        for (cItemExplose* b : pool()) n += b->node()->activeSelf() ? 1 : 0;
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Runs frames until every burst is hidden again, at most `limit` frames; returns the frames run.
    int runUntilAllHidden(int limit = 200) {
        // The limit keeps a burst that fails to hide from hanging the test; callers then check
        // shown() or the frame count.
        int n = 0;
        while (shown() > 0 && n < limit) {
            engine.step(kFrame);
            ++n;
        }
        return n;
    }
    // Shows every burst once, so that their first-showing run is behind them.
    void warmUp() {
        // Each call takes two bursts, and with no step in between none can return, so half the
        // pool size in calls shows all six.
        for (int i = 0; i < cEffect::kPoolSize / 2; ++i) effect->explose({0, 0}, {0, 0}, {100, 100});
        runUntilAllHidden();
        ASSERT_EQ(shown(), 0);
    }
};

TEST_F(BurstFixture, SixHiddenBurstsAreMadeUnderTheContainer) {
    EXPECT_EQ(cEffect::Self, effect);
    ASSERT_EQ(pool().size(), 6u);
    for (cItemExplose* b : pool()) {
        Node* n = b->node();
        EXPECT_EQ(n->parent(), container);
        EXPECT_FALSE(n->activeSelf());
        EXPECT_EQ(n->localScale, (Vec2{1.f, 1.f}));
        // The burst sits at its parent's origin: the container's own shift must not leak into the
        // local position.
        EXPECT_NEAR(n->localPosition().x, 0.f, 1e-4f);
        EXPECT_NEAR(n->localPosition().y, 0.f, 1e-4f);
        EXPECT_EQ(b->m_lst_img_sao.size(), static_cast<size_t>(kStars));
    }
    EXPECT_EQ(container->childCount(), 6);
}

TEST_F(BurstFixture, ThreeMatchesUseAllSixBurstsAndAFourthShowsNothing) {
    const Vec2 cells[][2] = {{{-300, 100}, {-200, 100}}, {{0, 0}, {0, 240}}, {{500, -120}, {620, -120}}};
    for (const auto& pair : cells) {
        effect->explose(pair[0], pair[1], {120, 120});
        // The three matches span 45 frames, less than the one-second run, so the first pair is
        // still in use when all six are counted.
        frames(15);
    }
    EXPECT_EQ(shown(), 6);
    // Bursts are taken in list order, two to a match: burst 3 belongs to match 3 / 2 = 1, tile 3 %
    // 2 = 1, at (0, 240).
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pool()[size_t(i)]->node()->anchoredPosition, cells[i / 2][i % 2]) << i;

    const int tweensBefore = Tween::count();
    effect->explose({800, 400}, {900, 400}, {120, 120});
    // Unchanged positions alone would not reveal a running burst restarted in place, so the tween
    // count is compared as well.
    EXPECT_EQ(Tween::count(), tweensBefore);  // no star started
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pool()[size_t(i)]->node()->anchoredPosition, cells[i / 2][i % 2]) << i;

    runUntilAllHidden();
    EXPECT_EQ(shown(), 0);
    effect->explose({10, 10}, {20, 20}, {120, 120});  // the pool is whole again
    EXPECT_EQ(shown(), 2);
}

TEST_F(BurstFixture, WithOneFreeBurstOnlyTheFirstTileGetsOne) {
    warmUp();
    for (int i = 0; i < 3; ++i) effect->explose({0, 0}, {0, 0}, {120, 120});
    // A hidden node is what marks a burst as free, so hiding one by hand returns just that one to
    // the pool.
    pool()[3]->node()->setActive(false);
    effect->explose({-50, 60}, {50, 60}, {120, 120});
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(pool()[3]->node()->anchoredPosition, (Vec2{-50, 60}));
}

TEST_F(BurstFixture, StarsEndInsideTheirCellFullyTransparentAndTheBurstHidesWithTheLast) {
    const Vec2 cellSizes[] = {{120, 110}, {80, 64}, {150, 150}, {40, 90}};
    // Uses up the first-showing runs, which ignore the cell size that this test is about.
    warmUp();
    for (const Vec2 size : cellSizes) {
        SCOPED_TRACE(size.x);
        effect->explose({200, 150}, {-300, -150}, size);
        // All six are free at the start of each round, so the two tiles get the first two of the
        // list.
        cItemExplose* bursts[] = {pool()[0], pool()[1]};
        for (cItemExplose* b : bursts) {
            EXPECT_EQ(b->node()->sizeDelta, size);
            // The count of finished stars starts again at 0 with each run; a leftover 8 would
            // upset the moment the burst hides.
            EXPECT_EQ(b->m_count, 0);
        }

        // Frame by frame: a burst stays shown while any of its stars is still fading.
        int frames = 0;
        while (shown() > 0 && frames < 200) {
            engine.step(kFrame);
            ++frames;
            for (cItemExplose* b : bursts) {
                bool fading = false;
                for (cItemEffect* star : b->m_lst_img_sao) fading = fading || star->m_tw_auto_fade.running();
                // Checked in both directions on each frame: hiding early would cut off a star, and
                // hiding late would keep a used-up burst out of the pool.
                EXPECT_EQ(b->node()->activeSelf(), fading) << "frame " << frames;
            }
        }
        EXPECT_GE(frames, 60);  // a run takes one second
        // One second is 60 frames; the extra one allows for rounding in the summed frame times.
        EXPECT_LE(frames, 61);

        for (cItemExplose* b : bursts) {
            EXPECT_EQ(b->m_count, kStars);
            bool spread = false;
            for (cItemEffect* star : b->m_lst_img_sao) {
                const Vec2 p = star->m_rect->anchoredPosition;
                // Stars start at the centre, so the limit is half the cell: 60 by 55 for the 120
                // by 110 one.
                EXPECT_LE(std::fabs(p.x), size.x / 2.f);
                EXPECT_LE(std::fabs(p.y), size.y / 2.f);
                EXPECT_EQ(star->m_img->color.a, 0.f);
                EXPECT_FALSE(Tween::isTweening(star->m_rect));
                spread = spread || std::fabs(p.x) > 1.f || std::fabs(p.y) > 1.f;
            }
            // Stars that had stayed at the centre would pass the limits above, so at least one
            // must have moved by more than a pixel.
            EXPECT_TRUE(spread);
        }
    }
}

TEST_F(BurstFixture, AStarFadesLinearlyAndKeepsItsColour) {
    warmUp();
    cItemEffect* star = pool()[0]->m_lst_img_sao[0];
    // Read after the warm-up, when the star has faded out, so only its red, green and blue serve
    // for comparison.
    const Color tint = star->m_img->color;
    effect->explose({0, 0}, {0, 0}, {120, 120});
    // Before any step: explose() itself must make the star opaque and put it back at the centre.
    EXPECT_EQ(star->m_img->color.a, 1.f);
    EXPECT_EQ(star->m_rect->anchoredPosition, (Vec2{0, 0}));
    frames(30);
    // Thirty frames are half of the run, hence half the alpha; the tolerance is a little over one
    // frame's change of 1/60.
    EXPECT_NEAR(star->m_img->color.a, 0.5f, 0.02f);
    EXPECT_EQ(star->m_img->color.r, tint.r);
    EXPECT_EQ(star->m_img->color.g, tint.g);
    EXPECT_EQ(star->m_img->color.b, tint.b);
    EXPECT_EQ(star->m_rect->sizeDelta, star->m_size_delta);
}

TEST_F(BurstFixture, FirstShowingRunsOnceAtOneHundredPixels) {
    // The first time a burst is shown its run is replaced by one of 100 x 100 px; later runs use the cell.
    effect->explose({0, 0}, {0, 0}, {40, 40});
    cItemExplose* b = pool()[0];
    // The replacement happens during this frame, not inside explose(), which is why the size is
    // read only after a step.
    engine.step(kFrame);
    EXPECT_EQ(b->node()->sizeDelta, (Vec2{100, 100}));
    int frames = 0;
    while (b->node()->activeSelf() && frames < 200) {
        engine.step(kFrame);
        ++frames;
    }
    EXPECT_FALSE(b->node()->activeSelf());
    EXPECT_EQ(b->m_count, kStars);  // each star finished once: the replaced run finished nothing
    EXPECT_GE(frames, 59);          // one second from the replacing run
    float farthest = 0.f;
    for (cItemEffect* star : b->m_lst_img_sao)
        farthest = std::max({farthest, std::fabs(star->m_rect->anchoredPosition.x), std::fabs(star->m_rect->anchoredPosition.y)});
    EXPECT_LE(farthest, 50.f);
    EXPECT_GT(farthest, 20.f);  // the stars ended beyond the 40 px cell: the 100 px run it was

    // Same burst and same cell as before, but its first showing is over, so the size stays at 40
    // and the stars end within 20 of the centre.
    effect->explose({0, 0}, {0, 0}, {40, 40});
    engine.step(kFrame);
    EXPECT_EQ(b->node()->sizeDelta, (Vec2{40, 40}));
    runUntilAllHidden();
    for (cItemEffect* star : b->m_lst_img_sao) {
        EXPECT_LE(std::fabs(star->m_rect->anchoredPosition.x), 20.f);
        EXPECT_LE(std::fabs(star->m_rect->anchoredPosition.y), 20.f);
    }
}

TEST(BurstTemplate, BuildsStarsThatTakeNoTaps) {
    Engine engine;
    cItemExplose* burst = nullptr;
    // Calls the builder directly, without an effect or a pool, and no frame is stepped: the checks
    // below hold for what buildBurst() alone sets up.
    engine.registerScene("t", [&](Scene& s) { burst = buildBurst(s.createRoot("Canvas"), nullptr, 5); });
    engine.loadNow("t");
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(burst->m_lst_img_sao.size(), 5u);
    EXPECT_EQ(burst->m_rect, burst->node());
    for (cItemEffect* star : burst->m_lst_img_sao) {
        EXPECT_EQ(star->node()->parent(), burst->node());
        ASSERT_NE(star->m_img, nullptr);
        EXPECT_FALSE(star->m_img->raycastTarget);
        // The recorded size must match the node's from the start, as a star is expected to have
        // this size during its run.
        EXPECT_EQ(star->m_size_delta, star->node()->sizeDelta);
        EXPECT_GE(star->m_size_delta.x, 20.f);
        EXPECT_LE(star->m_size_delta.x, 40.f);
    }
    // The burst's centre is where its stars begin, and a tap there must hit neither them nor the
    // burst.
    EXPECT_EQ(engine.hitTest(burst->node()->worldPosition()), nullptr);
}

}  // namespace

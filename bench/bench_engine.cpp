// One engine step, headless (no drawing), on the game scene and on a large made-up scene:
//   demo_idle      the game scene once the deal is over and nothing is tapped
//   demo_match     the game scene while pairs are matched, one every half second (the line, the
//                  tiles going, the burst, the shift)
//   large/...      5,000 nodes (50 rows of 99 pictures, a label on every tenth), one of them moved
//                  by a behaviour every step; the rows' layout groups either switched off after the
//                  first placement, as the game does, or left on
// and the draw order and the hit test of the game scene, which the window and every tap walk, and the
// walks the window makes over the whole picture every drawn frame (the placements of every node), and
// what the window asks after every step instead: when the engine next has work, and whether anything
// that shows was touched (demo_idle_check).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "DemoPlay.h"
#include "platform/Behaviour.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "scenes/Scenes.h"

namespace posy {
namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kLargeRows = 50;
constexpr int kLargeColumns = 99;

// The engine of one benchmark, with the game's scenes and the large one, and the log kept quiet.
struct Bench {
    MemoryPrefs prefs;
    ScopedCapture log;
    Engine engine;
    Bench() {
        Prefs::use(&prefs);
        Random::seed(11);
        registerAllScenes(engine);
    }
    ~Bench() { Prefs::use(nullptr); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kStep);
    }
    // The game scene once its deal is over and it has settled.
    bool loadDemo() {
        if (!engine.loadNow("02-Demo")) return false;
        for (int i = 0; i < 600 && !(cGame::Self && cGame::Self->boardReady()); ++i) steps(1);
        steps(120);
        return cGame::Self && cGame::Self->boardReady();
    }
};

class Mover : public Behaviour {
public:
    void update(float) override {
        phase_ += 0.05f;
        node()->anchoredPosition = {300.f * std::sin(phase_), 200.f * std::cos(phase_)};
    }

private:
    float phase_ = 0.f;
};

void buildLarge(Scene& scene, bool layoutsStayOn) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    Node* board = root->createFilledChild("Board");
    auto* column = board->add<VerticalLayout>();
    std::vector<LayoutGroup*> groups{column};
    for (int r = 0; r < kLargeRows; ++r) {
        Node* row = board->createChild("Row" + std::to_string(r));
        row->sizeDelta = {1900.f, 20.f};
        row->add<Image>(nullptr, Color{0.2f, 0.3f, 0.4f, 1.f})->raycastTarget = false;
        groups.push_back(row->add<HorizontalLayout>());
        for (int c = 0; c < kLargeColumns; ++c) {
            Node* cell = row->createChild("C" + std::to_string(c));
            cell->sizeDelta = {18.f, 18.f};
            cell->add<Image>(nullptr, Color{1.f, 0.8f, 0.5f, 1.f});
            if (c % 10 == 0) cell->add<Label>(std::to_string(c), 12.f);
        }
    }
    Node* moving = root->createChild("Moving");
    moving->sizeDelta = {40.f, 40.f};
    moving->add<Image>(nullptr, Color{1.f, 0.f, 0.f, 1.f});
    moving->add<Mover>();
    if (!layoutsStayOn) {
        // Placed once, at the first step, then left alone.
        class SwitchOff : public Behaviour {
        public:
            std::vector<LayoutGroup*> groups;
            int frames = 0;
            void update(float) override {
                if (++frames == 2)
                    for (LayoutGroup* g : groups) g->enabled = false;
            }
        };
        root->add<SwitchOff>()->groups = groups;
    }
}

void BM_DemoIdle(benchmark::State& state) {
    Bench b;
    if (!b.loadDemo()) {
        state.SkipWithError("the game scene did not deal");
        return;
    }
    for (auto _ : state) b.engine.step(kStep);
}
BENCHMARK(BM_DemoIdle)->Name("demo_idle");

void BM_DemoMatch(benchmark::State& state) {
    Bench b;
    if (!b.loadDemo()) {
        state.SkipWithError("the game scene did not deal");
        return;
    }
    int frame = 0, matches = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            if (bench::tapPair(b.engine)) {
                ++matches;
            } else if (!cGame::Self->boardBusy()) {
                // The board is cleared (or stuck): a new deal.
                b.loadDemo();
            }
            state.ResumeTiming();
        }
        b.engine.step(kStep);
    }
    state.counters["matches"] = matches;
}
BENCHMARK(BM_DemoMatch)->Name("demo_match");

void BM_Large(benchmark::State& state) {
    const bool layoutsOn = state.range(0) != 0;
    Bench b;
    b.engine.registerScene("large", [layoutsOn](Scene& s) { buildLarge(s, layoutsOn); });
    b.engine.loadNow("large");
    b.steps(10);
    for (auto _ : state) b.engine.step(kStep);
    state.SetLabel(layoutsOn ? "layouts on" : "layouts placed once");
}
BENCHMARK(BM_Large)->Name("large_5000")->Arg(0)->Arg(1);

void BM_DemoDrawOrder(benchmark::State& state) {
    Bench b;
    if (!b.loadDemo()) {
        state.SkipWithError("the game scene did not deal");
        return;
    }
    size_t n = 0;
    for (auto _ : state) n += b.engine.drawOrder().size();
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_DemoDrawOrder)->Name("demo_draw_order");

void BM_DemoHitTest(benchmark::State& state) {
    Bench b;
    if (!b.loadDemo()) {
        state.SkipWithError("the game scene did not deal");
        return;
    }
    const Vec2 p = cGame::Self->boardTile(4, 7)->worldPosition();
    for (auto _ : state) benchmark::DoNotOptimize(b.engine.clickTargetAt(p));
}
BENCHMARK(BM_DemoHitTest)->Name("demo_hit_test");

void BM_DemoPlacements(benchmark::State& state) {
    Bench b;
    if (!b.loadDemo()) {
        state.SkipWithError("the game scene did not deal");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(b.engine.placements().data());
}
BENCHMARK(BM_DemoPlacements)->Name("demo_placements");

void BM_DemoIdleCheck(benchmark::State& state) {
    Bench b;
    if (!b.loadDemo()) {
        state.SkipWithError("the game scene did not deal");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.engine.nextDue());
        benchmark::DoNotOptimize(b.engine.pictureChanged());
    }
}
BENCHMARK(BM_DemoIdleCheck)->Name("demo_idle_check");

}  // namespace
}  // namespace posy

BENCHMARK_MAIN();

// The level clear of the extra mode on a full board: all 120 tiles burst at once (the heaviest of the
// three patterns: every explosion's particles alive together). Each frame of the clear is timed as the
// game runs it headless: one engine step (logic, particles) and the software drawing of the frame.
//
// The summary gives the heaviest frame and the mean at two drawing sizes, with the drawing time of the
// full board before the clear for comparison, and checks that the step of the heaviest frame fits a
// frame at 60 fps (16.7 ms) and that the clear creates no node. The program exits with 1 when a goal
// is missed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/Assets.h"
#include "extra/cExtra.h"
#include "common/cExtraEffect1.h"
#include "extra/cExtraQuest.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Runtime.h"
#include "scenes/ExtraScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct ClearRun {
    double heaviestMs = 0, meanMs = 0, heaviestStepMs = 0, heaviestDrawMs = 0;
    double boardDrawMs = 0;  // the full board before the clear
    int frames = 0, heaviestFrame = 0, mostParticles = 0, nodesBefore = 0, nodesAfter = 0;
};

int countNodes(const posy::Node* n) {
    int k = 1;
    for (const posy::Node* c : n->children()) k += countNodes(c);
    return k;
}

int sceneNodes(const posy::Engine& engine) {
    int k = 0;
    for (const posy::Node* r : engine.scene()->roots()) k += countNodes(r);
    return k;
}

int particles(const posy::Engine& engine) {
    int k = 0;
    for (posy::Component* c : engine.scene()->tickers())
        if (auto* ps = dynamic_cast<posy::ParticleSystem*>(c)) k += ps->particleCount();
    return k;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One clear: the scene is built and dealt, then every frame from the start of the clear to the won
// level is stepped and drawn.
ClearRun runClear(posy::sdl::Offscreen& screen) {
    posy::MemoryPrefs prefs;
    posy::Prefs::use(&prefs);
    prefs.setInt("isTut", 1);
    posy::Random::seed(5);
    posy::Engine engine;
    engine.registerScene(posy::kExtraSceneName, posy::buildExtraScene);
    engine.loadNow(posy::kExtraSceneName);
    posy::cExtra* extra = posy::cExtra::Self;
    // Past the deal and the quest banner, so that only the clear is on the screen.
    for (int i = 0; i < 360; ++i) engine.step(kFrame);
    auto* clear = dynamic_cast<posy::cExtraEffect1*>(extra->_cQuests->_extracEffects.at(0));
    ClearRun run;
    screen.render(engine);  // the first drawing loads the sheets
    const Clock::time_point b0 = Clock::now();
    screen.render(engine);
    run.boardDrawMs = ms(Clock::now() - b0);
    run.nodesBefore = sceneNodes(engine);
    clear->onClick_btnTestExplose1();
    double total = 0;
    while (!extra->isWin() && run.frames < 600) {
        const Clock::time_point t0 = Clock::now();
        engine.step(kFrame);
        const Clock::time_point t1 = Clock::now();
        screen.render(engine);
        const Clock::time_point t2 = Clock::now();
        const double step = ms(t1 - t0), draw = ms(t2 - t1);
        if (step + draw > run.heaviestMs) run.heaviestFrame = run.frames;
        run.heaviestMs = std::max(run.heaviestMs, step + draw);
        if (std::getenv("CLEAR_PROFILE")) std::fprintf(stderr, "frame %d: %.2f ms, %d particles\n", run.frames, step + draw, particles(engine));
        run.heaviestStepMs = std::max(run.heaviestStepMs, step);
        run.heaviestDrawMs = std::max(run.heaviestDrawMs, draw);
        run.mostParticles = std::max(run.mostParticles, particles(engine));
        total += step + draw;
        ++run.frames;
    }
    run.meanMs = run.frames ? total / run.frames : 0;
    run.nodesAfter = sceneNodes(engine);
    posy::Prefs::use(nullptr);
    return run;
}

// The offscreen surface of that width: the full canvas or half of it.
posy::sdl::Offscreen& screen(int width) {
    static posy::sdl::Runtime runtime;
    static bool started = [] {
        std::string error;
        if (!runtime.start(false, error)) std::fprintf(stderr, "bench_extra_clear: %s\n", error.c_str());
        return true;
    }();
    (void)started;
    static posy::sdl::Offscreen full(posy::art::assetDir(), 1920, 1080);
    static posy::sdl::Offscreen half(posy::art::assetDir(), 960, 540);
    return width >= 1920 ? full : half;
}

// The slowest run at each drawing size.
ClearRun g_worst[2];

void BM_ClearAllAtOnce(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    ClearRun& worst = g_worst[width >= 1920 ? 0 : 1];
    for (auto _ : state) {
        const ClearRun run = runClear(screen(width));
        if (run.heaviestMs > worst.heaviestMs) worst = run;
        state.counters["heaviest_ms"] = run.heaviestMs;
        state.counters["mean_ms"] = run.meanMs;
        state.counters["particles"] = run.mostParticles;
    }
}
BENCHMARK(BM_ClearAllAtOnce)->Arg(1920)->Arg(960)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!screen(1920).ok() || !screen(960).ok()) {
        std::fprintf(stderr, "bench_extra_clear: no offscreen renderer: %s\n", screen(1920).error().c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool ok = true;
    const char* sizes[] = {"1920 x 1080", "960 x 540"};
    for (int k = 0; k < 2; ++k) {
        const ClearRun& w = g_worst[k];
        std::printf("clear of 120 tiles at once, drawn at %s: %d frames, heaviest %.2f ms (step %.2f ms, drawing %.2f ms), "
                    "mean %.2f ms, %d particles at most; the full board before it draws in %.2f ms\n",
                    sizes[k], w.frames, w.heaviestMs, w.heaviestStepMs, w.heaviestDrawMs, w.meanMs, w.mostParticles,
                    w.boardDrawMs);
        // The software drawing of the plain board is over a frame by itself at full size; the game's
        // own share, the step, must fit one.
        if (w.heaviestStepMs > kFrameBudgetMs) {
            std::printf("MISSED: the heaviest step is over %.1f ms\n", kFrameBudgetMs);
            ok = false;
        }
        if (w.nodesAfter != w.nodesBefore) {
            std::printf("MISSED: the clear created or destroyed nodes (%d before, %d after)\n", w.nodesBefore, w.nodesAfter);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

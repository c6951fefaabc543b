// Start-up to the first frame, and the longest frame after it, as the posy executable goes through
// them: SDL, the window (or the offscreen surface), the audio output, the scene's build and the
// first drawn frame of the game scene.
//
//   bench_start [--headless] [--frames N] [--scene NAME]
//
// Without --frames the program ends the moment the first frame is presented (no teardown), so a
// timing tool that times the whole command measures launch to first frame. With --frames N it goes
// on for N frames of 1/60 s: the deal, then a match every half second (the first joinable pair of
// the board, tapped through the normal input path), and prints the median frame, the frames over
// 33 ms and the longest ones after the first (headless, the later frames are not drawn). The frames
// are the work alone: the window's pause to keep 60 Hz is left out.
// The times it prints itself go to stdout: the phases of the start, counted from main().
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DemoPlay.h"
#include "art/Assets.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/sdl/MixerOutput.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Runtime.h"
#include "platform/sdl/Window.h"
#include "scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point g_start = Clock::now();

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 0;
    std::string scene = "02-Demo";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) scene = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_start [--headless] [--frames N] [--scene NAME]\n");
            return 2;
        }
    }
    using namespace posy;
    std::string error;
    sdl::Runtime runtime;
    MemoryPrefs prefs;
    Engine engine;
    registerAllScenes(engine);
    std::unique_ptr<sdl::Window> window;
    // As the game does: the scene's sheets decode while SDL starts and the window opens.
    if (!headless) {
        window = std::make_unique<sdl::Window>(engine, art::assetDir());
        window->decodeSheetsAhead(scene);
    }
    if (!runtime.start(!headless, error)) {
        std::fprintf(stderr, "bench_start: %s\n", error.c_str());
        return 1;
    }
    const double tSdl = msSince(g_start);
    Prefs::use(&prefs);
    Random::seed(1);
    std::unique_ptr<sdl::MixerOutput> audio;
    std::unique_ptr<sdl::Offscreen> offscreen;
    double tOpen = 0.0;
    if (!headless) {
        if (!window->open(error)) {
            std::fprintf(stderr, "bench_start: %s\n", error.c_str());
            return 1;
        }
        tOpen = msSince(g_start);
        audio = sdl::MixerOutput::open();
        engine.setAudioOutput(audio.get());
    } else {
        offscreen = std::make_unique<sdl::Offscreen>(art::assetDir());
        engine.setRenderHook([&] { offscreen->render(engine); });
    }
    const double tWindow = msSince(g_start);
    if (!engine.loadNow(scene)) {
        std::fprintf(stderr, "bench_start: no scene %s\n", scene.c_str());
        return 1;
    }
    const double tScene = msSince(g_start);
    constexpr float kStep = 1.f / 60.f;
    if (window) window->scriptStep(kStep);
    else engine.step(kStep);
    const double tFirst = msSince(g_start);
    std::printf("sdl %.1f ms, window %.1f ms, audio %.1f ms, scene built %.1f ms, first frame %.1f ms after main\n", tSdl,
                tOpen, tWindow, tScene, tFirst);
    std::fflush(stdout);
    if (frames <= 0) std::_Exit(0);
    // Headless, as in a scripted run, the later frames are stepped without being drawn.
    if (!window) engine.setRenderHook(nullptr);

    // Frame work alone: the window reads the real clock but lets no time pass.
    if (window) {
        const Clock::time_point zero = Clock::now();
        window->setClock({[zero] { return std::chrono::duration<double>(Clock::now() - zero).count(); }, [](double) {},
                          [](double) {}});
    }
    std::vector<std::pair<double, int>> times;  // wall milliseconds, frame
    int matches = 0;
    for (int f = 1; f < frames; ++f) {
        if (f % 30 == 0 && posy::bench::tapPair(engine)) ++matches;
        const Clock::time_point t = Clock::now();
        if (window) {
            if (!window->scriptStep(kStep)) break;
        } else {
            engine.step(kStep);
        }
        times.emplace_back(msSince(t), f);
    }
    std::sort(times.rbegin(), times.rend());
    const auto over = std::count_if(times.begin(), times.end(), [](const auto& t) { return t.first > 1000.0 / 30.0; });
    std::printf("%d frames, %d matches, median %.1f ms, %d over 33 ms; the longest after the first:", frames, matches,
                times.empty() ? 0.0 : times[times.size() / 2].first, static_cast<int>(over));
    for (size_t i = 0; i < times.size() && i < 5; ++i) std::printf(" %.1f ms (frame %d)", times[i].first, times[i].second);
    std::printf("\n");
    std::fflush(stdout);
    engine.setAudioOutput(nullptr);
    engine.setRenderHook(nullptr);
    Prefs::use(nullptr);
    return 0;
}

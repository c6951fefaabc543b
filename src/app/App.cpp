#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "art/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/sdl/MixerOutput.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Runtime.h"
#include "platform/sdl/Window.h"
#include "scenes/Scenes.h"

namespace posy::app {

namespace {

constexpr int kExitStart = 1;
constexpr int kExitRefused = 2;
// Without a script a screenshot waits for the scene to settle, at most this many steps.
constexpr int kSettleSteps = 60;

int refuse(const std::string& why) {
    std::fprintf(stderr, "posy: %s\n", why.c_str());
    return kExitRefused;
}

int cannotStart(const std::string& why) {
    std::fprintf(stderr, "posy: %s\n", why.c_str());
    return kExitStart;
}

uint64_t clockSeed() {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<uint64_t>(us) % 1000000000ull;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

std::string sceneList(const Engine& engine) {
    std::string s;
    for (const std::string& n : engine.sceneNames()) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// Screenshots on a software surface of their own, made at the first one.
class Shots {
public:
    explicit Shots(const Engine& engine) : engine_(engine) {}
    bool take(const std::string& path, std::string& error) {
        if (!offscreen_) offscreen_ = std::make_unique<sdl::Offscreen>(art::assetDir());
        if (!offscreen_->ok()) {
            error = offscreen_->error();
            return false;
        }
        return offscreen_->screenshot(engine_, path, error);
    }

private:
    const Engine& engine_;
    std::unique_ptr<sdl::Offscreen> offscreen_;
};

class Host : public ScriptHost {
public:
    Host(Engine& engine, sdl::Window* window, Shots& shots) : engine_(engine), window_(window), shots_(shots) {}
    bool step(float dt) override {
        if (window_) return window_->scriptStep(dt);
        engine_.step(dt);
        return true;
    }
    bool screenshot(const std::string& path, std::string& error) override { return shots_.take(path, error); }

private:
    Engine& engine_;
    sdl::Window* window_;
    Shots& shots_;
};

void logFrameStats(const sdl::Window& w) {
    if (!std::getenv("POSY_FRAME_STATS")) return;
    const sdl::FrameStats& s = w.stats();
    const double meanDraw = s.draws ? s.drawSeconds / s.draws * 1000.0 : 0.0;
    const double meanStep = s.steps ? s.stepSeconds / s.steps * 1000.0 : 0.0;
    Log::line(str("frames: ", s.steps, " steps, ", s.draws, " drawn, mean step ", meanStep, " ms, mean draw ", meanDraw,
                  " ms, longest draw ", s.maxDrawSeconds * 1000.0, " ms, ", s.idleWaits, " idle waits, ", s.pausedWaits,
                  " paused waits"));
}

}  // namespace

int runPosy(const std::vector<std::string>& args) {
    Options opt;
    std::string error;
    if (!parseOptions(args, opt, error)) return refuse(error);
    if (opt.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("%s\n", versionText().c_str());
        return 0;
    }

    Script script;
    if (!opt.script.empty()) {
        std::string text;
        if (!readFile(opt.script, text)) return refuse("cannot read the script " + opt.script);
        if (!parseScript(text, opt.script, script, error)) return refuse(error);
    }

    StdoutSink out;
    Log::addSink(&out);
    struct SinkGuard {
        LogSink* s;
        ~SinkGuard() { Log::removeSink(s); }
    } sinkGuard{&out};

    // Declared in this order so that they end in the reverse: the scene (its sounds, its last writes
    // to the store) before the audio output and the store, everything before SDL itself.
    sdl::Runtime runtime;
    std::unique_ptr<sdl::MixerOutput> audio;
    std::unique_ptr<SqlitePrefs> store;
    std::unique_ptr<ads::SimulatedAdNetwork> adNetwork;
    struct PrefsGuard {
        ~PrefsGuard() { Prefs::use(nullptr); }
    } prefsGuard;
    Engine engine;
    registerAllScenes(engine);
    const std::string scene = opt.scene.empty() ? startScene(engine) : opt.scene;
    if (scene.empty()) return refuse("no scene to open");
    if (!engine.hasScene(scene)) return refuse("unknown scene '" + scene + "' (scenes: " + sceneList(engine) + ")");

    const std::string prefsPath = opt.prefsPath.empty() ? defaultPrefsPath() : opt.prefsPath;
    store = SqlitePrefs::open(prefsPath, error);
    if (!store) return cannotStart(error);
    Prefs::use(store.get());
    const uint64_t seed = opt.hasSeed ? opt.seed : clockSeed();
    Random::seed(seed);
    ads::SimulatedAdNetwork::Mode adsMode = ads::SimulatedAdNetwork::Mode::Simulated;
    ads::SimulatedAdNetwork::parseMode(opt.ads, adsMode);
    adNetwork = std::make_unique<ads::SimulatedAdNetwork>(adsMode, seed);
    ads::AdNetwork::use(adNetwork.get());

    if (!runtime.start(!opt.headless, error)) return cannotStart(error);
    std::unique_ptr<sdl::Window> window;
    if (!opt.headless) {
        window = std::make_unique<sdl::Window>(engine, art::assetDir());
        if (!window->open(error)) return cannotStart(error + " (use --headless to run without a display)");
        audio = sdl::MixerOutput::open();
        engine.setAudioOutput(audio.get());
    }
    struct AudioGuard {
        Engine& e;
        ~AudioGuard() { e.setAudioOutput(nullptr); }
    } audioGuard{engine};
    Shots shots(engine);

    engine.loadNow(scene);
    int code = 0;
    if (!opt.script.empty()) {
        Host host(engine, window.get(), shots);
        ScriptRunner runner(engine, host);
        code = runner.run(script);
        if (code != 0) std::fprintf(stderr, "posy: %s\n", runner.error().c_str());
    } else if (!opt.screenshot.empty() && opt.record.empty()) {
        // Let the scene build and settle before the picture.
        Host host(engine, window.get(), shots);
        for (int i = 0; i < kSettleSteps; ++i) {
            if (!host.step(kScriptStep)) break;
            if (!engine.busy()) break;
        }
    } else {
        std::unique_ptr<Recorder> recorder;
        std::FILE* recordFile = nullptr;
        if (!opt.record.empty()) {
            recordFile = std::fopen(opt.record.c_str(), "w");
            if (!recordFile) return cannotStart("cannot write " + opt.record);
            recorder = std::make_unique<Recorder>([recordFile](const std::string& line) {
                std::fputs(line.c_str(), recordFile);
                std::fputc('\n', recordFile);
                std::fflush(recordFile);
            });
            recorder->begin(scene, seed, prefsPath);
        }
        window->run(recorder != nullptr, [&](const sdl::InputEvent& ev) {
            if (!recorder) return;
            const unsigned long long step = engine.frameCount() + 1;
            switch (ev.kind) {
                case sdl::InputEvent::Kind::PointerDown:
                    recorder->pointerDown(engine.clickTargetAt(ev.pos), step);
                    break;
                case sdl::InputEvent::Kind::PointerUp:
                    recorder->pointerUp(ev.pos, engine.clickTargetAt(ev.pos), step);
                    break;
                case sdl::InputEvent::Kind::Key:
                    recorder->key(ev.key, step);
                    break;
            }
        });
        if (recorder) {
            recorder->end(engine.frameCount());
            std::fclose(recordFile);
        }
    }
    if (code == 0 && !opt.screenshot.empty()) {
        if (!shots.take(opt.screenshot, error)) code = cannotStart(error);
    }
    if (window) logFrameStats(*window);
    return code;
}

}  // namespace posy::app

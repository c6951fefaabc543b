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
#include "art/SpriteIndex.h"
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

constexpr int kExitDone = 0;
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

// False with the reason when the baked art in dir cannot be found or read.
bool artUsable(const std::string& dir, std::string& error) {
    const std::string path = dir.empty() ? std::string() : dir + "/" + art::SpriteIndex::kFileName;
    if (path.empty() || !std::ifstream(path)) {
        std::string places;
        for (const std::string& p : art::assetSearchPath()) places += (places.empty() ? "" : ", ") + p;
        error = std::string("cannot find the game's art (") + art::SpriteIndex::kFileName + "); looked in " + places;
        return false;
    }
    art::SpriteIndex index;
    if (index.load(path)) return true;
    error = "cannot use the game's art: " + index.error();
    return false;
}

// Screenshots on a software surface of their own, made at the first one.
class Shots {
public:
    Shots(const Engine& engine, std::string assetDir) : engine_(engine), assetDir_(std::move(assetDir)) {}
    bool take(const std::string& path, std::string& error) {
        if (!offscreen_) offscreen_ = std::make_unique<sdl::Offscreen>(assetDir_);
        if (!offscreen_->ok()) {
            error = offscreen_->error();
            return false;
        }
        return offscreen_->screenshot(engine_, path, error);
    }

private:
    const Engine& engine_;
    std::string assetDir_;
    std::unique_ptr<sdl::Offscreen> offscreen_;
};

// One run of the program, set up: the store, the seed, the scenes, SDL, and the window with its
// sound unless headless. The members end in the reverse of their order: the scene (its sounds, its
// last writes to the store) before the audio output and the store, everything before SDL itself.
class Session {
public:
    explicit Session(const Options& options) : opt(options) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // kExitDone when everything started; otherwise the exit code, with the reason on stderr.
    int start();
    bool step(float dt) {
        if (window) return window->scriptStep(dt);
        engine.step(dt);
        return true;
    }

    const Options& opt;
    std::string assetDir;
    std::string scene;
    std::string prefsPath;
    uint64_t seed = 0;
    sdl::Runtime runtime;
    std::unique_ptr<sdl::MixerOutput> audio;
    std::unique_ptr<SqlitePrefs> store;
    std::unique_ptr<ads::SimulatedAdNetwork> adNetwork;  // outlives the engine's scenes

private:
    struct PrefsGuard {
        ~PrefsGuard() { Prefs::use(nullptr); }
    } prefsGuard_;

public:
    Engine engine;
    std::unique_ptr<sdl::Window> window;

private:
    struct AudioGuard {
        Engine& e;
        ~AudioGuard() { e.setAudioOutput(nullptr); }
    } audioGuard_{engine};

public:
    std::unique_ptr<Shots> shots;
};

int Session::start() {
    std::string error;
    registerAllScenes(engine);
    scene = opt.scene.empty() ? startScene(engine) : opt.scene;
    if (scene.empty()) return refuse("no scene to open");
    if (!engine.hasScene(scene)) return refuse("unknown scene '" + scene + "' (scenes: " + sceneList(engine) + ")");
    assetDir = art::assetDir();
    if (!artUsable(assetDir, error)) {
        if (!opt.allowPlainShapes)
            return cannotStart(error + ". Set POSY_ASSETS to the folder that holds it, or pass --allow-plain-shapes");
        Log::line("art: " + error + "; the scenes show plain shapes");
    }

    prefsPath = opt.prefsPath.empty() ? defaultPrefsPath() : opt.prefsPath;
    store = SqlitePrefs::open(prefsPath, error);
    if (!store) return cannotStart(error);
    Prefs::use(store.get());
    seed = opt.hasSeed ? opt.seed : clockSeed();
    Random::seed(seed);
    ads::SimulatedAdNetwork::Mode adsMode = ads::SimulatedAdNetwork::Mode::Simulated;
    ads::SimulatedAdNetwork::parseMode(opt.ads, adsMode);
    adNetwork = std::make_unique<ads::SimulatedAdNetwork>(adsMode, seed);
    ads::AdNetwork::use(adNetwork.get());

    if (!runtime.start(!opt.headless, error)) return cannotStart(error);
    if (!opt.headless) {
        window = std::make_unique<sdl::Window>(engine, assetDir);
        if (!window->open(error)) return cannotStart(error + " (use --headless to run without a display)");
        if (!assetDir.empty() && !window->setIcon(art::iconPath(), error)) Log::line("window: " + error);
        audio = sdl::MixerOutput::open();
        engine.setAudioOutput(audio.get());
    }
    shots = std::make_unique<Shots>(engine, assetDir);
    engine.loadNow(scene);
    return kExitDone;
}

// What a script runs on: the session's steps and screenshots, and standard output for what it prints.
class Host : public ScriptHost {
public:
    explicit Host(Session& s) : s_(s) {}
    bool step(float dt) override { return s_.step(dt); }
    bool screenshot(const std::string& path, std::string& error) override { return s_.shots->take(path, error); }
    void print(const std::string& line) override {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

private:
    Session& s_;
};

int playScript(Session& s, const Script& script) {
    Host host(s);
    ScriptRunner runner(s.engine, host);
    const int code = runner.run(script);
    if (code != kExitDone) std::fprintf(stderr, "posy: %s\n", runner.error().c_str());
    return code;
}

// Lets the scene build and settle before the picture.
int settleForScreenshot(Session& s) {
    for (int i = 0; i < kSettleSteps; ++i) {
        if (!s.step(kScriptStep)) break;
        if (!s.engine.busy()) break;
    }
    return kExitDone;
}

// The player in the window until it is closed; with --record the session is written as a script.
int playByHand(Session& s) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, &std::fclose);
    std::unique_ptr<Recorder> recorder;
    if (!s.opt.record.empty()) {
        file.reset(std::fopen(s.opt.record.c_str(), "w"));
        if (!file) return cannotStart("cannot write " + s.opt.record);
        recorder = std::make_unique<Recorder>([f = file.get()](const std::string& line) {
            std::fputs(line.c_str(), f);
            std::fputc('\n', f);
            std::fflush(f);
        });
        recorder->begin(s.scene, s.seed, s.prefsPath);
    }
    Engine& engine = s.engine;
    s.window->run(recorder != nullptr, [&](const sdl::InputEvent& ev) {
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
    if (recorder) recorder->end(engine.frameCount());
    return kExitDone;
}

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
        return kExitDone;
    }
    if (opt.version) {
        std::printf("%s\n", versionText().c_str());
        return kExitDone;
    }
    Script script;
    if (!opt.script.empty()) {
        std::string text;
        if (!readFile(opt.script, text)) return refuse("cannot read the script " + opt.script);
        if (!parseScript(text, opt.script, script, error)) return refuse(error);
    }

    StderrSink log;
    Log::addSink(&log);
    struct SinkGuard {
        LogSink* s;
        ~SinkGuard() { Log::removeSink(s); }
    } sinkGuard{&log};

    Session session(opt);
    if (const int code = session.start(); code != kExitDone) return code;
    int code = kExitDone;
    if (!opt.script.empty())
        code = playScript(session, script);
    else if (!opt.screenshot.empty() && opt.record.empty())
        code = settleForScreenshot(session);
    else
        code = playByHand(session);
    if (code == kExitDone && !opt.screenshot.empty() && !session.shots->take(opt.screenshot, error))
        code = cannotStart(error);
    if (session.window) logFrameStats(*session.window);
    return code;
}

}  // namespace posy::app

#include "app/App.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Monkey.h"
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
#include "platform/sdl/KeyNames.h"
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
// A script is read whole before it runs; no script needs more.
constexpr std::streamsize kLongestScript = 16 << 20;
// Paths in messages are shown up to this many characters.
constexpr size_t kShownPath = 300;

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

std::string shownPath(const std::string& path) { return printable(path, kShownPath); }

std::string errnoText() { return std::strerror(errno); }

// The script's text, or false with why not: a file that is missing or unreadable, a folder, a device,
// a text too long. A pipe is read too (--script <(...)).
bool readScriptFile(const std::string& path, std::string& text, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = "cannot be read (" + errnoText() + ")";
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        why = "is a folder, not a script";
        return false;
    }
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        why = "is not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read (" + errnoText() + ")";
        return false;
    }
    // A piece at a time: a script is a few lines, and no buffer of the longest one is made for it.
    constexpr std::streamsize kPiece = 64 << 10;
    std::string buf;
    char piece[kPiece];
    while (in) {
        in.read(piece, kPiece);
        if (in.bad()) {
            why = "cannot be read (" + errnoText() + ")";
            return false;
        }
        buf.append(piece, static_cast<size_t>(in.gcount()));
        if (static_cast<std::streamsize>(buf.size()) > kLongestScript) {
            why = "is longer than 16 MiB";
            return false;
        }
    }
    text = std::move(buf);
    return true;
}

// Why no file can be written at path, or empty when one can, as far as can be told without writing.
std::string whyNotWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "it is a folder";
        if (::access(path.c_str(), W_OK) != 0) return errnoText();
        return "";
    }
    if (errno != ENOENT) return errnoText();
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    if (::stat(dir.c_str(), &st) != 0) return "folder " + shownPath(dir) + ": " + errnoText();
    if (!S_ISDIR(st.st_mode)) return shownPath(dir) + " is not a folder";
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return "folder " + shownPath(dir) + ": " + errnoText();
    return "";
}

// A flag's refusal: "--screenshot x/y.png: cannot be written (No such file or directory)".
int refuseFlag(const char* flag, const std::string& value, const std::string& why) {
    return refuse(std::string(flag) + " " + shownPath(value) + ": " + why);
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
    // False with why: "cannot be written (Permission denied)".
    bool take(const std::string& path, std::string& error) {
        error.clear();
        // As large as the screen the game is told it has (--screen, the script's screen command).
        const int w = engine_.screenWidth(), h = engine_.screenHeight();
        if (!offscreen_ || w != width_ || h != height_) {
            offscreen_ = std::make_unique<sdl::Offscreen>(assetDir_, w, h);
            width_ = w;
            height_ = h;
        }
        if (!offscreen_->ok()) {
            error = offscreen_->error();
            return false;
        }
        offscreen_->render(engine_);
        sdl::PngWriteError why;
        if (sdl::writePngFile(offscreen_->surface(), path, why)) return true;
        error = "cannot be written (" + (why.system ? std::string(std::strerror(why.system)) : why.library) + ")";
        return false;
    }

private:
    const Engine& engine_;
    std::string assetDir_;
    std::unique_ptr<sdl::Offscreen> offscreen_;
    int width_ = 0, height_ = 0;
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
    // Why the progress is not saved, for the window's title; empty when it is.
    std::string prefsNotice;
    uint64_t seed = 0;
    sdl::Runtime runtime;
    std::unique_ptr<sdl::MixerOutput> audio;
    std::unique_ptr<PrefsStore> store;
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
    if (!engine.hasScene(scene))
        return refuse("unknown scene '" + printable(scene) + "' (scenes: " + sceneList(engine) + ")");
    assetDir = art::assetDir();
    if (!artUsable(assetDir, error)) {
        if (!opt.allowPlainShapes)
            return cannotStart(error + ". Set POSY_ASSETS to the folder that holds it, or pass --allow-plain-shapes");
        Log::line("art: " + error + "; the scenes show plain shapes");
    }

    if (!opt.headless) window = std::make_unique<sdl::Window>(engine, assetDir);

    prefsPath = opt.prefsPath.empty() ? defaultPrefsPath() : opt.prefsPath;
    // Where no store can be kept the game still runs, keeping the progress in memory (one warning).
    store = openPrefs(prefsPath, &prefsNotice);
    Prefs::use(store.get());
    // The sheets decode while SDL starts and the window opens; which sets a board deals is the
    // record's, so it is open by then.
    if (window) window->decodeSheetsAhead(scene);
    seed = opt.hasSeed ? opt.seed : clockSeed();
    Random::seed(seed);
    ads::SimulatedAdNetwork::Mode adsMode = ads::SimulatedAdNetwork::Mode::Simulated;
    ads::SimulatedAdNetwork::parseMode(opt.ads, adsMode);
    adNetwork = std::make_unique<ads::SimulatedAdNetwork>(adsMode, seed);
    ads::AdNetwork::use(adNetwork.get());

    if (!runtime.start(!opt.headless, error)) return cannotStart(error);
    if (!opt.headless) {
        if (!window->open(error, opt.screenW, opt.screenH)) return cannotStart(error + " (use --headless to run without a display)");
        if (!assetDir.empty() && !window->setIcon(art::iconPath(), error)) Log::line("window: " + error);
        if (!prefsNotice.empty()) {
            // In the title, and over the game (a full screen has no title).
            window->setTitle("Posy \u2014 " + prefsNotice);
            window->setNotice(prefsNotice);
        }
        audio = sdl::MixerOutput::open();
        engine.setAudioOutput(audio.get());
    }
    // Headless, the screen is what --screen says (landscape 1920 x 1080 without it); the window tells
    // the engine its own size.
    if (opt.headless && opt.screenW > 0) engine.setScreenSize(opt.screenW, opt.screenH);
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

// Notes the record's complaints while the monkey plays: a value the game wrote that the next scene's
// record would not take.
class RecordWatch : public LogSink {
public:
    void write(const std::string& line) override {
        if (line.rfind("cData: ", 0) == 0 && ++bad == 1) first = line;
    }
    int bad = 0;
    std::string first;
};

// The monkey on every scene in turn (or on the chosen one), then the record read once more.
int playMonkey(Session& s) {
    std::vector<std::string> scenes = s.opt.scene.empty() ? s.engine.sceneNames() : std::vector<std::string>{s.scene};
    RecordWatch watch;
    Log::addSink(&watch);
    struct Guard {
        LogSink* s;
        ~Guard() { Log::removeSink(s); }
    } guard{&watch};
    Host host(s);
    Monkey monkey(s.engine, host, s.seed);
    bool going = true;
    for (const std::string& name : scenes) {
        if (!going) break;
        Log::line(str("monkey: ", s.opt.monkey, " events on ", name));
        s.engine.loadNow(name);
        going = monkey.play(s.opt.monkey);
    }
    // Every game scene's record reads the whole record when it loads: the last scene's writes too.
    const std::string reader = s.engine.hasScene("02-Demo") ? "02-Demo" : s.scene;
    s.engine.loadNow(reader);
    const MonkeyStats& m = monkey.stats();
    Log::line(str("monkey: ", m.events, " events (", m.taps, " taps, ", m.buttonTaps, " on buttons, ", m.drags, " drags, ",
                  m.keys, " keys, ", m.waits, " waits) in ", m.steps, " steps on ", scenes.size(), " scenes"));
    if (watch.bad > 0)
        return cannotStart(str("monkey: the record held ", watch.bad, " bad values after play; the first: ", watch.first));
    return kExitDone;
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
        if (!file) return refuseFlag("--record", s.opt.record, "cannot be written (" + errnoText() + ")");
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
                recorder->pointerUp(ev.pos, engine.clickTargetAt(ev.pos), step, engine.screenWidth(), engine.screenHeight(),
                                    engine.canvasSize());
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
        std::string text, why;
        if (!readScriptFile(opt.script, text, why)) return refuseFlag("--script", opt.script, why);
        if (!parseScript(text, opt.script, script, error, sdl::engineKeyName)) return refuse(error);
    }
    // Files to be written are looked at before anything starts, so that a mistyped path is told at once
    // and not after a session played by hand.
    for (const auto& [flag, path] : {std::pair<const char*, std::string>{"--record", opt.record}, {"--screenshot", opt.screenshot}})
        if (!path.empty())
            if (const std::string why = whyNotWritable(path); !why.empty())
                return refuseFlag(flag, path, "cannot be written (" + why + ")");
    std::error_code ec;
    if (!opt.prefsPath.empty() && std::filesystem::is_directory(opt.prefsPath, ec))
        return refuseFlag("--prefs", opt.prefsPath, "is a folder; name the file to keep the progress in");
    if (!opt.prefsPath.empty())
        if (const std::string why = whyNotAStorePath(opt.prefsPath); !why.empty()) return refuseFlag("--prefs", opt.prefsPath, why);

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
    else if (opt.monkey > 0)
        code = playMonkey(session);
    else if (!opt.screenshot.empty() && opt.record.empty())
        code = settleForScreenshot(session);
    else
        code = playByHand(session);
    if (code == kExitDone && !opt.screenshot.empty() && !session.shots->take(opt.screenshot, error))
        code = refuseFlag("--screenshot", opt.screenshot, error);
    if (session.window) logFrameStats(*session.window);
    return code;
}

}  // namespace posy::app

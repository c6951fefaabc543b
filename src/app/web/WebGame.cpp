#include "app/web/WebGame.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <chrono>
#include <cstdlib>

#include "app/Dump.h"
#include "app/Script.h"
#include "art/Assets.h"
#include "art/SpriteIndex.h"
#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ScriptableBoard.h"
#include "platform/web/PageFiles.h"
#include "scenes/Scenes.h"
#include "scenes/ui/Content.h"

namespace posy::app {

namespace {

uint64_t clockSeed() {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<uint64_t>(us) % 1000000000ull;
}

// A wait this short goes on frame by frame: a rest would cost more than it saves.
constexpr double kShortestRest = 3.0 / 60.0;

Node* findByName(Node* n, const std::string& name) {
    if (!n->activeInHierarchy()) return nullptr;
    if (n->name == name) return n;
    for (Node* c : n->children())
        if (Node* f = findByName(c, name)) return f;
    return nullptr;
}

// Script steps in the page: at once and undrawn; the next animation frame shows the result.
class PageHost : public ScriptHost {
public:
    explicit PageHost(sdl::Window& window) : window_(window) {}
    bool step(float dt) override {
        window_.stepUndrawn(dt);
        return true;
    }
    bool screenshot(const std::string&, std::string& error) override {
        error = "the page takes no screenshots (the browser's own do)";
        return false;
    }
    void print(const std::string& line) override { Log::line(line); }

private:
    sdl::Window& window_;
};

}  // namespace

WebGame::PrefsGuard::~PrefsGuard() { Prefs::use(nullptr); }
WebGame::AudioGuard::~AudioGuard() { e.setAudioOutput(nullptr); }

bool WebGame::start(const Options& opt, std::string& error) {
    registerAllScenes(engine_);
    scene_ = opt.scene.empty() ? startScene(engine_) : opt.scene;
    if (!engine_.hasScene(scene_)) {
        error = "unknown scene '" + scene_ + "'";
        return false;
    }
    setenv("POSY_ASSETS", web::kAssetDir, 1);

    // One tab at a time keeps the record: the page asks the browser for its lock before the game
    // starts (web/index.html), and a tab that did not get it plays in memory.
    const bool keeps = EM_ASM_INT({ return window.posyRecord && window.posyRecord.state === "taken" ? 0 : 1; }) == 1;
    store_ = std::make_unique<web::WebPrefs>(storage_, keeps);
    if (!keeps)
        Log::line("prefs: " + store_->name() + " is kept by another tab of the game; this visit keeps the progress in memory only");
    Prefs::use(store_.get());
    const uint64_t seed = opt.hasSeed ? opt.seed : clockSeed();
    Random::seed(seed);
    ads::SimulatedAdNetwork::Mode adsMode = ads::SimulatedAdNetwork::Mode::Simulated;
    ads::SimulatedAdNetwork::parseMode(opt.ads, adsMode);
    adNetwork_ = std::make_unique<ads::SimulatedAdNetwork>(adsMode, seed);
    ads::AdNetwork::use(adNetwork_.get());

    if (!runtime_.start(true, error)) return false;
    window_ = std::make_unique<sdl::Window>(engine_, web::kAssetDir);
    if (!window_->open(error)) return false;
    return !firstFilesIn() || begin(error);
}

bool WebGame::firstFilesIn() {
    return EM_ASM_INT({ return window.posyFirst && window.posyFirst.state === "ready" ? 1 : 0; }) == 1;
}

bool WebGame::begin(std::string& error) {
    begun_ = true;
    if (!Content::get().hasSprites()) {
        error = "the page's art cannot be read: " + Content::get().index().error();
        return false;
    }
    // A scene that reads a file still on its way opens once it is there, behind its loading card.
    if (engine_.loadWaits(scene_)) {
        engine_.requestLoad(scene_);
    } else if (!engine_.loadNow(scene_)) {
        error = "cannot load the scene '" + scene_ + "'";
        return false;
    }
    window_->startFrames();
    return true;
}

bool WebGame::frame(std::string& error) {
    if (!begun_) {
        if (!firstFilesIn()) return true;
        if (!begin(error)) return false;
    }
    window_->frame(false, nullptr);
    // The browser refused to keep the record: one line over the game says so.
    if (!toldUnsaved_ && !store_->keeps()) {
        toldUnsaved_ = true;
        EM_ASM({
            if (Module.posyUnsaved) Module.posyUnsaved();
        });
    }
    // The first frame drawn, the scene or its loading card: the page starts fetching the rest.
    if (!drawn_ && window_->stats().draws > 0) {
        drawn_ = true;
        EM_ASM({
            if (Module.posyFirstDraw) Module.posyFirstDraw();
        });
    }
    // The first frame of the scene itself: a loading card drawn while its art arrives does not count.
    if (!announced_ && window_->stats().draws > 0 && !window_->veiled()) {
        announced_ = true;
        EM_ASM({
            if (Module.posyFirstFrame) Module.posyFirstFrame();
        });
    } else if (announced_ && !audio_) {
        // The sound output opens at the frame after the scene's first (its audio context takes a
        // phone's main thread some 10 ms), before any sound is made. The browser lets sound start
        // only after the player's first touch, click or key: it stays silent until then (SDL and
        // web/index.html resume the page's audio then).
        audio_ = sdl::MixerOutput::open();
        engine_.setAudioOutput(audio_.get());
    } else if (announced_ && !soundsMade_) {
        // Once the scene itself is up (never while its art is still being decoded): made in a few
        // milliseconds each, from a few lines of code, where the files would be 350 KB to download.
        soundsMade_ = !Content::get().synthesiseNextSound();
    }
    // Until the next thing is due no animation frame has work: they stop, and a phone can sleep.
    // Shorter waits than a few frames go on frame by frame, and so do the frames that make the sounds.
    const double wait = window_->workDueIn(false);
    if (wait > kShortestRest && soundsMade_) rest(wait);
    return true;
}

void WebGame::rest(double seconds) {
    if (!watching_) {
        // Every event SDL takes from the page (a touch, a key, a resize, the page shown again) ends a rest.
        SDL_AddEventWatch(
            [](void* self, SDL_Event*) {
                static_cast<WebGame*>(self)->wake();
                return 0;
            },
            this);
        watching_ = true;
    }
    emscripten_pause_main_loop();
    resting_ = true;
    if (!sdl::Due::never(seconds))
        timer_ = emscripten_set_timeout([](void* self) { static_cast<WebGame*>(self)->wake(); }, seconds * 1000.0, this);
}

void WebGame::arrived(bool whole) {
    if (whole) window_->redrawWhole();
    engine_.markPictureChanged();
    wake();
}

void WebGame::wake() {
    if (!resting_) return;
    resting_ = false;
    if (timer_) emscripten_clear_timeout(timer_);
    timer_ = 0;
    emscripten_resume_main_loop();
}

ScriptableBoard* WebGame::board() const {
    if (!engine_.scene()) return nullptr;
    for (Behaviour* b : engine_.scene()->behaviours())
        if (auto* sb = dynamic_cast<ScriptableBoard*>(b); sb && b->node()->activeInHierarchy()) return sb;
    return nullptr;
}

std::string WebGame::place(Vec2 canvas) const {
    const Vec2 p = window_->canvasToWindow(canvas);
    return str(p.x, " ", p.y);
}

std::string WebGame::dump() const {
    std::string out;
    for (const std::string& line : dumpScene(engine_)) out += line + "\n";
    return out;
}

std::string WebGame::nodeAt(const std::string& path) const {
    Node* n = engine_.scene() ? engine_.scene()->find(path) : nullptr;
    if (!n || !n->activeInHierarchy()) return {};
    return place(n->localToWorld(n->rect().center()));
}

std::string WebGame::findNode(const std::string& name) const {
    if (!engine_.scene()) return {};
    for (Node* root : engine_.scene()->roots())
        if (Node* n = findByName(root, name)) return n->path();
    return {};
}

std::string WebGame::tileAt(int r, int c) const {
    ScriptableBoard* b = board();
    if (!b || r < 0 || c < 0 || r >= b->boardRows() || c >= b->boardCols() || b->boardNumber(r, c) < 0) return {};
    Node* t = b->boardTile(r, c);
    if (!t || !t->activeInHierarchy()) return {};
    return place(t->localToWorld(t->rect().center()));
}

std::string WebGame::joinablePair() const {
    ScriptableBoard* b = board();
    if (!b || b->boardBusy()) return {};
    for (int r = 0; r < b->boardRows(); ++r)
        for (int c = 0; c < b->boardCols(); ++c) {
            int rd = -1, cd = -1;
            if (!tileAt(r, c).empty() && b->boardFirstPath(r, c, rd, cd) && !tileAt(rd, cd).empty())
                return str(r, " ", c, " ", rd, " ", cd);
        }
    return {};
}

std::string WebGame::pref(const std::string& key) const {
    const PrefValue* v = store_ ? store_->value(key) : nullptr;
    return v ? web::encodePref(*v) : std::string();
}

std::string WebGame::frameStats() const {
    const sdl::FrameStats& s = window_->stats();
    return str("steps ", s.steps, " draws ", s.draws, " stepMs ", s.stepSeconds * 1000.0, " drawMs ", s.drawSeconds * 1000.0,
               " maxDrawMs ", s.maxDrawSeconds * 1000.0);
}

std::string WebGame::runScript(const std::string& text) {
    Script script;
    std::string error;
    if (!parseScript(text, "page", script, error)) return str(kScriptErrorExit, " ", error);
    PageHost host(*window_);
    ScriptRunner runner(engine_, host);
    const int code = runner.run(script);
    wake();  // the next animation frame shows what the script did
    return code == 0 ? std::string("0") : str(code, " ", runner.error());
}

}  // namespace posy::app

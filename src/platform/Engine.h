#pragma once
// The engine: simulated time, the frame loop, scenes, routines, invokes, tweens and input.
//
// One frame, Engine::step(dt), in this order:
//   input dispatch (button clicks) -> pending start()s -> update(dt) of every active, enabled
//   behaviour in creation order -> routines due (a frame or a number of seconds) -> invokes due,
//   earliest first -> tweens -> ticking components (particles, animation clips, audio) -> layout pass
//   -> trigger checks (enter events) -> routines waiting for the end of the frame -> render ->
//   destruction of nodes marked destroyed -> scene load.
// Exactly one Engine exists at a time; the static facades (Time, SceneManager, Input, Screen) reach it.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace posy {

class Behaviour;
class Button;
class Canvas;
class Component;
class AudioOutput;
class Image;
class Label;

using SceneBuilder = std::function<void(Scene&)>;

// The sheets a scene draws from (sheet file names of the sprite index). It opens once the needed
// ones are in; the pictures of the others show as their sheets arrive. files: the paths of other
// files the scene reads as it is built (the page streams some): a load of it waits until they are
// all there.
struct SceneSheets {
    std::vector<std::string> needed;
    std::vector<std::string> extra;
    std::vector<std::string> files = {};
};
using SheetPlan = std::function<SceneSheets(const std::string& scene)>;

class Engine {
public:
    // The reference canvas every scene is laid out on (landscape).
    static constexpr float kCanvasWidth = 1920.f;
    static constexpr float kCanvasHeight = 1080.f;
    // The upright canvas of a scene with a portrait layout, on a screen taller than wide: this wide,
    // as tall as the screen's shape makes it, but never shorter than kPortraitMinHeight.
    static constexpr float kPortraitWidth = 840.f;
    static constexpr float kPortraitMinHeight = 1400.f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& instance();
    static bool exists();

    // --- scenes
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    // Asks for a load at the end of the current frame (or of the next step when called between steps).
    bool requestLoad(const std::string& name);
    // Loads at once, outside a frame (start of the program, tests).
    bool loadNow(const std::string& name);
    Scene* scene() const { return scene_.get(); }
    const std::string& pendingLoad() const { return pendingLoad_; }
    // What each scene draws from, for the backends that decode the sheets. Without a plan every
    // sheet is taken for every scene.
    void setSheetPlan(SheetPlan plan) { sheetPlan_ = std::move(plan); }
    bool hasSheetPlan() const { return static_cast<bool>(sheetPlan_); }
    SceneSheets sheetsOf(const std::string& scene) const { return sheetPlan_ ? sheetPlan_(scene) : SceneSheets{}; }
    // True while a file the scene reads as it is built is not there: a load of it waits.
    bool loadWaits(const std::string& scene) const;
    // The load asked for waits for a file (the window shows the loading card of that scene meanwhile
    // and the scene on the screen takes no steps).
    bool loadWaiting() const { return !pendingLoad_.empty() && loadWaits(pendingLoad_); }

    // --- time
    void step(float dt);
    double time() const { return time_; }
    float deltaTime() const { return dt_; }
    unsigned long long frameCount() const { return frame_; }
    // Simulated seconds since the current scene was loaded.
    double sceneTime() const { return time_ - sceneStart_; }

    // --- input, queued and dispatched at the start of the next frame (canvas coordinates)
    void pointerDown(Vec2 canvasPos);
    void pointerUp(Vec2 canvasPos);
    void keyUp(const std::string& key);
    bool getKeyUp(const std::string& key) const;
    // The front-most node under the point that takes pointer input, and the click target above it.
    Node* hitTest(Vec2 canvasPos) const;
    Component* clickTargetAt(Vec2 canvasPos) const;
    const Button* pressedButton() const { return pressedButton_; }
    // Every active node in draw order (canvases by sort order, then tree order). Worked out again
    // only after the tree or a canvas changed.
    const std::vector<Node*>& drawOrder() const;
    // The draw order with every node's world matrix and rectangle as they are now (equal to
    // worldMatrix() and rect()), worked out in one walk down the tree that visits each node once:
    // for what goes over the whole picture every frame (drawing, its fingerprint). The list is worked
    // out again at every call (and by hitTest): it holds until then.
    struct Placement {
        Node* node;
        Affine world;
        Rect rect;
    };
    const std::vector<Placement>& placements() const;

    // --- services for the backends
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    void setAudioOutput(AudioOutput* out) { audio_ = out; }
    AudioOutput* audioOutput() const { return audio_; }
    // The screen's (window's, page's) size in pixels; it chooses the canvas of the scene.
    void setScreenSize(int w, int h);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    // The canvas the current scene is laid out on: the landscape reference canvas, or the upright one
    // when the scene has a portrait layout (Scene::setPortraitLayout) and the screen is taller than
    // wide. It changes at once when the screen turns, and the scene's layout with it.
    Vec2 canvasSize() const { return canvas_; }
    bool portrait() const { return canvas_.x < canvas_.y; }
    // The canvas for a screen of w x h pixels, for a scene with or without a portrait layout.
    static Vec2 canvasFor(int w, int h, bool hasPortrait);
    // A developer view: the window and screenshots draw everything in grey, to check that the
    // pictures stay apart for colour-blind players.
    void setGreyscale(bool grey) { greyscale_ = grey; }
    bool greyscale() const { return greyscale_; }
    // True when something moves: tweens, routines waiting on time, ticking components, invokes.
    bool busy() const;
    // Game seconds from now until the next step has something to do, for a loop that sleeps until
    // then: 0 when the next step works whatever its length (input waiting, a tween, an animation, a
    // routine waiting a frame, a start, a scene to load), the time until the earliest routine wait,
    // invoke or counted update is over, or Component::kNever when only input can change anything.
    // A step taken before that moment changes nothing that shows.
    double nextDue() const;
    // Whether anything that may show has happened since pictureDrawn(): a step that ran something
    // (input, a start, a due update, a routine, an invoke, a tween, an animating component), a change
    // of the tree's shape, a scene load, or markPictureChanged(). A few flags, no walk of the picture.
    bool pictureChanged() const;
    void pictureDrawn();
    void markPictureChanged() { changed_ = true; }

    // --- scheduler (used by Behaviour and Tween)
    int startRoutine(Behaviour* owner, Routine r);
    void stopRoutine(Behaviour* owner, int id);
    void stopRoutines(Behaviour* owner);
    int routineCount(const Behaviour* owner) const;
    void addInvoke(Behaviour* owner, const std::string& name, float delay, float period, std::function<void()> fn);
    void cancelInvoke(Behaviour* owner, const std::string* name);
    bool isInvoking(const Behaviour* owner, const std::string* name) const;

    // lifecycle hooks from nodes
    void behaviourAttached(Behaviour* b);
    void nodeActivated(Node* n);
    void nodeDeactivated(Node* n);
    void markDestroy(Node* n);

private:
    struct RoutineEntry {
        int id = 0;
        Behaviour* owner = nullptr;
        Routine::Handle handle;
        RoutineEntry* parent = nullptr;  // waiting on this child
        Routine::Wait wait = Routine::Wait::None;
        double due = 0;
        unsigned long long frame = 0;
        bool dead = false;
        bool running = false;
    };
    struct InvokeEntry {
        Behaviour* owner = nullptr;
        std::string name;
        double due = 0;
        float period = -1.f;
        std::function<void()> fn;
        unsigned long long seq = 0;
        bool dead = false;
    };

    void dispatchInput();
    void runStarts();
    void runUpdates();
    void runRoutines(bool endOfFrame);
    void resume(RoutineEntry* e);
    void classify(RoutineEntry* e);
    void finish(RoutineEntry* e);
    void killRoutine(RoutineEntry* e);
    void sweepRoutines();
    void runInvokes();
    void runTicks();
    void runLayout();
    void runTriggers();
    void destroyPending();
    void destroyBehavioursIn(Node* subtree);
    void unloadScene();
    void awakeSubtree(Node* n);
    bool drawOrderStale() const;
    void rebuildDrawOrder() const;

    std::unique_ptr<Scene> scene_;
    std::map<std::string, SceneBuilder> builders_;
    std::string pendingLoad_;
    double time_ = 0;
    double sceneStart_ = 0;
    float dt_ = 0;
    unsigned long long frame_ = 0;
    unsigned long long behaviourSeq_ = 0;
    int unawoken_ = 0;  // behaviours of the scene still waiting for their first activation

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    int routineSeq_ = 0;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    unsigned long long invokeSeq_ = 0;

    struct PointerEvent {
        bool down;
        Vec2 pos;
    };
    std::vector<PointerEvent> pointerQueue_;
    std::vector<std::string> keyQueue_;
    std::set<std::string> keysUp_;
    Button* pressedButton_ = nullptr;
    Component* pressedTarget_ = nullptr;

    // The draw order as of a version of the scene's tree and its canvases' settings.
    struct DrawCache {
        struct Target {
            size_t drawIndex;
            const Image* image;
            const Label* label;
        };
        const Scene* scene = nullptr;
        unsigned long long version = 0;
        std::vector<std::tuple<const Canvas*, bool, int>> canvases;
        std::vector<Node*> nodes;
        std::vector<Target> targets;  // the nodes with an image or a label, front to back
        // The active nodes in tree order with the index of their parent there (-1: a root), and
        // where each node of the draw order stands in that list.
        std::vector<std::pair<Node*, int>> tree;
        std::vector<int> treeIndex;
        std::vector<Placement> placed;  // by tree order, then by draw order
        std::vector<Placement> placements;
    };
    mutable DrawCache drawCache_;

    // Scenes loaded so far, and what the picture and the ticking components last saw: the scene (by
    // its number of loads) and the version of its tree. A component shown after the ticks ticks on
    // the next step.
    unsigned long long loads_ = 0;
    bool changed_ = true;
    unsigned long long drawnLoad_ = 0;
    unsigned long long drawnVersion_ = 0;
    unsigned long long tickedLoad_ = 0;
    unsigned long long tickedVersion_ = 0;

    std::set<std::pair<const void*, const void*>> overlaps_;
    std::vector<Node*> destroyQueue_;
    std::function<void()> renderHook_;
    SheetPlan sheetPlan_;
    AudioOutput* audio_ = nullptr;
    int screenW_ = 1920, screenH_ = 1080;
    Vec2 canvas_{kCanvasWidth, kCanvasHeight};
    // Works the canvas out again from the screen and the scene; a change goes to the scene's layout.
    void fitCanvas(bool sceneLoaded);
    bool greyscale_ = false;
};

// Static facades the game code uses.
struct Time {
    static float deltaTime() { return Engine::instance().deltaTime(); }
    static float time() { return static_cast<float>(Engine::instance().time()); }
    static unsigned long long frameCount() { return Engine::instance().frameCount(); }
    // The same, or 0 where no engine runs (a component made or played outside one).
    static unsigned long long frameCountOrZero() { return Engine::exists() ? Engine::instance().frameCount() : 0; }
};

struct SceneManager {
    static bool loadScene(const std::string& name) { return Engine::instance().requestLoad(name); }
    static std::string activeSceneName() {
        Scene* s = Engine::instance().scene();
        return s ? s->name() : std::string();
    }
};

struct Input {
    static bool getKeyUp(const std::string& key) { return Engine::instance().getKeyUp(key); }
};

struct Screen {
    static int height() { return Engine::instance().screenHeight(); }
    static int width() { return Engine::instance().screenWidth(); }
};

}  // namespace posy

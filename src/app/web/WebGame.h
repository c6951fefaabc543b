#pragma once
// The game in a web page: the scenes, the store in the browser's storage, the SDL window on the
// page's canvas with its sound, and one frame of the window's loop per animation frame of the
// browser. Made once when the module starts and kept until the page closes.
//
// Besides the player's taps and keys, a page can ask it (through the functions that WebMain
// exports to JavaScript) for the scene as text, the place of a node or a tile on the canvas, a pair
// that a line joins, a stored preference, the frame statistics, and to run a script.
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/WebPrefs.h"
#include "platform/sdl/MixerOutput.h"
#include "platform/sdl/Runtime.h"
#include "platform/sdl/Window.h"

namespace posy {
class ScriptableBoard;
}

namespace posy::app {

class WebGame {
public:
    WebGame() = default;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Sets everything up and loads the first scene; false with the reason. The page fetches the
    // files that come with the module (the menu's art, the sprite index, the regular font) beside
    // it: until they are in (window.posyFirst), the store, SDL and the window are set up and the
    // frames wait; the scene is loaded at the first frame that finds them.
    bool start(const Options& opt, std::string& error);
    // One animation frame. The first frame drawn (Module.posyFirstDraw) and the scene's first frame
    // (Module.posyFirstFrame, not its loading card) are announced to the page. At the frame after
    // the scene's first the sound output opens, and after it each frame makes one of the game's
    // sounds until all are there (the page downloads none). When the window's loop has nothing to
    // do for a while, the animation frames stop until that moment or an event (a touch, a key, the
    // page resized) or a call from the page (wake()).
    // False with the reason when the first scene cannot be loaded (the frames then stop).
    bool frame(std::string& error);
    void wake();
    // A streamed file has just been written into the module's files, or the browser has decoded a
    // sheet: the loop wakes for it (a sheet shows as soon as the scene draws from it); with `whole`
    // (a font, a decoded sheet) the whole picture is drawn again with it.
    void arrived(bool whole);
    // The animation frames are stopped until something is due.
    bool resting() const { return resting_; }

    // The active scene as text (the script command dump), one line each.
    std::string dump() const;
    // The centre of the active node at that path, in the canvas element's CSS pixels from its
    // top-left corner as "x y"; empty when there is no such node or it is hidden.
    std::string nodeAt(const std::string& path) const;
    // The path of the first active node of that name, depth first; empty when none.
    std::string findNode(const std::string& name) const;
    // The same place for the shown tile at board cell (r, c); empty when none is shown there.
    std::string tileAt(int r, int c) const;
    // "r0 c0 r1 c1": the first shown tile (scanning from row 0) that a stored path joins to another,
    // and that other; empty while the board is busy or when no pair can be joined.
    std::string joinablePair() const;
    // The stored value of a preference as "<kind>:<value>" (i, f, s), or empty when it is not set.
    std::string pref(const std::string& key) const;
    // The window loop's counts and times so far: "steps S draws D stepMs T drawMs T maxDrawMs M", the
    // times in total (a step's time includes its draw).
    std::string frameStats() const;
    // The last frame was the loading card of a scene whose art is still arriving.
    bool veiled() const { return window_ && window_->veiled(); }
    // Runs a script (the language of --script) at once, in fixed steps; "0" or the exit code and the
    // error ("2 <source>:<line>: ...").
    std::string runScript(const std::string& text);

private:
    // The files that come with the module are in its file system.
    static bool firstFilesIn();
    // Loads the first scene and starts the frames' clock; false with the reason.
    bool begin(std::string& error);
    ScriptableBoard* board() const;
    std::string place(Vec2 canvas) const;

    // Ended in reverse: the scene (its last writes) before the sound and the store, all before SDL.
    sdl::Runtime runtime_;
    std::unique_ptr<sdl::MixerOutput> audio_;
    web::LocalStorage storage_;
    std::unique_ptr<web::WebPrefs> store_;
    std::unique_ptr<ads::SimulatedAdNetwork> adNetwork_;  // outlives the engine's scenes
    struct PrefsGuard {
        ~PrefsGuard();
    } prefsGuard_;
    Engine engine_;
    struct AudioGuard {
        Engine& e;
        ~AudioGuard();
    } audioGuard_{engine_};
    std::unique_ptr<sdl::Window> window_;
    std::string scene_;    // the first scene
    bool begun_ = false;   // it is loaded
    bool toldUnsaved_ = false;  // the page shows that the record is not kept
    bool resting_ = false;
    long timer_ = 0;  // the timeout that ends a rest, 0 without one
    bool watching_ = false;
    void rest(double seconds);
    bool announced_ = false;
    bool drawn_ = false;
    bool soundsMade_ = false;
};

}  // namespace posy::app
